// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "DroppedFiles.h"

#include <QByteArray>
#include <QMimeData>

namespace quendrel {

std::optional<std::string> localPathBytes(const QUrl& url)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Decoding the fully encoded form byte by byte keeps names that are not
    // valid in the locale's encoding exactly as the file system has them.
    const QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
    // A NUL byte cannot be part of a file name; cut there, the path would name
    // another file.
    if (bytes.isEmpty() || bytes.contains('\0'))
        return std::nullopt;
    return bytes.toStdString();
}

std::optional<std::string> firstDroppedFile(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls())
        return std::nullopt;
    for (const QUrl& url : data->urls()) {
        if (auto path = localPathBytes(url))
            return path;
    }
    return std::nullopt;
}

bool carriesLocalFile(const QMimeData* data)
{
    return firstDroppedFile(data).has_value();
}

}  // namespace quendrel
