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

QString pictureVersion(const char* resource, int density)
{
    QString name = QString::fromLatin1(resource);
    if (density > 1 && name.endsWith(QLatin1String(".png")))
        name.insert(name.size() - 4, QStringLiteral("@%1x").arg(density));
    return name;
}

QString pictureVersionFor(const char* resource, double devicePixelRatio)
{
    for (int density : kDensities) {
        if (devicePixelRatio <= density)
            return pictureVersion(resource, density);
    }
    return pictureVersion(resource, kDensities[std::size(kDensities) - 1]);
}

QImage loadPicture(const QString& resource)
{
    // With the format named and detection off, the reader goes straight to
    // the PNG reader built into Qt; detection would load and ask each image
    // format plugin first (and with them libraries such as libjpeg).
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon programIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(loadPicture(QString::fromLatin1(kProgramIconResource))));
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
        for (int density : kDensities) {
            if (density > 1)
                icon.addPixmap(QPixmap::fromImage(loadPicture(pictureVersion(kProgramIconResource, density))));
        }
    }
    return icon;
}

}  // namespace quendrel
