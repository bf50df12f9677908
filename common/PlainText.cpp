// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainText.h"


namespace quendrel {

QString plainToolTip(const QString& text)
{
    // As rich text with every character escaped: shown as it stands, blanks
    // and line breaks included, and a rich-text tooltip wraps.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace quendrel
