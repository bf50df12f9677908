// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebLink.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QTextDocument>
#include <QTextOption>
#include <QtMath>

namespace {

// Lays `text` out in `font` as Qt's text widgets lay theirs out, with a
// QTextDocument: from the left, on one line, with no margin round it and at
// the font's own (fractional) line spacing.
void layOut(QTextDocument& document, const QFont& font, const QString& text)
{
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setAlignment(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
}

// Room between the frame of the focus and the text, so that the frame runs
// round the text, clear of its descenders and last character.
constexpr int kFrameMargin = 2;

// Assistive technology reads a link as a link, whose action opens it (a
// press), besides taking the focus.
class WebLinkAccessible : public QAccessibleWidget {
public:
    explicit WebLinkAccessible(WebLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            static_cast<WebLink*>(widget())->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface* accessibleWebLink(const QString&, QObject* object)
{
    auto* link = qobject_cast<WebLink*>(object);
    return link != nullptr ? new WebLinkAccessible(link) : nullptr;
}

}  // namespace

WebLink::WebLink(QWidget* parent) : QAbstractButton(parent)
{
    // The factory is installed once, with the first link.
    static const bool readAsText = (QAccessible::installFactory(accessibleWebLink), true);
    Q_UNUSED(readAsText)
    // The colours of a text on its parent, not those of a button.
    setForegroundRole(QPalette::WindowText);
    setBackgroundRole(QPalette::Window);
    setContentsMargins(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin);
}

void WebLink::setUrl(const QUrl& url)
{
    url_ = url;
    setText(url.toString());
    // setText() takes the letter after an "&" as a shortcut; an address has none.
    setShortcut(QKeySequence());
    const QSize needed = sizeHint();
    resize(qMax(width(), needed.width()), needed.height());
}

QSize WebLink::sizeHint() const
{
    QTextDocument document;
    layOut(document, font(), text());
    const QSizeF size = document.size();
    const QMargins margins = contentsMargins();
    return {qCeil(size.width()) + margins.left() + margins.right(),
            qCeil(size.height()) + margins.top() + margins.bottom()};
}

void WebLink::keyPressEvent(QKeyEvent* event)
{
    // A plain Space presses the link (it is clicked when Space is let go),
    // Enter opens it at once, as it does a link in a browser, rather than
    // close the dialog. The other keys are the dialog's, the arrows too: a
    // button would move the focus with them, the texts of the dialog do not.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        QAbstractButton::keyPressEvent(event);
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        click();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void WebLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The line within the margins, in the link's colour.
    QTextDocument document;
    layOut(document, font(), text());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    painter.save();
    painter.translate(contentsRect().topLeft());
    document.documentLayout()->draw(&painter, context);
    painter.restore();

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
