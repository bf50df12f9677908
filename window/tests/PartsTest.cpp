// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's text and the command buttons' drawing.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include "CommandButton.h"

#include "ErrorBox.h"
#include "FormFont.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopAfterACharacterThatSortsAfterIt)
{
    // Each pair is a message and what the box should show: a last character that sorts after '.'
    // ('/', '1', '?', a letter, 'ü') gains a full stop, while '.' itself and ')' and '-', which
    // sort before or equal to it, leave the text as it is, and an empty message stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Ungültiges Argument für Datumskodierung", "Ungültiges Argument für Datumskodierung."},
        {"Ende.", "Ende."},
        {"Frage?", "Frage?."},
        {"Zahl 1", "Zahl 1."},
        {"Klammer)", "Klammer)"},
        {"Strich-", "Strich-"},
        {"Schluss/", "Schluss/."},
        {"Grüße ü", "Grüße ü."},
        {"", ""},
    };
    // Streaming the message into the expectation names the failing case when the texts differ.
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(quendrel::errorBoxText(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

// A command button centres its text between pixels, as Qt's own text
// drawing centres a line, with the font's underline under the marked letter.
TEST(CommandButton, DrawsItsTextAsQtCentresText)
{
    // The texts cover a doubled "&&" that Qt shows as one '&', a trailing '&' with no letter to
    // mark, descenders and an empty text, in sizes other than the common 114 by 14.
    const std::pair<const char*, QSize> cases[] = {
        {"&Get it!", {114, 14}}, {"&Exit", {114, 14}}, {"&Info", {114, 14}}, {"A && B", {60, 21}},
        {"gjpq&y", {41, 9}},     {"end&", {114, 14}},  {"", {114, 14}},
    };
    for (const auto& [text, size] : cases) {
        // A fresh button for each case keeps no font, size or text from the case before.
        CommandButton button;
        button.setFont(quendrel::formFont());
        button.resize(size);
        button.setText(QString::fromUtf8(text));
        // Both images are brought to RGB32 so that they are compared in the same format.
        const QImage drawn = button.grab().toImage().convertToFormat(QImage::Format_RGB32);

        QImage expected(size, QImage::Format_RGB32);
        expected.fill(button.color());
        QPainter painter(&expected);
        painter.setFont(quendrel::formFont());
        painter.setPen(button.palette().color(QPalette::WindowText));
        // The line's top is rounded down: with a line height of, say, 11 in a 14-pixel button, (14
        // - 11) / 2 gives row 1, and the odd spare pixel falls below the text.
        const int lineHeight = QFontMetrics(quendrel::formFont()).height();
        painter.drawText(QRect(0, (size.height() - lineHeight) / 2, size.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, QString::fromUtf8(text));
        // The painter is ended so the expected image is complete before it is compared.
        painter.end();
        EXPECT_EQ(drawn, expected) << text;
    }
}

}  // namespace
