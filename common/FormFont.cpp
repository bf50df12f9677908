// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormFont.h"

namespace quendrel {

QFont formFont()
{
    QFont font;
    // Named by the family that draws it. The face it stands for is a
    // Windows bitmap font that no Linux system has, and asking for a family
    // that is missing sends the font lookup through the system's substitutes
    // at every start, only to land on this one.
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

}  // namespace quendrel
