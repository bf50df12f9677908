// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QString>

#include <iterator>

namespace quendrel {

namespace {

constexpr int kDensities[] = {1, 2, 3};

}  // namespace

QString pictureVersion(const char* picture, int density)
{
    QString name = QString::fromLatin1(picture);
    if (density > 1 && name.endsWith(QLatin1String(".png")))
        name.insert(name.size() - 4, QStringLiteral("@%1x").arg(density));
    return name;
}

QString pictureVersionFor(const char* picture, double devicePixelRatio)
{
    for (int density : kDensities) {
        if (devicePixelRatio <= density)
            return pictureVersion(picture, density);
    }
    return pictureVersion(picture, kDensities[std::size(kDensities) - 1]);
}

QImage loadPicture(const QString& name)
{
    // The format is named, not detected: detecting it asks every image format
    // plugin, and so loads them all, where Qt's own PNG reader does the job.
    QImageReader reader(QStringLiteral(":/pictures/") + name, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    // The reader marks the image of an "@2x" file as drawn for a screen of
    // twice the density; the callers choose the version for the screen
    // themselves and take its pixels as they are.
    image.setDevicePixelRatio(1.0);
    return image;
}

QIcon programIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(loadPicture(QString::fromLatin1(kProgramIcon))));
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
        for (int density : kDensities) {
            if (density > 1)
                icon.addPixmap(QPixmap::fromImage(loadPicture(pictureVersion(kProgramIcon, density))));
        }
    }
    return icon;
}

}  // namespace quendrel
