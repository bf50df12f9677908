// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A web address shown as a link: a button drawn as a text, not as a push
// button.
#pragma once

#include <QAbstractButton>
#include <QUrl>

class QKeyEvent;
class QPaintEvent;

// Shows its address in its font and the palette's WindowText colour, laid
// out as Qt's text widgets lay out a text (by a QTextDocument): from the
// top-left corner of its contents, on one line, a margin of 2 pixels all
// round (the form places the link by its outer edge). An address is never
// broken: it holds no blank, the only place where a text on a form wraps, so
// setUrl() widens the link to the address where its width is too small (it
// never narrows it). A left click on it (press and release over it), Enter
// while it has the keyboard focus, or Space (once Space is let go) emits
// clicked(); opening the address is up to whoever listens. Every other key
// goes on to the dialog, as from a text on it. While it has the focus it
// draws a dotted frame round its edge, within the margin, so a keyboard user
// sees where the focus is. Assistive technology reads it as a link, whose
// press action clicks it.
class WebLink : public QAbstractButton {
    Q_OBJECT

public:
    explicit WebLink(QWidget* parent = nullptr);

    QUrl url() const { return url_; }
    // Shows `url` as its text, and makes the link at least as wide and
    // exactly as high as the text and its margins take. An "&" in it is shown as it is, not
    // taken as a mnemonic: the link has no shortcut key.
    void setUrl(const QUrl& url);

    // The size its text takes on one line, with its margins.
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl url_;
};
