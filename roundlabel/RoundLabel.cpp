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
    explicit RoundLabelAccessible(RoundLabel *label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const RoundLabel *>(widget());
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value:
            // Read as it is shown: without the accelerator marks.
            return label->showMnemonic() ? plainText(label->text()).text : label->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *roundLabelAccessibleFactory(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<RoundLabel *>(object))
        return new RoundLabelAccessible(label);
    return nullptr;
}

// Gives `member` the value and says whether that changed it.
template<typename T>
bool setIfChanged(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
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
// rectangle's edges (right and bottom exclusive) and `fill` inside it.
// Rasterised row by row, so the shape is symmetric to the pixel.
void drawRoundRect(QPainter &canvas, const Box &R, const QBrush &fill)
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
void drawSmoothRoundRect(QPainter &canvas, const Box &R, const QBrush &fill)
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

RoundLabel::RoundLabel(QWidget *parent)
    : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(roundLabelAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;

    resize(65, 17);

    if (parent != nullptr) {
        // Built into a form: its properties follow.  Should the form never
        // end the loading state itself, end it once events run again.
        loading_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (loading_)
                    finishLoading();
            },
            Qt::QueuedConnection);
    }

    // Mnemonics are typed with Alt anywhere in the window; the filter
    // offers them to the label before the focused widget sees them.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

RoundLabel::~RoundLabel() = default;

void RoundLabel::finishLoadingAll(QWidget *form)
{
    if (form == nullptr)
        return;
    const auto labels = form->findChildren<RoundLabel *>();
    for (RoundLabel *label : labels) {
        if (label->isLoading())
            label->finishLoading();
    }
}

void RoundLabel::finishLoading()
{
    loading_ = false;
    fitToText();
}

void RoundLabel::renderText(QPainter *painter, Box &box, TextFlags flags) const
{
    QString text = text_;
    if (flags.testFlag(TextFlag::MeasureOnly) && (text.isEmpty() || (showMnemonic_ && text == QStringLiteral("&"))))
        text += u' ';
    if (!showMnemonic_)
        flags |= TextFlag::NoMnemonics;

    const QFont font = this->font();
    if (isEnabled()) {
        if (painter)
            painter->setPen(palette().color(QPalette::Active, foregroundRole()));
        drawText(painter, font, text, box, flags);
    } else {
        // Embossed: a light copy one pixel right and down, and a dark copy
        // at the text's place over it.
        box.translate(1, 1);
        if (painter)
            painter->setPen(palette().color(QPalette::Active, QPalette::Light));
        drawText(painter, font, text, box, flags);
        box.translate(-1, -1);
        if (painter)
            painter->setPen(palette().color(QPalette::Active, QPalette::Dark));
        drawText(painter, font, text, box, flags);
    }
}

void RoundLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Box box{0, 0, width(), height()};
    const int h = box.height();

    // The bar: black one-pixel outline, filled solid in its colour, or
    // hatched with the parent showing between the lines when transparent.
    // At 1x row by row, pixel for pixel as designed; on a denser screen
    // from the true curves at the device's resolution.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QBrush fill(color(), transparent_ ? Qt::DiagCrossPattern : Qt::SolidPattern);
    if (painter.device() != nullptr && painter.device()->devicePixelRatio() != 1.0)
        drawSmoothRoundRect(painter, box, fill);
    else
        drawRoundRect(painter, box, fill);

    painter.setBrush(Qt::NoBrush);
    TextFlags flags = TextFlag::ExpandTabs;
    flags.setFlag(TextFlag::WordWrap, wordWrap_);
    if (alignment_ & Qt::AlignRight)
        flags |= TextFlag::AlignRight;
    else if (alignment_ & Qt::AlignHCenter)
        flags |= TextFlag::AlignHCenter;

    // The text's box is inset by half the height at both ends; measured
    // first, it is moved down by the vertical alignment.
    box.right -= h / 2;
    const int textRight = box.right;
    box.left += h / 2;
    renderText(&painter, box, flags | TextFlag::MeasureOnly);
    if (alignment_ & Qt::AlignBottom)
        box.translate(0, height() - box.bottom);
    else if (alignment_ & Qt::AlignVCenter)
        box.translate(0, (height() - box.bottom) / 2);
    box.right = textRight;
    renderText(&painter, box, flags);
}

