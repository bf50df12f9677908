#include "CommandLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

class CommandLabelAccessible : public QAccessibleWidget {
public:
    explicit CommandLabelAccessible(TCommandLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            static_cast<TCommandLabel*>(widget())->click();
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

QString TCommandLabel::plainCaption() const
{
    // "&&" stands for one ampersand; a single "&" only marks the next letter.
    QString text;
    for (qsizetype i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == QLatin1Char('&') && i + 1 < caption_.size())
            ++i;
        text += caption_[i];
    }
    return text;
}

void TCommandLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // One line of text, centred across the width; vertically its top lies at
    // half the spare height, rounded down.
    const QFontMetrics metrics(font());
    const int lineHeight = metrics.height();
    const QRect line(0, (height() - lineHeight) / 2, width(), lineHeight);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine, caption_);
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
