// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoundLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

using namespace TextRender;

namespace {

class RoundLabelAccessible : public QAccessibleWidget
{
public:
    explicit RoundLabelAccessible(TCustomRoundLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const TCustomRoundLabel *>(widget());
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value:
            // Read as it is shown: without the accelerator marks.
            return label->ShowAccelChar() ? plainCaption(label->Caption()).text : label->Caption();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *roundLabelAccessibleFactory(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<TCustomRoundLabel *>(object))
        return new RoundLabelAccessible(label);
    return nullptr;
}

// The character that a key event types, for comparing with accelerators.
QChar typedChar(const QKeyEvent *event)
{
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint())
        return text.at(0);
    const int key = event->key();
    if (key >= 0x20 && key < 0xD800)
        return QChar(key);
    return QChar();
}

// Draws a rounded rectangle whose corner ellipse is as high as the
// rectangle and as wide as the rectangle is high (narrowed to its width),
// so both ends are half circles: a black one-pixel outline on the
// rectangle's edges (Right and Bottom exclusive) and `fill` inside it.
// Rasterised row by row, so the shape is symmetric to the pixel.
void RoundRect(QPainter &canvas, const Box &R, const QBrush &fill)
{
    const int W = R.width();
    const int H = R.height();
    if (W <= 0 || H <= 0)
        return;
    const double ry = (H - 1) / 2.0;
    const double rx = (std::min(W, H) - 1) / 2.0;
    // The outline's first column in row y: where the ellipse crosses the
    // pixel row, nearest to the row's centre line.
    auto inset = [&](int y) {
        if (ry <= 0)
            return 0;
        const double dy = std::max(0.0, std::abs(y - ry) - 0.5) / ry;
        return int(std::lround(rx - rx * std::sqrt(std::max(0.0, 1.0 - dy * dy))));
    };
    for (int y = 0; y < H; ++y) {
        const int left = inset(y);
        const int right = W - 1 - left;
        if (y == 0 || y == H - 1) {
            canvas.fillRect(QRect(R.left + left, R.top + y, right - left + 1, 1), Qt::black);
            continue;
        }
        // The outline runs on to the column below the next outer row's
        // start, so that it stays connected where it is steep.
        const int outer = y < ry ? inset(y - 1) : inset(y + 1);
        const int run = std::max(left, std::min(outer - 1, (W - 1) / 2));
        canvas.fillRect(QRect(R.left + left, R.top + y, run - left + 1, 1), Qt::black);
        canvas.fillRect(QRect(R.left + W - 1 - run, R.top + y, run - left + 1, 1), Qt::black);
        if (W - 1 - run > run + 1)
            canvas.fillRect(QRect(R.left + run + 1, R.top + y, W - 2 - 2 * run, 1), fill);
    }
}

// The same bar on a screen with more device pixels than logical ones: the
// outline and the fill follow their true curves at the device's resolution
// and are smoothed over at most one device pixel. The outline's outer edge
// is the rounded rectangle on the bar's edges, with the corner radii that
// the rows above reach at the pixels' outer edges (half the height, and half
// the height or width, whichever is less); its inner edge lies one logical
// pixel further in.
void SmoothRoundRect(QPainter &canvas, const Box &R, const QBrush &fill)
{
    const int W = R.width();
    const int H = R.height();
    if (W <= 0 || H <= 0)
        return;
    const QRectF outer(R.left, R.top, W, H);
    const qreal rx = std::min(W, H) / 2.0;
    const qreal ry = H / 2.0;
    QPainterPath outline;
    outline.addRoundedRect(outer, rx, ry);
    QPainterPath body;
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    if (inner.width() > 0 && inner.height() > 0)
        body.addRoundedRect(inner, std::max<qreal>(0, rx - 1), std::max<qreal>(0, ry - 1));

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    if (fill.style() == Qt::SolidPattern) {
        // The fill covers the outline's inner edge: a pixel there mixes
        // black and the fill by how much of it each covers.
        canvas.fillPath(outline, Qt::black);
    } else {
        // Hatched: the parent shows inside, so only the ring is black.
        QPainterPath ring = outline;
        ring.addPath(body);
        ring.setFillRule(Qt::OddEvenFill);
        canvas.fillPath(ring, Qt::black);
    }
    canvas.fillPath(body, fill);
    canvas.restore();
}

} // namespace

