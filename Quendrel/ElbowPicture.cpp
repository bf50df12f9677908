#include "ElbowPicture.h"

#include <array>

namespace quendrel {

namespace {

// Rows 0-13: the first lime column; lime runs from there to the right edge.
constexpr std::array<int, 14> kTopRowsLimeFrom = {18, 13, 10, 8, 6, 5, 3, 2, 2, 1, 0, 0, 0, 0};
// Rows 14-27: lime from column 0 up to, not including, this column.
constexpr std::array<int, 14> kBottomRowsLimeTo = {32, 29, 27, 26, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25};

}  // namespace

QImage elbowPicture()
{
    const QRgb lime = qRgb(0, 255, 0);
    const QRgb black = qRgb(0, 0, 0);
    QImage image(kElbowWidth, kElbowHeight, QImage::Format_RGB32);
    for (int y = 0; y < kElbowHeight; ++y) {
        for (int x = 0; x < kElbowWidth; ++x) {
            const bool isLime = y < 14 ? x >= kTopRowsLimeFrom[y] : x < kBottomRowsLimeTo[y - 14];
            image.setPixel(x, y, isLime ? lime : black);
        }
    }
    return image;
}

}  // namespace quendrel
