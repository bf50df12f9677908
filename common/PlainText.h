// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts from outside (a path, a file name, a reason from the system) shown as
// they stand: never taken for markup.
#pragma once

#include <QString>

namespace quendrel {

// A tooltip that shows `text` as it stands, however much it looks like
// markup (Qt guesses a tooltip's format), wrapped so that a long one stays
// within the screen.
QString plainToolTip(const QString& text);

}  // namespace quendrel
