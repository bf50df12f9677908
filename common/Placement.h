// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's windows go on the screen.
#pragma once

#include <QSize>

class QScreen;
class QWidget;

namespace quendrel {

// Moves `window` so that its outer box, `outerSize` with any frame, is centred
// on `screen` (the primary screen when null); a box larger than the screen
// keeps to the screen's top or left edge. Without any screen it stays put.
void centreOnScreen(QWidget& window, const QScreen* screen, QSize outerSize);

}  // namespace quendrel
