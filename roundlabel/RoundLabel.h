// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The round label: a windowless text control drawn as a one-colour bar with
// fully rounded ends, its caption kept clear of the round ends.
//
// Two layers: TCustomRoundLabel holds all state and behaviour; TroundLabel
// publishes it as Qt properties for forms built by uic.
//
// Use in a Qt Designer form (custom widget class TroundLabel, header
// "RoundLabel.h", extends QWidget): uic constructs each label with its
// parent, which puts it into the loading state, then sets its properties.
// After setupUi() the window calls TCustomRoundLabel::LoadedAll(this) (or
// Loaded() on each label); that ends the loading state and fits each label
// with AutoSize on to its caption once.  Without that call, a queued call
// does the same when the event loop next runs.
#pragma once

#include <QColor>
#include <QPointer>
#include <QString>

#include "GraphicControl.h"
#include "TextRender.h"

class QPainter;

namespace RoundLabel {
Q_NAMESPACE

// Horizontal placement of a caption.
enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };
Q_ENUM_NS(TAlignment)

// Vertical placement of a caption.
enum TTextLayout { tlTop = 0, tlCenter = 1, tlBottom = 2 };
Q_ENUM_NS(TTextLayout)

} // namespace RoundLabel

using RoundLabel::TAlignment;
using RoundLabel::TTextLayout;
using RoundLabel::taCenter;
using RoundLabel::taLeftJustify;
using RoundLabel::taRightJustify;
using RoundLabel::tlBottom;
using RoundLabel::tlCenter;
using RoundLabel::tlTop;

class TCustomRoundLabel : public TGraphicControl
{
    Q_OBJECT

public:
    // The enumerators are also reachable through the class, as uic names an
    // unqualified enum value in a .ui file (e.g. TroundLabel::taCenter).
    static constexpr TAlignment taLeftJustify = RoundLabel::taLeftJustify;
    static constexpr TAlignment taRightJustify = RoundLabel::taRightJustify;
    static constexpr TAlignment taCenter = RoundLabel::taCenter;
    static constexpr TTextLayout tlTop = RoundLabel::tlTop;
    static constexpr TTextLayout tlCenter = RoundLabel::tlCenter;
    static constexpr TTextLayout tlBottom = RoundLabel::tlBottom;

    // 65 x 17, AutoSize on, ShowAccelChar on, left-justified, top layout,
    // opaque, no focus control; the font and colour come from the parent
    // until set.  Does not fit the size.
    explicit TCustomRoundLabel(QWidget *parent = nullptr);
    ~TCustomRoundLabel() override;

    // Ends the loading state of every round label below `form`.
    static void LoadedAll(QWidget *form);

    // Loading-finished hook: ends the loading state, then FitToCaption().
    void Loaded() override;

    // The text to measure and draw; the caption here.
    virtual QString CaptionToDraw() const;

    // Resizes the control to its caption when AutoSize is on and the
    // control is not loading.
    void FitToCaption();

    // Offers a typed character to the control as its accelerator.  Returns
    // true when it was used (the focus control took the focus).  Alt plus a
    // key typed anywhere in the control's window arrives here.
    bool DialogChar(QChar ch);

    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment value);

    bool AutoSize() const { return m_autoSize; }
    virtual void setAutoSize(bool value);

    // The bar's colour; until set, the parent's background colour.
    QColor Color() const;
    void setColor(const QColor &value);

    QWidget *FocusControl() const { return m_focusControl.data(); }
    void setFocusControl(QWidget *value);

    bool ShowAccelChar() const { return m_showAccelChar; }
    void setShowAccelChar(bool value);

    bool Transparent() const { return !IsOpaque(); }
    void setTransparent(bool value);

    TTextLayout Layout() const { return m_layout; }
    void setLayout(TTextLayout value);

    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool value);

    // The colours of a disabled control's two caption copies.
    QColor HighlightColor() const;
    QColor ShadowColor() const;

protected:
    // Measures (with MeasureOnly) or draws the caption in R.  `canvas` is
    // null when measuring without a paint device.
    void RenderCaption(QPainter *canvas, TextRender::Box &R, TextRender::TextFlags F);

    // Paints the bar and the caption on `canvas`, whose origin is the
    // control's top-left corner.
    void Paint(QPainter &canvas);

    void TextChanged() override;
    void FontChanged() override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_focusControl;
    TAlignment m_alignment = RoundLabel::taLeftJustify;
    bool m_autoSize = false;
    TTextLayout m_layout = RoundLabel::tlTop;
    bool m_wordWrap = false;
    bool m_showAccelChar = false;
    QColor m_color;
};

// The round label as forms use it: the published properties, in order.
class TroundLabel : public TCustomRoundLabel
{
    Q_OBJECT
    Q_PROPERTY(RoundLabel::TAlignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QWidget *FocusControl READ FocusControl WRITE setFocusControl)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(RoundLabel::TTextLayout Layout READ Layout WRITE setLayout)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)

public:
    using TCustomRoundLabel::TCustomRoundLabel;
};
