// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's default error box, and the guard that keeps exceptions out of
// Qt's event loop: every handler runs its body through `guarded`, and whatever
// escapes the body ends up in the error box once control is back in the loop.
#pragma once

#include <QString>

#include <exception>

namespace quendrel {

// The message as the box shows it: a full stop is added when the last
// character sorts after ".".
QString errorBoxText(const QString& message);

// Shows the error box modally: the application's display name as title, the
// critical icon and an OK button. Returns when the user has closed it.
void showErrorBox(const QString& message);

// Shows the error box as soon as the event loop is reached again, after the
// running handler (and the event it handles) has finished.
void queueErrorBox(const QString& message);

// The message of an exception in flight, decoded from the locale's encoding.
QString currentExceptionMessage();

template <typename Body>
void guarded(Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
        queueErrorBox(currentExceptionMessage());
    }
}

}  // namespace quendrel
