// The pictures reach a program through nothing but linking quendrel_resources.
#include "pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

struct PictureCase {
    const char* resource;
    int maxColours;
};

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, IsA32By32PalettePictureWithATransparentBackground)
{
    const QImage image(QString::fromLatin1(GetParam().resource));
    ASSERT_FALSE(image.isNull()) << GetParam().resource;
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
                         ::testing::Values(PictureCase{quendrel::kProgramIconResource, 256},
                                           PictureCase{quendrel::kAboutPictureResource, 16}));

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
