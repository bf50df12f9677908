// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the error box says when a file could not be loaded: the file and the
// reason, in the user's language.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace quendrel {

class LoadFailure {
    Q_DECLARE_TR_FUNCTIONS(LoadFailure)

public:
    // "Cannot open “PATH”: REASON", or for a file that opened but whose time
    // cannot be read, "Cannot read the modification time of “PATH”: ...".
    // `reason` is the load's reason code (an errno value or one of the stamp
    // handling's own).
    static QString message(const QString& path, int reason);

    // The reason alone, as it follows the colon: "not found", "permission
    // denied", ...; the system's own text for a reason without words of ours.
    static QString reasonText(int reason);
};

}  // namespace quendrel
