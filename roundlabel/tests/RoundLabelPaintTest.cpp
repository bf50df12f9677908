// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of the painted bar and text.
#include <QFontMetrics>
#include <cmath>
#include <gtest/gtest.h>

#include "FormFont.h"
#include "TestSupport.h"

using namespace testsupport;
using TextRender::Box;
using TextRender::TextFlag;
using TextRender::TextFlags;

namespace {

int lineHeight()
{
    return QFontMetrics(quendrel::formFont()).height();
}

// Whether the text pixels of `label` (anything but the bar colour) and of
// `reference` (anything but white) coincide inside the bar's interior rows.
void expectSameText(const QImage &label, const QImage &reference)
{
    int textPixels = 0;
    for (int y = 1; y < label.height() - 1; ++y) {
        for (int x = 1; x < label.width() - 1; ++x) {
            const bool inLabel = !isColour(label, x, y, kBar) && !isColour(label, x, y, Qt::black)
                && !isColour(label, x, y, kParent);
            const bool inReference = !isColour(reference, x, y, kParent);
            if (inReference)
                ++textPixels;
            ASSERT_EQ(inLabel, inReference) << "at " << x << "," << y;
        }
    }
    EXPECT_GT(textPixels, 0);
}

QImage referenceText(QSize size, const QString &text, Box box, TextFlags flags, const QColor &colour = kText)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kParent);
    QPainter painter(&image);
    painter.setPen(colour);
    TextRender::drawText(&painter, quendrel::formFont(), text, box, flags);
    return image;
}

} // namespace

TEST(FormFont, HasTheThirteenPixelLine)
{
    const QFont font = quendrel::formFont();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(lineHeight(), 13);
}

struct BarCase
{
    friend void PrintTo(const BarCase &c, std::ostream *os) { *os << c.width << "x" << c.height; }

    int width;
    int height;
};

class BarShape : public ::testing::TestWithParam<BarCase>
{
};

TEST_P(BarShape, RoundedEndsBlackOutlineUntouchedCorners)
{
    const auto [W, H] = GetParam();
    Host host;
    RoundLabel *label = host.label;
    label->setAutoSize(false);
    label->setColor(kBar);
    label->setGeometry(0, 0, W, H);
    const QImage img = renderLabel(label);

    // The outline occupies x = 0 .. W - 1 and y = 0 .. H - 1.
    EXPECT_TRUE(isColour(img, 0, H / 2, Qt::black));
    EXPECT_TRUE(isColour(img, W - 1, H / 2, Qt::black));
    EXPECT_TRUE(isColour(img, W / 2, 0, Qt::black));
    EXPECT_TRUE(isColour(img, W / 2, H - 1, Qt::black));
    // The corners outside the bar keep the background.
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {1, 1}, {W - 2, H - 2}})
        EXPECT_TRUE(isColour(img, x, y, kParent)) << x << "," << y;
    // The middle row is filled between the two outline pixels.
    EXPECT_EQ(countColour(img, kBar, 1, H / 2, W - 1, H / 2 + 1), W - 2);

    // Each end is a half circle of diameter H: in every row the first
    // outline pixel lies on that circle, to a pixel, and the right end
    // mirrors the left one.
    const double r = (H - 1) / 2.0;
    for (int y = 0; y < H; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < W; ++x) {
            if (isColour(img, x, y, Qt::black)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        ASSERT_GE(first, 0) << "row " << y;
        // The circle crosses the pixel row between y - 0.5 and y + 0.5.
        const double dy = std::max(0.0, std::abs(y - r) - 0.5);
        const double expected = r - std::sqrt(std::max(0.0, r * r - dy * dy));
        EXPECT_NEAR(first, expected, 1.0) << "row " << y;
        EXPECT_NEAR(W - 1 - last, first, 1) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BarShape,
                         ::testing::Values(BarCase{89, 21}, BarCase{30, 21}, BarCase{330, 21}, BarCase{65, 17}),
                         [](const auto &instance) {
                             return std::to_string(instance.param.width) + "x" + std::to_string(instance.param.height);
                         });

struct TextCase
{
    friend void PrintTo(const TextCase &c, std::ostream *os) { *os << c.name; }

    const char *name;
    int width;
    int height;
    Qt::Alignment alignment;
    const char *text;
    int top; // expected top of the text's box
};

class TextPlacement : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextPlacement, BoxIsInsetByHalfTheHeightAndPlacedByAlignment)
{
    const TextCase c = GetParam();
    Host host;
    RoundLabel *label = host.label;
    label->setAutoSize(false);
    label->setColor(kBar);
    label->setGeometry(0, 0, c.width, c.height);
    label->setAlignment(c.alignment);
    label->setText(QString::fromUtf8(c.text));

