// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElbowPicture.h"

#include <QPainter>

#include <cmath>

namespace quendrel {

namespace {

// The bands: the top one is 14 pixels high, the left one 25 pixels wide.
constexpr double kTopBand = 14.0;
constexpr double kLeftBand = 25.0;
// The outer corner: a quarter ellipse from the left edge to the top edge,
// 24.4 pixels wide and 13.06 high.
constexpr double kOuterWidth = 24.4;
constexpr double kOuterHeight = 13.06;
// The inner corner: a concave quarter ellipse from the top band's lower edge
// to the left band's right edge, 12 pixels wide and 5.5 high.
constexpr double kInnerWidth = 12.0;
constexpr double kInnerHeight = 5.5;
// How far the bands run past the picture.
constexpr double kOverrun = 1.0;

}  // namespace

QPainterPath elbowPath()
{
    const double right = kElbowWidth + kOverrun;
    const double bottom = kElbowHeight + kOverrun;
    QPainterPath path;
    path.moveTo(0, bottom);
    path.lineTo(0, kOuterHeight);
    // Counter-clockwise angles; from the left (180 degrees) up to the top.
    path.arcTo(QRectF(0, 0, 2 * kOuterWidth, 2 * kOuterHeight), 180, -90);
    path.lineTo(right, 0);
    path.lineTo(right, kTopBand);
    path.lineTo(kLeftBand + kInnerWidth, kTopBand);
    // Around the inner ellipse's centre, from its top (90) to its left (180).
    path.arcTo(QRectF(kLeftBand, kTopBand, 2 * kInnerWidth, 2 * kInnerHeight), 90, 90);
    path.lineTo(kLeftBand, bottom);
    path.closeSubpath();
    return path;
}

QImage elbowPicture(qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(int(std::ceil(kElbowWidth * ratio)), int(std::ceil(kElbowHeight * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    QPainter painter(&image);
    // At 1x the designed pixels are lime or black and nothing between.
    painter.setRenderHint(QPainter::Antialiasing, ratio != 1.0);
    painter.fillPath(elbowPath(), QColor(0, 255, 0));
    return image;
}

}  // namespace quendrel
