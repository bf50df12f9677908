// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A command of the main window's top bar ("&Get it!", "&Exit", "&Info"): a
// fixed-size lime field with its text centred in the form's font, where "&"
// underlines the letter after it. A button that takes no keyboard focus; its
// underlined letter, typed with Alt anywhere in the window, clicks it (Qt's
// mnemonic shortcut), as a left press and release on it does. Assistive
// technology sees a button named by its text, with that shortcut, and
// presses it.
// For a moment it can show a notice instead of its text: the notice in the
// button's colour on black, framed in that colour (the text, and so the
// accessible name, stay as they are).
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

class CommandButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString notice READ notice WRITE setNotice NOTIFY noticeChanged)

public:
    explicit CommandButton(QWidget* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QString notice() const { return notice_; }
    // An empty notice shows the text again.
    void setNotice(const QString& notice);

signals:
    // The flash of a write changes the colour, a write that failed the notice.
    void colorChanged(const QColor& color);
    void noticeChanged(const QString& notice);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString notice_;
    QColor color_{0, 255, 0};
};
