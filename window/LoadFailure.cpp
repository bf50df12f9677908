// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadFailure.h"

#include <cerrno>
#include <cstring>

#include "StampFile.h"

namespace quendrel {

// Only the out-of-range stamp code gets its own sentence, since that file opened and only its time
// could not be read; every other code is put after "Cannot open" through reasonText.
QString LoadFailure::message(const QString& path, int reason)
{
    if (reason == stamp::kStampOutOfRange)
        return tr("Cannot read the modification time of “%1”: it lies outside 1980 to 2107").arg(path);
    return tr("Cannot open “%1”: %2").arg(path, reasonText(reason));
}

QString LoadFailure::reasonText(int reason)
{
    // The stamp handling's own codes and the errno values a load commonly meets get translated
    // words here; each case returns, so their order does not matter.
    switch (reason) {
    case ENOENT: return tr("not found");
    case EISDIR: return tr("it is a folder");
    case stamp::kNotRegularFile: return tr("it is not a regular file");
    case stamp::kNoWriteBit: return tr("it has no write permission bit, so it counts as read-only");
    case stamp::kHeldByAnother: return tr("another program holds it");
    case EACCES: return tr("permission denied");
    case stamp::kNotOwner: return tr("you are not its owner, and only the owner may change its time");
    case EROFS: return tr("it is on a read-only file system");
    case ENOTDIR: return tr("a part of its path is not a folder");
    case ENAMETOOLONG: return tr("its name is too long");
    case ELOOP: return tr("its path has too many symbolic links");
    case EINVAL: return tr("its name is not valid");
    // A code not listed falls through: a positive one takes the C library's text, while zero or a
    // negative one reads "unknown error".
    default: break;
    }
    // Only the GUI thread asks, so strerror's shared buffer is safe here.
    return reason > 0 ? QString::fromLocal8Bit(std::strerror(reason)) : tr("unknown error");
}

}  // namespace quendrel
