// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A command label of the main window's top bar ("&Get it!", "&Exit", "&Info"):
// a fixed-size lime field with its caption centred in the form's font, where
// "&" underlines the letter after it. It takes no keyboard focus and has no
// keyboard action; a left click (press and release on it) emits clicked().
// Assistive technology sees it as a button named by its caption; pressing it
// that way clicks it once the press has been answered.
// For a moment it can show a notice instead of its caption: the text in its
// colour on black, framed in its colour (the caption, and so the accessible
// name, stay as they are).
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class TCommandLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ color WRITE setColor)

public:
    explicit TCommandLabel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QString notice() const { return notice_; }
    // An empty notice shows the caption again.
    void setNotice(const QString& notice);

    // Acts as a left click does (assistive technology presses it this way).
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The caption without its accelerator marks, as it reads.
    QString plainCaption() const;

    QString caption_;
    QString notice_;
    QColor color_{0, 255, 0};
    bool leftPressed_ = false;
};
