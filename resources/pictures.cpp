// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <iterator>

#include "embedded_pictures.h"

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
    for (std::size_t i = 0; i < kEmbeddedPictureCount; ++i) {
        const EmbeddedPicture& picture = kEmbeddedPictures[i];
        if (name != QLatin1String(picture.name))
            continue;
        // Made over the program's own array of indices, with the picture's
        // colour table.
        QImage image(picture.pixels, picture.width, picture.height, picture.width, QImage::Format_Indexed8);
        image.setColorTable(QList<QRgb>(picture.colours, picture.colours + picture.colourCount));
        return image;
    }
    return {};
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