    const TextFlags align = c.alignment & Qt::AlignHCenter ? TextFlag::AlignHCenter
        : c.alignment & Qt::AlignRight                     ? TextFlag::AlignRight
                                                           : TextFlag::AlignLeft;
    const Box box{c.height / 2, c.top, c.width - c.height / 2, c.top + lineHeight()};
    const QImage reference = referenceText(label->size(), label->text(), box, align | TextFlag::ExpandTabs);
    expectSameText(renderLabel(label), reference);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextPlacement,
    ::testing::Values(
        // The main window's rows: a 13-pixel line centred in 21 starts at 4.
        TextCase{"RowCaption", 89, 21, Qt::AlignHCenter | Qt::AlignVCenter, "Original:", 4},
        TextCase{"StarDate", 330, 21, Qt::AlignLeft | Qt::AlignVCenter, "Stardate? 12345.6", 4},
        TextCase{"Top", 89, 21, Qt::AlignLeft | Qt::AlignTop, "Edit:", 0},
        TextCase{"BottomRight", 89, 21, Qt::AlignRight | Qt::AlignBottom, "Edit:", 8},
        // The end cap's box runs from 10 to 20 and clips the text.
        TextCase{"EndCap", 30, 21, Qt::AlignLeft | Qt::AlignTop, "WWWW", 0},
        // A text too long for the box is clipped at its right edge.
        TextCase{"Clipped", 89, 21, Qt::AlignLeft | Qt::AlignVCenter, "WWWWWWWWWWWWWWWWWWWW", 4},
        // Taller text than control: (10 - 13) div 2 is -1, not -2.
        TextCase{"NegativeCentre", 89, 10, Qt::AlignLeft | Qt::AlignVCenter, "Edit: gyp", -1},
        TextCase{"NegativeBottom", 89, 10, Qt::AlignLeft | Qt::AlignBottom, "Edit: gyp", -3}),
    [](const auto &instance) { return std::string(instance.param.name); });

TEST(RoundLabelPaint, DisabledTextIsEmbossedOnePixelApart)
{
    Host host;
    RoundLabel *label = host.label;
    label->setAutoSize(false);
    label->setColor(kBar);
    label->setGeometry(0, 0, 89, 21);
    label->setText(QStringLiteral("Edit:"));
    label->setEnabled(false);
    const QImage disabled = renderLabel(label);

    // The expected picture: the bare bar, the highlight copy one pixel
    // right and down, then the shadow copy at the text's place.
    label->setText(QString());
    QImage expected = renderLabel(label);
    {
        QPainter painter(&expected);
        const Box box{10, 0, 79, 13};
        Box moved = box;
        moved.translate(1, 1);
        painter.setPen(kHighlight);
        TextRender::drawText(&painter, quendrel::formFont(), QStringLiteral("Edit:"), moved, TextFlag::ExpandTabs);
        Box place = box;
        painter.setPen(kShadow);
        TextRender::drawText(&painter, quendrel::formFont(), QStringLiteral("Edit:"), place, TextFlag::ExpandTabs);
    }
    EXPECT_EQ(disabled, expected);
    // Both copies show: the picture differs from the shadow copy alone.
    QImage shadowOnly = renderLabel(label);
    {
        QPainter painter(&shadowOnly);
        Box place{10, 0, 79, 13};
        painter.setPen(kShadow);
        TextRender::drawText(&painter, quendrel::formFont(), QStringLiteral("Edit:"), place, TextFlag::ExpandTabs);
    }
    EXPECT_NE(disabled, shadowOnly);
    EXPECT_NE(shadowOnly, renderLabel(label));
}

TEST(RoundLabelPaint, TransparentBarIsHatchedWithTheParentShowingThrough)
{
    Host host;
    RoundLabel *label = host.label;
    label->setAutoSize(false);
    label->setColor(kBar);
    label->setGeometry(20, 20, 89, 21);

    auto renderHost = [&] {
        QImage image(host.window->size(), QImage::Format_RGB32);
        image.fill(Qt::gray);
        host.window->render(&image);
        return image;
    };

    EXPECT_FALSE(label->transparent());
    const QImage opaque = renderHost();
    EXPECT_EQ(countColour(opaque, kParent, 30, 23, 99, 38), 0);

    label->setTransparent(true);
    EXPECT_TRUE(label->transparent());
    const QImage hatched = renderHost();
    const int area = 69 * 15;
    const int lime = countColour(hatched, kBar, 30, 23, 99, 38);
    const int parent = countColour(hatched, kParent, 30, 23, 99, 38);
    EXPECT_EQ(lime + parent, area);
    EXPECT_GT(lime, area / 10);
    EXPECT_GT(parent, area / 3);
    // Diagonal lines: every hatch pixel has a diagonal hatch neighbour.
    for (int y = 24; y < 37; ++y) {
        for (int x = 31; x < 98; ++x) {
            if (!isColour(hatched, x, y, kBar))
                continue;
            EXPECT_TRUE(isColour(hatched, x - 1, y - 1, kBar) || isColour(hatched, x + 1, y - 1, kBar)
                            || isColour(hatched, x - 1, y + 1, kBar) || isColour(hatched, x + 1, y + 1, kBar))
                << x << "," << y;
        }
    }
    // The outline stays, the corners show the parent.
    EXPECT_TRUE(isColour(hatched, 20, 30, Qt::black));
    EXPECT_TRUE(isColour(hatched, 108, 30, Qt::black));
    EXPECT_TRUE(isColour(hatched, 20, 20, kParent));
    EXPECT_TRUE(isColour(hatched, 108, 40, kParent));
}
