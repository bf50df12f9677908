// The lime elbow in the window's top-left corner, where the command bar along
// the top bends into the drag bar down the left edge.
#pragma once

#include <QImage>

namespace quendrel {

inline constexpr int kElbowWidth = 50;
inline constexpr int kElbowHeight = 28;

// Two colours only: lime (0, 255, 0) and black, as RGB32.
QImage elbowPicture();

}  // namespace quendrel
