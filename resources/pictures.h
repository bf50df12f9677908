// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Quendrel's pictures, built into the library quendrel_resources.
//
// They are drawn by make_pictures.py and committed as PNG files (which the
// icon theme installs); the build puts them into the program's resources,
// under :/pictures/ by the names below.
#pragma once

#include <QImage>

class QIcon;
class QString;

namespace quendrel {

// The program icon, 32 by 32, black and lime: a file page with a clock face.
inline constexpr char kProgramIcon[] = "quendrel.png";
// The about box's second picture, 32 by 32: a lime star on a black disc.
inline constexpr char kAboutPicture[] = "picture.png";

// Each picture also comes in versions for screens at two and three times the
// density, named as Qt names them: "name@2x.png" (64 by 64) and
// "name@3x.png" (96 by 96). `density` 1 gives the picture itself.
QString pictureVersion(const char* picture, int density);

// The version of a picture to draw at `devicePixelRatio`: the picture itself
// at 1 (or less), else the least dense version that has at least as many
// pixels as the screen gives the picture, or the densest one.
QString pictureVersionFor(const char* picture, double devicePixelRatio);

// One of the pictures (or a version of one) by its name, as a palette image
// read with Qt's PNG reader alone; a null image for a name that is none of them.
QImage loadPicture(const QString& name);

// The program icon as a QIcon, for the application: the 32-pixel picture,
// and on a denser screen (the application's device pixel ratio above 1) its
// 64- and 96-pixel versions too.
QIcon programIcon();

}  // namespace quendrel
