// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's default error box, and the guard that keeps exceptions out of
// Qt's event loop: every handler runs its body through `guarded`, and whatever
// escapes the body ends up in the error box once control is back in the loop.
#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace quendrel {

// The message as the box shows it: a full stop is added when the last
// character sorts after ".".
QString errorBoxText(const QString& message);

// Shows the error box modally over `parent` (the window it belongs to): the
// application's name as title, the critical icon and an OK button, the
// message as plain text, whatever characters a file name in it holds.
// Returns when the user has closed it.
void showErrorBox(QWidget* parent, const QString& message);

// Shows the error box as soon as the event loop is reached again, after the
// running handler (and the event it handles) has finished; over `parent`
// while that still exists.
void queueErrorBox(QWidget* parent, const QString& message);

// The message of an exception in flight, decoded from the locale's encoding.
QString currentExceptionMessage();

template <typename Body>
void guarded(QWidget* parent, Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
        queueErrorBox(parent, currentExceptionMessage());
    }
}

}  // namespace quendrel
