// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts from outside (a path, a file name, a reason from the system) shown as
// they stand: never taken for markup, and wrapped within the screen however
// long they are.
#pragma once

#include <QString>

class QRect;

namespace quendrel {

// `text` with a zero-width space between the characters of every stretch
// that has no place to break for longer than a few characters (a file name
// of hundreds of letters, say), so that a label that wraps its text can wrap
// such a stretch too, rather than cut it off at its edge. Characters stay
// whole (a letter keeps its accents); other places are left as they are.
QString breakable(const QString& text);

// A tooltip that shows `text` as it stands, however much it looks like
// markup (Qt guesses a tooltip's format), in lines no wider than `room`
// (the screen's free area) leaves: a long one wraps, where it can between
// words, anywhere else, and its height stays as small as the screen's width
// allows.
QString plainToolTip(const QString& text, const QRect& room);

}  // namespace quendrel
