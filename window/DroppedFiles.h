// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files of a drag and drop: the paths come as file URLs, whose
// percent-encoding carries the raw bytes of each name.
#pragma once

#include <QUrl>

#include <optional>
#include <string>

class QMimeData;

namespace quendrel {

// The exact bytes of a local file URL's path; nothing for any other URL
// (another scheme, or a file on another host).
std::optional<std::string> localPathBytes(const QUrl& url);

// The first local file that the data carries, if any.
std::optional<std::string> firstDroppedFile(const QMimeData* data);

// Whether the data carries at least one local file.
bool carriesLocalFile(const QMimeData* data);

}  // namespace quendrel
