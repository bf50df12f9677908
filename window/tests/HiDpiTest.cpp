// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen with more device pixels than logical ones (run with
// QT_SCALE_FACTOR set, on the offscreen platform): the same logical layout,
// and the shapes drawn at the device's resolution, not blown up from 1x.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "AboutBox.h"
#include "ElbowPicture.h"
#include "MainWindow.h"
#include "RoundLabel.h"

namespace {

qreal expectedRatio()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

// How much of the device pixel (x, y) lies inside `inside`, a predicate on
// logical points, sampled 8 by 8.
template <typename Inside>
double coverage(int x, int y, qreal ratio, Inside inside)
{
    constexpr int n = 8;
    int hits = 0;
    for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx)
            hits += inside(QPointF((x + (sx + 0.5) / n) / ratio, (y + (sy + 0.5) / n) / ratio)) ? 1 : 0;
    return double(hits) / (n * n);
}

// How the device pixels of `area` (logical) in `shot` compare with the ideal
// shape: the pixels whose lime share is more than 0.3 off the shape's
// coverage, and the blurred pixels: mixed pixels (neither
// lime nor black) more than one device pixel away from every pixel that the
// shape's true edge crosses.
struct Comparison {
    int differing = 0;
    int edgePixels = 0;
    int blurred = 0;
};

