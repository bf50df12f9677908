// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the program's windows.
#pragma once

#include <QFont>

namespace quendrel {

// "DejaVu Sans" at 11 pixels (a 13-pixel line), normal weight: the windows'
// texts, the round labels, the command buttons and the edit boxes all use it.
QFont formFont();

}  // namespace quendrel
