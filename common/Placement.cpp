// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quendrel {

void centreOnScreen(QWidget& window, const QScreen* screen, QSize outerSize)
{
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The whole screen, panels included: centring uses geometry(), not the free area.
    const QRect area = screen->geometry();
    // On a 1920×1080 screen at the origin, a 396×182 box goes to (762, 449); a 2000-wide box gives
    // −40, clamped to 0, so it keeps the left edge.
    window.move(area.x() + std::max(0, (area.width() - outerSize.width()) / 2),
                area.y() + std::max(0, (area.height() - outerSize.height()) / 2));
}

}  // namespace quendrel
