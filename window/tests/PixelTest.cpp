// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as drawn: the elbow picture, the bars, the caps and the black ground.
#include <QImage>
#include <QPixmap>

#include "ElbowPicture.h"
#include "WindowFixture.h"

namespace {

const QRgb kLime = qRgb(0, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);

class PixelTest : public WindowFixture {
protected:
    QImage grabWindow()
    {
        QImage image = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.size(), QSize(396, 182));
        return image;
    }
};

// Where each elbow row turns from black to lime (rows 0-13) or from lime to
// black (rows 14-27), as the picture is drawn.
TEST(ElbowPicture, RowsFollowTheirTable)
{
    const int limeFrom[14] = {18, 13, 10, 8, 6, 5, 3, 2, 2, 1, 0, 0, 0, 0};
    const int limeTo[14] = {32, 29, 27, 26, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25};
    const QImage elbow = quendrel::elbowPicture();
    ASSERT_EQ(elbow.size(), QSize(50, 28));
    for (int y = 0; y < 28; ++y) {
        for (int x = 0; x < 50; ++x) {
            const bool lime = y < 14 ? x >= limeFrom[y] : x < limeTo[y - 14];
            ASSERT_EQ(elbow.pixel(x, y), lime ? kLime : kBlack) << x << "," << y;
        }
    }
}

TEST_F(PixelTest, WindowMatchesItsLayout)
{
    start();
    const QImage window = grabWindow();
    if (qEnvironmentVariableIsSet("QUENDREL_SAVE_GRAB"))
        window.save(qEnvironmentVariable("QUENDREL_SAVE_GRAB"));

    // The elbow in the top-left corner, pixel for pixel.
    const QImage elbow = quendrel::elbowPicture();
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(window.pixel(x, y), elbow.pixel(x, y)) << x << "," << y;

    struct Point {
        int x, y;
        QRgb colour;
        const char* what;
    };
    const Point points[] = {
        // The drag bar down the left edge, to the bottom, after a two-pixel gap.
        {0, 30, kLime, "bar top"},         {24, 100, kLime, "bar right"},  {12, 181, kLime, "bar bottom"},
        {25, 100, kBlack, "right of bar"}, {10, 28, kBlack, "gap"},        {10, 29, kBlack, "gap"},
        // The command bar: three lime fields with two-pixel black gaps.
        {50, 5, kBlack, "panel edge"},     {51, 5, kBlack, "panel edge"},  {52, 0, kLime, "Get it! left"},
        {53, 13, kLime, "Get it! bottom"}, {166, 5, kBlack, "gap"},        {167, 5, kBlack, "gap"},
        {168, 5, kLime, "Exit left"},      {282, 5, kBlack, "gap"},        {284, 5, kLime, "Info left"},
        {395, 0, kLime, "Info clipped"},   {395, 13, kLime, "Info clipped"}, {100, 14, kBlack, "below bar"},
        {300, 25, kBlack, "below bar"},
        // The left caps of the rows and the star-date bar.
        {37, 74, kLime, "row 1 cap"},      {37, 98, kLime, "row 2 cap"},   {37, 122, kLime, "star date cap"},
        {32, 64, kBlack, "cap corner"},    {32, 88, kBlack, "cap corner"}, {300, 114, kLime, "star date bar"},
        {363, 122, kBlack, "past star date"}, {363, 112, kBlack, "star date corner"},
        // The right caps: only their last 11 pixels show beside the edit boxes.
        {352, 74, kBlack, "originalTime border"}, {356, 74, kLime, "row 1 end cap"}, {356, 98, kLime, "row 2 end cap"},
        {363, 64, kBlack, "end cap corner"}, {363, 108, kBlack, "end cap corner"}, {364, 74, kBlack, "past cap"},
        // The edit boxes: lime with a black border, originalTime one pixel over originalDate.
        {112, 64, kBlack, "originalDate border"}, {232, 74, kBlack, "shared border"}, {233, 66, kLime, "originalTime inside"},
        {113, 106, kLime, "newDate inside"}, {352, 108, kBlack, "newTime corner"},
        // Black ground.
        {200, 150, kBlack, "ground"},      {380, 170, kBlack, "ground"},   {390, 60, kBlack, "ground"},
    };
    for (const Point& p : points)
        EXPECT_EQ(window.pixel(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
}

}  // namespace
