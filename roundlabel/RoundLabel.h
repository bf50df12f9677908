// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The round label: a label drawn as a one-colour bar with fully rounded
// ends, its text kept clear of the round ends.  It has no native window of
// its own and paints on its parent's surface.
//
// Use in a Qt Designer form (custom widget class RoundLabel, header
// "RoundLabel.h", extends QWidget): uic constructs each label with its
// parent, which puts it into the loading state, then sets its properties.
// After setupUi() the window calls RoundLabel::finishLoadingAll(this) (or
// finishLoading() on each label); that ends the loading state and fits each
// label with autoSize on to its text once.  Without that call, a queued call
// does the same when the event loop next runs.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "TextRender.h"

class QPainter;

class RoundLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(QWidget *buddy READ buddy WRITE setBuddy)
    Q_PROPERTY(bool showMnemonic READ showMnemonic WRITE setShowMnemonic)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    // 65 x 17, autoSize on, showMnemonic on, left and top aligned, not
    // transparent, no buddy; the font and colour come from the parent until
    // set.  Does not fit the size.
    //
    // A label constructed with a parent starts in the loading state: that is
    // how a form built by uic's setupUi() creates it, before setupUi sets its
    // properties.  A label constructed without a parent is not loading.
    explicit RoundLabel(QWidget *parent = nullptr);
    ~RoundLabel() override;

    // Ends the loading state of every round label below `form` that is
    // still loading.
    static void finishLoadingAll(QWidget *form);

    // Whether the label's properties are still being set by its form.
    bool isLoading() const { return loading_; }
    // Ends the loading state, then fitToText().
    void finishLoading();

    // Resizes the label to its text when autoSize is on and the label is not
    // loading.
    void fitToText();

    // Offers a typed character to the label as its mnemonic.  Returns true
    // when it was used (the buddy took the focus).  Alt plus a key typed
    // anywhere in the label's window arrives here.
    bool handleMnemonic(QChar ch);

    // The text, with "&" marking the mnemonic.  Setting a different text
    // repaints and fits the label and emits textChanged; setting the same
    // text does nothing.
    QString text() const { return text_; }
    void setText(const QString &text);

    // One horizontal flag (AlignLeft, AlignHCenter or AlignRight) and one
    // vertical flag (AlignTop, AlignVCenter or AlignBottom).  A value without
    // one of them gets AlignLeft or AlignTop; other flags are dropped.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wordWrap);

    // The widget that the mnemonic gives the focus to; not owned.
    QWidget *buddy() const { return buddy_.data(); }
    void setBuddy(QWidget *buddy);

    // Whether "&" marks the mnemonic (and "&&" shows one "&") or is shown
    // as it is.
    bool showMnemonic() const { return showMnemonic_; }
    void setShowMnemonic(bool showMnemonic);

    // A transparent bar is hatched in its colour, the parent showing between
    // the lines.  It is a flag of the label's own: Qt's WA_OpaquePaintEvent
    // would promise that the label paints every pixel of its rectangle, but
    // the bar leaves its corners to the parent, so Qt keeps painting the
    // parent beneath either way.
    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);

    // The bar's colour; until set, the parent's background colour.
    QColor color() const;
    void setColor(const QColor &color);

signals:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Measures (with MeasureOnly) or draws the text in `box`.  `painter` is
    // null when measuring without a paint device.
    void renderText(QPainter *painter, TextRender::Box &box, TextRender::TextFlags flags) const;

    QString text_;
    QPointer<QWidget> buddy_;
    QColor color_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool showMnemonic_ = true;
    bool transparent_ = false;
    bool loading_ = false;
};