TCustomRoundLabel::TCustomRoundLabel(QWidget *parent)
    : TGraphicControl(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(roundLabelAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;

    SetOpaque(true);
    resize(65, 17);
    m_autoSize = true;
    m_showAccelChar = true;

    // Accelerators are typed with Alt anywhere in the window; the filter
    // offers them to the label before the focused control sees them.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TCustomRoundLabel::~TCustomRoundLabel() = default;

void TCustomRoundLabel::LoadedAll(QWidget *form)
{
    if (form == nullptr)
        return;
    const auto labels = form->findChildren<TCustomRoundLabel *>();
    for (TCustomRoundLabel *label : labels) {
        if (label->IsLoading())
            label->Loaded();
    }
}

void TCustomRoundLabel::Loaded()
{
    TGraphicControl::Loaded();
    FitToCaption();
}

QString TCustomRoundLabel::CaptionToDraw() const
{
    return Caption();
}

void TCustomRoundLabel::RenderCaption(QPainter *canvas, Box &R, TextFlags F)
{
    QString text = CaptionToDraw();
    if (F.testFlag(TextFlag::MeasureOnly) && (text.isEmpty() || (m_showAccelChar && text == QStringLiteral("&"))))
        text += u' ';
    if (!m_showAccelChar)
        F |= TextFlag::NoMnemonics;

    const QFont font = this->font();
    if (isEnabled()) {
        if (canvas)
            canvas->setPen(palette().color(QPalette::Active, foregroundRole()));
        drawText(canvas, font, text, R, F);
    } else {
        R.translate(1, 1);
        if (canvas)
            canvas->setPen(HighlightColor());
        drawText(canvas, font, text, R, F);
        R.translate(-1, -1);
        if (canvas)
            canvas->setPen(ShadowColor());
        drawText(canvas, font, text, R, F);
    }
}

void TCustomRoundLabel::Paint(QPainter &canvas)
{
    Box R{0, 0, width(), height()};
    const int H = R.bottom - R.top;

    // The bar: black one-pixel outline, filled solid in Color, or hatched
    // with the parent showing between the lines when transparent.
    // At 1x row by row, pixel for pixel as designed; on a denser screen
    // from the true curves at the device's resolution.
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setBackgroundMode(Qt::TransparentMode);
    const QBrush fill(Color(), Transparent() ? Qt::DiagCrossPattern : Qt::SolidPattern);
    if (canvas.device() != nullptr && canvas.device()->devicePixelRatio() != 1.0)
        SmoothRoundRect(canvas, R, fill);
    else
        RoundRect(canvas, R, fill);

    canvas.setBrush(Qt::NoBrush);
    TextFlags F = TextFlag::ExpandTabs;
    F.setFlag(TextFlag::WordWrap, m_wordWrap);
    switch (m_alignment) {
    case RoundLabel::taRightJustify:
        F |= TextFlag::AlignRight;
        break;
    case RoundLabel::taCenter:
        F |= TextFlag::AlignHCenter;
        break;
    default:
        F |= TextFlag::AlignLeft;
        break;
    }

    R.right -= H / 2;
    const int textRight = R.right;
    R.left += H / 2;
    RenderCaption(&canvas, R, F | TextFlag::MeasureOnly);
    if (m_layout == RoundLabel::tlBottom)
        R.translate(0, height() - R.bottom);
    else if (m_layout == RoundLabel::tlCenter)
        R.translate(0, (height() - R.bottom) / 2);
    R.right = textRight;
    RenderCaption(&canvas, R, F);
}

void TCustomRoundLabel::FitToCaption()
{
    if (IsLoading() || !m_autoSize)
        return;
    Box R{0, 0, width(), height()};
    R.right -= height() / 2;
    R.left += height() / 2;
    // Measured with the font's metrics alone: no paint device is needed.
    TextFlags F = TextFlag::ExpandTabs | TextFlag::MeasureOnly;
    F.setFlag(TextFlag::WordWrap, m_wordWrap);
    RenderCaption(nullptr, R, F);
    const int newHeight = R.bottom;
    const int newWidth = R.right + (R.bottom - R.top) / 2;
    int newLeft = x();
    if (m_alignment == RoundLabel::taRightJustify)
        newLeft = x() + width() - newWidth;
    setGeometry(newLeft, y(), newWidth, newHeight);
}

bool TCustomRoundLabel::DialogChar(QChar ch)
{
    QWidget *target = m_focusControl.data();
    if (target == nullptr || !isEnabled() || !m_showAccelChar)
        return false;
    const QString caption = Caption();
    const qsizetype amp = caption.indexOf(u'&');
    if (amp < 0 || amp == caption.size() - 1)
        return false;
    const QLocale locale;
    if (locale.toUpper(QString(caption.at(amp + 1))) != locale.toUpper(QString(ch)))
        return false;
    // Only a control that is shown and enabled up to its window can take
    // the focus; otherwise the key goes on to other controls.
    const bool shown = target->isWindow() ? target->isVisible() : target->isVisibleTo(target->window()) && target->window()->isVisible();
    if (!shown || !target->isEnabled())
        return false;
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TCustomRoundLabel::setAlignment(TAlignment value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    update();
}

void TCustomRoundLabel::setAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    FitToCaption();
}

QColor TCustomRoundLabel::Color() const
{
    return m_color.isValid() ? m_color : palette().color(QPalette::Active, QPalette::Window);
}

void TCustomRoundLabel::setColor(const QColor &value)
{
    if (value == m_color)
        return;
    m_color = value;
    update();
}

void TCustomRoundLabel::setFocusControl(QWidget *value)
{
    // Not owned: QPointer empties itself when the control is deleted.
    m_focusControl = value;
}

void TCustomRoundLabel::setShowAccelChar(bool value)
{
    if (value == m_showAccelChar)
        return;
    m_showAccelChar = value;
    update();
}

void TCustomRoundLabel::setTransparent(bool value)
{
    if (value == Transparent())
        return;
    SetOpaque(!value);
    update();
}

void TCustomRoundLabel::setLayout(TTextLayout value)
{
    if (value == m_layout)
        return;
    m_layout = value;
    update();
}

void TCustomRoundLabel::setWordWrap(bool value)
{
    if (value == m_wordWrap)
        return;
    m_wordWrap = value;
    FitToCaption();
    update();
}

QColor TCustomRoundLabel::HighlightColor() const
{
    return palette().color(QPalette::Active, QPalette::Light);
}

QColor TCustomRoundLabel::ShadowColor() const
{
    return palette().color(QPalette::Active, QPalette::Dark);
}

void TCustomRoundLabel::TextChanged()
{
    update();
    FitToCaption();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TCustomRoundLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    FitToCaption();
}

void TCustomRoundLabel::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    Paint(canvas);
}

bool TCustomRoundLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if ((mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier))
            && static_cast<QWidget *>(watched)->window() == window()) {
            const QChar ch = typedChar(key);
            if (!ch.isNull() && DialogChar(ch)) {
                key->accept();
                return true;
            }
        }
    }
    return TGraphicControl::eventFilter(watched, event);
}