template <typename Inside>
Comparison compareWithShape(const QImage& shot, QRectF area, qreal ratio, Inside inside)
{
    Comparison result;
    const QRect device(int(std::floor(area.left() * ratio)), int(std::floor(area.top() * ratio)),
                       int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
    std::vector<double> ideal(size_t(device.width() * device.height()));
    const auto at = [&](int x, int y) -> double& {
        return ideal[size_t((y - device.top()) * device.width() + (x - device.left()))];
    };
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            at(x, y) = coverage(x, y, ratio, inside);
    const auto onEdge = [&](int x, int y) {
        if (!device.contains(x, y))
            return true;  // beyond the area: not known, so not held against it
        return at(x, y) > 0 && at(x, y) < 1;
    };
    for (int y = device.top(); y <= device.bottom(); ++y) {
        for (int x = device.left(); x <= device.right(); ++x) {
            const double drawn = qGreen(shot.pixel(x, y)) / 255.0;
            if (onEdge(x, y))
                ++result.edgePixels;
            if (std::abs(at(x, y) - drawn) > 0.3) {
                ++result.differing;
                if (qEnvironmentVariableIsSet("HIDPI_DEBUG"))
                    fprintf(stderr, "  %d,%d ideal %.2f drawn %.2f\n", x, y, at(x, y), drawn);
            }
            if (drawn <= 0.1 || drawn >= 0.9)
                continue;
            bool nearEdge = false;
            for (int dy = -1; dy <= 1 && !nearEdge; ++dy)
                for (int dx = -1; dx <= 1 && !nearEdge; ++dx)
                    nearEdge = onEdge(x + dx, y + dy);
            if (!nearEdge) {
                ++result.blurred;
                if (qEnvironmentVariableIsSet("HIDPI_DEBUG"))
                    fprintf(stderr, "  blurred %d,%d ideal %.2f drawn %.2f\n", x, y, at(x, y), drawn);
            }
        }
    }
    return result;
}

class HiDpiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ratio_ = expectedRatio();
        if (ratio_ <= 1.0)
            GTEST_SKIP() << "run with QT_SCALE_FACTOR above 1";
        window_ = std::make_unique<MainWindow>();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_DOUBLE_EQ(window_->devicePixelRatioF(), ratio_);
        shot_ = window_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QWidget* control(const char* name) const
    {
        auto* widget = window_->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    qreal ratio_ = 1;
    std::unique_ptr<MainWindow> window_;
    QImage shot_;
};

TEST_F(HiDpiTest, WindowKeepsItsLogicalLayout)
{
    EXPECT_EQ(window_->size(), QSize(396, 182));
    EXPECT_EQ(shot_.size(), QSize(qRound(396 * ratio_), qRound(182 * ratio_)));
    const struct {
        const char* name;
        QRect geometry;
    } places[] = {{"originalCaption", {32, 64, 89, 21}},   {"originalEnd", {334, 64, 30, 21}},
                  {"newCaption", {32, 88, 89, 21}},   {"newEnd", {334, 88, 30, 21}},
                  {"starDate", {32, 112, 330, 21}}, {"originalDate", {112, 64, 121, 21}},
                  {"newTime", {232, 88, 121, 21}},       {"commandBar", {50, 0, 348, 31}},
                  {"applyButton", {2, 0, 114, 14}},     {"infoButton", {234, 0, 114, 14}},
                  {"dragBar", {0, 30, 25, 155}},    {"elbow", {0, 0, 50, 28}}};
    for (const auto& [name, geometry] : places) {
        if (QWidget* widget = control(name)) {
            EXPECT_EQ(widget->geometry(), geometry) << name;
        }
    }
}

// The left end of the star-date bar and the right ends of the row caps: the
// lime fill is a half disc one logical pixel inside the bar's edge, so its
// radius is (21 / 2 - 1) logical pixels, here that many times the ratio in
// device pixels.
TEST_F(HiDpiTest, RoundEndsAreDrawnAtDeviceResolution)
{
    const qreal radius = 21 / 2.0 - 1;
    const struct {
        const char* name;
        bool leftEnd;
    } ends[] = {{"starDate", true}, {"originalCaption", true}, {"originalEnd", false}, {"newEnd", false}};
    for (const auto& row : ends) {
        // A plain copy, not a structured binding: the lambda below captures it,
        // which clang accepts only from version 16 on.
        const char* const name = row.name;
        const bool leftEnd = row.leftEnd;
        QWidget* label = control(name);
        ASSERT_NE(label, nullptr);
        const QRectF bar = QRectF(label->geometry());
        const QPointF centre(leftEnd ? bar.left() + 21 / 2.0 : bar.right() - 21 / 2.0, bar.center().y());
        const auto inDisc = [&](QPointF p) {
            const QPointF d = p - centre;
            const bool beyondCentre = leftEnd ? d.x() <= 0 : d.x() >= 0;
            if (!beyondCentre)
                return std::abs(d.y()) <= radius;  // the bar's straight part
            return d.x() * d.x() + d.y() * d.y() <= radius * radius;
        };
        // The half disc and the outline's ring around it (the right caps
        // show right of their centre only).
        const QRectF end(leftEnd ? bar.left() + 0.5 : centre.x() + 0.5, bar.top() + 0.5, 10, 20);
        const Comparison drawn = compareWithShape(shot_, end, ratio_, inDisc);
        EXPECT_GT(drawn.edgePixels, 20) << name;
        EXPECT_LE(drawn.differing, 4) << name << ": " << drawn.differing << " of " << drawn.edgePixels
                                      << " edge pixels differ from the circle";
        EXPECT_EQ(drawn.blurred, 0) << name;
    }
}

// The same check fails for the bar as drawn at 1x and blown up to the ratio:
// the comparison above tells the two apart.
TEST_F(HiDpiTest, ARoundEndBlownUpFrom1xFailsTheComparison)
{
    if (ratio_ < 1.5)
        GTEST_SKIP() << "below 1.5 a blown-up 1x bar comes too close to a circle to tell apart";
    RoundLabel bar;
    bar.setAutoSize(false);
    bar.setColor(QColor(0, 255, 0));
    bar.setText(QStringLiteral(" "));
    bar.resize(330, 21);
    QImage at1x(330, 21, QImage::Format_RGB32);
    at1x.setDevicePixelRatio(1.0);
    at1x.fill(Qt::black);
    {
        QPainter painter(&at1x);
        bar.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    const QImage blownUp = at1x.scaled(qRound(330 * ratio_), qRound(21 * ratio_), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    const QPointF centre(21 / 2.0, 21 / 2.0);
    const qreal radius = 21 / 2.0 - 1;
    const Comparison drawn = compareWithShape(blownUp, QRectF(0.5, 0.5, 10, 20), ratio_, [&](QPointF p) {
        const QPointF d = p - centre;
        return d.x() <= 0 && d.x() * d.x() + d.y() * d.y() <= radius * radius;
    });
    EXPECT_TRUE(drawn.differing > 4 || drawn.blurred > 0)
        << drawn.differing << " differing, " << drawn.blurred << " blurred";
}

// The elbow follows its description at the device's resolution, and keeps
// the design's pixels wherever the design is flat.
TEST_F(HiDpiTest, ElbowIsDrawnAtDeviceResolution)
{
    const QPainterPath path = quendrel::elbowPath();
    const auto inElbow = [&](QPointF p) { return path.contains(p); };
    const Comparison drawn = compareWithShape(shot_, QRectF(0, 0, 50, 28), ratio_, inElbow);
    EXPECT_GT(drawn.edgePixels, 40);
    EXPECT_LE(drawn.differing, 6) << drawn.differing << " of " << drawn.edgePixels << " edge pixels differ";
    EXPECT_EQ(drawn.blurred, 0);

    const QImage design = quendrel::elbowPicture(1.0);
    for (int y = 1; y < 27; ++y) {
        for (int x = 1; x < 49; ++x) {
            const QRgb c = design.pixel(x, y);
            bool flat = true;
            for (int dy = -1; dy <= 1 && flat; ++dy)
                for (int dx = -1; dx <= 1 && flat; ++dx)
                    flat = design.pixel(x + dx, y + dy) == c;
            if (!flat)
                continue;
            const QPoint middle(int((x + 0.5) * ratio_), int((y + 0.5) * ratio_));
            ASSERT_EQ(shot_.pixel(middle), c) << x << "," << y;
        }
    }
}

// The about box's pictures and the window icon have as many pixels as the
// screen gives them.
TEST_F(HiDpiTest, PicturesHaveTheScreensPixels)
{
    bool denseIcon = false;
    for (const QSize& size : window_->windowIcon().availableSizes())
        denseIcon = denseIcon || size.width() >= 32 * ratio_;
    EXPECT_TRUE(denseIcon);

    AboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    for (const char* name : {"programIcon", "starPicture"}) {
        auto* picture = box.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_GE(picture->pixmap().width(), 32 * ratio_) << name;
        EXPECT_EQ(picture->size(), name == QLatin1String("programIcon") ? QSize(41, 41) : QSize(41, 49));
    }
    EXPECT_EQ(box.size(), QSize(298, 213));
}

}  // namespace
