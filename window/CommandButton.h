// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A command of the main window's top bar ("&Get it!", "&Exit", "&Info"): a
// fixed-size lime field with its text centred in the form's font, where "&"
// underlines the letter after it. A button that takes no keyboard focus and
// has no shortcut: the underlined letter only shows the command's name, as
// the window has always drawn it. A left press and release on it clicks it;
// assistive technology sees a button named by its text and presses it.
// For a moment it can show a notice instead of its text: the notice in the
// button's colour on black, framed in that colour (the text, and so the
// accessible name, stay as they are).
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

class CommandButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit CommandButton(QWidget* parent = nullptr);

    // Sets the text as QAbstractButton does, without the shortcut it would
    // make of the underlined letter.
    void setText(const QString& text);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QString notice() const { return notice_; }
    // An empty notice shows the text again.
    void setNotice(const QString& notice);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString notice_;
    QColor color_{0, 255, 0};
};
