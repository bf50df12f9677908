// Quendrel's pictures, served as Qt resources by the library quendrel_resources.
//
// Linking quendrel_resources is all a program needs: the resource data sits in
// an object library that CMake hands to every executable linking it, so its
// static initialiser registers the pictures before main() runs.
#pragma once

class QIcon;

namespace quendrel {

// The program icon, 32 by 32, black and lime: a file page with a clock face.
inline constexpr char kProgramIconResource[] = ":/quendrel/quendrel.png";
// The about box's second picture, 32 by 32: a lime star on a black disc.
inline constexpr char kAboutPictureResource[] = ":/quendrel/picture.png";

// The program icon as a QIcon, for the main window and the application.
QIcon programIcon();

}  // namespace quendrel
