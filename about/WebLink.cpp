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

// Assistive technology reads a link as a static text, like the other texts
// of a dialog, not as a button.
QAccessibleInterface* accessibleWebLink(const QString&, QObject* object)
{
    auto* link = qobject_cast<WebLink*>(object);
    return link != nullptr ? new QAccessibleWidget(link, QAccessible::StaticText) : nullptr;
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
    return {qCeil(size.width()), qCeil(size.height())};
}

void WebLink::keyPressEvent(QKeyEvent* event)
{
    // A plain Space presses the link (it is clicked when Space is let go).
    // The other keys are the dialog's, the arrows too: a button would move
    // the focus with them, the texts of the dialog do not.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        QAbstractButton::keyPressEvent(event);
    else
        QWidget::keyPressEvent(event);
}

void WebLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The lines from the top, in the link's colour.
    QTextDocument document;
    layOut(document, font(), text());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    document.documentLayout()->draw(&painter, context);

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
