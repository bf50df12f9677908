// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures reach a program through nothing but linking quendrel_resources.
#include "pictures.h"
#include "OffscreenTestEnvironment.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct PictureCase {
    const char* name;
    int maxColours;
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, IsA32By32PalettePictureWithATransparentBackground)
{
    const QImage image = quendrel::loadPicture(QString::fromLatin1(GetParam().name));
    ASSERT_FALSE(image.isNull()) << GetParam().name;
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_LE(image.colorCount(), GetParam().maxColours);
    EXPECT_TRUE(image.hasAlphaChannel());
    // The corners are background, the middle is drawn.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
    // Black and lime only: every colour of the palette is a shade of green.
    for (QRgb colour : image.colorTable()) {
        EXPECT_EQ(qRed(colour), 0);
        EXPECT_EQ(qBlue(colour), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureTest,
                         ::testing::Values(PictureCase{quendrel::kProgramIcon, 256},
                                           PictureCase{quendrel::kAboutPicture, 16}));

// The versions for denser screens: the same drawing, two and three times as
// many pixels each way, in the same colours.
class PictureVersionTest : public ::testing::TestWithParam<std::tuple<PictureCase, int>> {};

TEST_P(PictureVersionTest, IsTheSameDrawingAtTheDensity)
{
    const auto& [picture, density] = GetParam();
    const QString name = quendrel::pictureVersion(picture.name, density);
    EXPECT_TRUE(name.endsWith(QStringLiteral("@%1x.png").arg(density))) << name.toStdString();
    const QImage image = quendrel::loadPicture(name);
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    const int size = 32 * density;
    EXPECT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_LE(image.colorCount(), picture.maxColours);
    for (QRgb colour : image.colorTable()) {
        EXPECT_EQ(qRed(colour), 0);
        EXPECT_EQ(qBlue(colour), 0);
    }
    // Pixel for pixel the 32-pixel picture's colour wherever that is flat:
    // a pixel of the small picture whose eight neighbours share its colour
    // lies inside one shape, and so does the middle of its block here.
    const QImage small = quendrel::loadPicture(QString::fromLatin1(picture.name)).convertToFormat(QImage::Format_ARGB32);
    const QImage large = image.convertToFormat(QImage::Format_ARGB32);
    int compared = 0;
    for (int y = 1; y < 31; ++y) {
        for (int x = 1; x < 31; ++x) {
            const QRgb c = small.pixel(x, y);
            bool flat = true;
            for (int dy = -1; dy <= 1 && flat; ++dy)
                for (int dx = -1; dx <= 1 && flat; ++dx)
                    flat = small.pixel(x + dx, y + dy) == c;
            if (!flat)
                continue;
            ++compared;
            const QRgb d = large.pixel(x * density + density / 2, y * density + density / 2);
            EXPECT_EQ(qAlpha(d), qAlpha(c)) << x << "," << y;
            if (qAlpha(c) == 255) {
                EXPECT_NEAR(qGreen(d), qGreen(c), 8) << x << "," << y;
            }
        }
    }
    EXPECT_GT(compared, 200);
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureVersionTest,
                         ::testing::Combine(::testing::Values(PictureCase{quendrel::kProgramIcon, 256},
                                                              PictureCase{quendrel::kAboutPicture, 16}),
                                            ::testing::Values(2, 3)));

TEST(PictureVersion, DensityChosenForTheDevicePixelRatio)
{
    const struct {
        double ratio;
        const char* name;
    } cases[] = {{0.5, "picture.png"},    {1.0, "picture.png"},    {1.25, "picture@2x.png"},
                 {1.5, "picture@2x.png"}, {2.0, "picture@2x.png"}, {2.5, "picture@3x.png"},
                 {3.0, "picture@3x.png"}, {4.0, "picture@3x.png"}};
    for (const auto& c : cases)
        EXPECT_EQ(quendrel::pictureVersionFor(quendrel::kAboutPicture, c.ratio), QString::fromLatin1(c.name))
            << c.ratio;
}

// The pictures in the program are the committed PNG files (which the icon
// theme installs), pixel for pixel and colour for colour.
TEST(EmbeddedPictures, AreTheCommittedFiles)
{
    const struct {
        const char* name;
        const char* file;
    } pictures[] = {{"quendrel.png", "quendrel.png"},    {"quendrel@2x.png", "quendrel-64.png"},
                    {"quendrel@3x.png", "quendrel-96.png"}, {"picture.png", "picture.png"},
                    {"picture@2x.png", "picture@2x.png"},   {"picture@3x.png", "picture@3x.png"}};
    for (const auto& picture : pictures) {
        const QImage embedded = quendrel::loadPicture(QString::fromLatin1(picture.name));
        const QImage file(QStringLiteral(QUENDREL_PICTURES_DIR "/") + QString::fromLatin1(picture.file));
        ASSERT_FALSE(file.isNull()) << picture.file;
        ASSERT_FALSE(embedded.isNull()) << picture.name;
        EXPECT_EQ(embedded.colorTable(), file.colorTable()) << picture.name;
        EXPECT_EQ(embedded.convertToFormat(QImage::Format_ARGB32), file.convertToFormat(QImage::Format_ARGB32))
            << picture.name;
    }
    EXPECT_TRUE(quendrel::loadPicture(QStringLiteral("quendrel@4x.png")).isNull());
}

// Showing the pictures loads no image format plugin (nor libjpeg with one):
// they are in the program already. Checked in a fresh run of this program,
// as other tests here read the PNG files the ordinary way.
bool mapsImageFormatPlugin()
{
    std::ifstream maps("/proc/self/maps");
    if (!maps.good())
        return true;
    std::string line;
    bool found = false;
    while (std::getline(maps, line)) {
        if (line.find("imageformats") != std::string::npos || line.find("libjpeg") != std::string::npos) {
            std::fprintf(stderr, "loaded: %s\n", line.c_str());
            found = true;
        }
    }
    return found;
}

TEST(PictureLoading, LoadsNoImageFormatPlugin)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool read = !quendrel::programIcon().pixmap(QSize(32, 32)).isNull();
            for (const char* picture : {quendrel::kProgramIcon, quendrel::kAboutPicture})
                for (int density : {1, 2, 3})
                    read = read && !quendrel::loadPicture(quendrel::pictureVersion(picture, density)).isNull();
            std::exit(read && !mapsImageFormatPlugin() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // The check itself sees a plugin once one is loaded: a picture file read
    // without naming its format asks every plugin.
    ASSERT_FALSE(QImage(QStringLiteral(QUENDREL_PICTURES_DIR "/picture.png")).isNull());
    EXPECT_TRUE(mapsImageFormatPlugin());
}

TEST(ProgramIcon, OffersThe32PixelPicture)
{
    const QIcon icon = quendrel::programIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
    // The clock's centre is black, the face around it lime.
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(image.pixelColor(21, 21), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(24, 25), QColor(0, 255, 0));
}

}  // namespace

int main(int argc, char** argv)
{
    quendrel::test::useOffscreenPlatformAlone();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
