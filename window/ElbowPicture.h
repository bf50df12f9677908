// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lime elbow in the window's top-left corner, where the command bar along
// the top bends into the drag bar down the left edge.
#pragma once

#include <QImage>
#include <QPainterPath>

namespace quendrel {

inline constexpr int kElbowWidth = 50;
inline constexpr int kElbowHeight = 28;

// The lime part of the elbow, in the picture's logical pixels (y downwards):
// a 14-pixel band along the top and a 25-pixel band down the left, joined by
// an outer quarter ellipse at the top-left corner and a concave quarter
// ellipse in the inner corner. The bands run on a pixel past the picture's
// right and bottom edges, so that the picture's edges are lime through and
// through at any density.
QPainterPath elbowPath();

// The elbow drawn from that path at `devicePixelRatio`: lime (0, 255, 0) on
// black, RGB32, ceil(50 x ratio) by ceil(28 x ratio) pixels, with the ratio
// set as the picture's device pixel ratio. At ratio 1 it is filled without
// smoothing, pixel for pixel as designed; on a denser screen its curves are
// smoothed over at most one device pixel.
QImage elbowPicture(qreal devicePixelRatio = 1.0);

}  // namespace quendrel
