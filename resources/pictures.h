// Quendrel's pictures, served as Qt resources by the library quendrel_resources.
//
// Linking quendrel_resources is all a program needs: the resource data sits in
// an object library that CMake hands to every executable linking it, so its
// static initialiser registers the pictures before main() runs.
#pragma once

#include <QImage>

class QIcon;
class QString;

namespace quendrel {

// The program icon, 32 by 32, black and lime: a file page with a clock face.
inline constexpr char kProgramIconResource[] = ":/quendrel/quendrel.png";
// The about box's second picture, 32 by 32: a lime star on a black disc.
inline constexpr char kAboutPictureResource[] = ":/quendrel/picture.png";

// Each picture also comes in versions for screens at two and three times the
// density, named as Qt names them: "name@2x.png" (64 by 64) and
// "name@3x.png" (96 by 96). `density` 1 gives the resource itself.
QString pictureVersion(const char* resource, int density);

// The version of a picture to draw at `devicePixelRatio`: the picture itself
// at 1 (or less), else the least dense version that has at least as many
// pixels as the screen gives the picture, or the densest one.
QString pictureVersionFor(const char* resource, double devicePixelRatio);

// Reads one of the pictures. They are all PNG files and are read as such,
// without asking every image format plugin whether it knows the file.
QImage loadPicture(const QString& resource);

// The program icon as a QIcon, for the main window and the application: the
// 32-pixel picture, and on a denser screen (the application's device pixel
// ratio above 1) its 64- and 96-pixel versions too.
QIcon programIcon();

}  // namespace quendrel
