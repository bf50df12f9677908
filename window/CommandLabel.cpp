// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include "TextRender.h"

namespace {

class CommandLabelAccessible : public QAccessibleWidget {
public:
    explicit CommandLabelAccessible(TCommandLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    // The click comes once the event loop is back: the caller, a screen
    // reader waiting for its answer, is not kept waiting for as long as
    // the click's work takes (such as a dialog that "&Info" opens).
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            QMetaObject::invokeMethod(static_cast<TCommandLabel*>(widget()), &TCommandLabel::click,
                                      Qt::QueuedConnection);
    }
};

QAccessibleInterface* accessibleCommandLabel(const QString& className, QObject* object)
{
    if (className == QLatin1String("TCommandLabel") && object != nullptr && object->isWidgetType())
        return new CommandLabelAccessible(static_cast<TCommandLabel*>(object));
    return nullptr;
}

}  // namespace

TCommandLabel::TCommandLabel(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleCommandLabel);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void TCommandLabel::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    // The accessible name follows the caption unless it was set to another text.
    const bool nameFollows = accessibleName().isEmpty() || accessibleName() == plainCaption();
    caption_ = caption;
    if (nameFollows)
        setAccessibleName(plainCaption());
    update();
}

void TCommandLabel::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TCommandLabel::setNotice(const QString& notice)
{
    if (notice == notice_)
        return;
    notice_ = notice;
    update();
}

QString TCommandLabel::plainCaption() const
{
    return TextRender::plainCaption(caption_).text;
}

void TCommandLabel::paintEvent(QPaintEvent*)
{
    using namespace TextRender;
    QPainter painter(this);
    const QString& text = notice_.isEmpty() ? caption_ : notice_;
    if (notice_.isEmpty()) {
        painter.fillRect(rect(), color_);
        painter.setPen(palette().color(QPalette::WindowText));
    } else {
        painter.fillRect(rect(), Qt::black);
        painter.setPen(color_);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // Centred across the width; vertically the text's top lies at half the
    // spare height, rounded down.
    Box box{0, 0, width(), height()};
    drawText(&painter, font(), text, box, TextFlag::AlignHCenter | TextFlag::MeasureOnly);
    box.translate(0, (height() - box.bottom) / 2);
    box.right = width();
    drawText(&painter, font(), text, box, TextFlag::AlignHCenter | TextFlag::SubpixelPosition);
}

void TCommandLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        leftPressed_ = true;
    event->accept();
}

void TCommandLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const bool wasPressed = leftPressed_;
    leftPressed_ = false;
    event->accept();
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}