void RoundLabel::fitToText()
{
    if (loading_ || !autoSize_)
        return;
    Box box{0, 0, width(), height()};
    box.right -= height() / 2;
    box.left += height() / 2;
    // Measured with the font's metrics alone: no paint device is needed.
    TextFlags flags = TextFlag::ExpandTabs | TextFlag::MeasureOnly;
    flags.setFlag(TextFlag::WordWrap, wordWrap_);
    renderText(nullptr, box, flags);
    const int newHeight = box.bottom;
    const int newWidth = box.right + box.height() / 2;
    int newLeft = x();
    if (alignment_ & Qt::AlignRight)
        newLeft = x() + width() - newWidth;
    setGeometry(newLeft, y(), newWidth, newHeight);
}

bool RoundLabel::handleMnemonic(QChar ch)
{
    QWidget *target = buddy_.data();
    if (target == nullptr || !isEnabled() || !showMnemonic_)
        return false;
    const qsizetype amp = text_.indexOf(u'&');
    if (amp < 0 || amp == text_.size() - 1)
        return false;
    const QLocale locale;
    if (locale.toUpper(QString(text_.at(amp + 1))) != locale.toUpper(QString(ch)))
        return false;
    // Only a widget that is shown and enabled up to its window can take
    // the focus; otherwise the key goes on to other widgets.
    const bool shown = target->isWindow() ? target->isVisible() : target->isVisibleTo(target->window()) && target->window()->isVisible();
    if (!shown || !target->isEnabled())
        return false;
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void RoundLabel::setText(const QString &text)
{
    if (!setIfChanged(text_, text))
        return;
    update();
    fitToText();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    emit textChanged(text_);
}

void RoundLabel::setAlignment(Qt::Alignment alignment)
{
    // One place across and one down; HCenter and VCenter win over the
    // other flag of their direction, as Qt::AlignCenter holds both.
    Qt::Alignment kept = alignment & Qt::AlignHCenter ? Qt::AlignHCenter
        : alignment & Qt::AlignRight                  ? Qt::AlignRight
                                                      : Qt::AlignLeft;
    kept |= alignment & Qt::AlignVCenter ? Qt::AlignVCenter
        : alignment & Qt::AlignBottom    ? Qt::AlignBottom
                                         : Qt::AlignTop;
    if (setIfChanged(alignment_, kept))
        update();
}

void RoundLabel::setAutoSize(bool autoSize)
{
    if (setIfChanged(autoSize_, autoSize))
        fitToText();
}

void RoundLabel::setWordWrap(bool wordWrap)
{
    if (!setIfChanged(wordWrap_, wordWrap))
        return;
    fitToText();
    update();
}

void RoundLabel::setBuddy(QWidget *buddy)
{
    // Not owned: QPointer empties itself when the buddy is deleted.
    buddy_ = buddy;
}

void RoundLabel::setShowMnemonic(bool showMnemonic)
{
    if (setIfChanged(showMnemonic_, showMnemonic))
        update();
}

void RoundLabel::setTransparent(bool transparent)
{
    if (setIfChanged(transparent_, transparent))
        update();
}

QColor RoundLabel::color() const
{
    return color_.isValid() ? color_ : palette().color(QPalette::Active, QPalette::Window);
}

void RoundLabel::setColor(const QColor &color)
{
    if (setIfChanged(color_, color))
        update();
}

void RoundLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Also when the font comes from the parent.
    if (event->type() == QEvent::FontChange) {
        update();
        fitToText();
    }
}

bool RoundLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if ((mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier))
            && static_cast<QWidget *>(watched)->window() == window()) {
            const QChar ch = typedChar(key);
            if (!ch.isNull() && handleMnemonic(ch)) {
                key->accept();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
