// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutcomeReport.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include "PlainText.h"

OutcomeReport::OutcomeReport(QWidget* button, QWidget* window) : QObject(button), button_(button), window_(window)
{
    button_->installEventFilter(this);
}

void OutcomeReport::describe(QWidget* widget, const QString& text)
{
    // Through an empty description, which screen readers do not speak: the
    // text is a change, and told, even where it was the description before
    // (the same failure twice) and whether or not Qt tells of a description
    // set again unchanged.
    widget->setAccessibleDescription(QString());
    widget->setAccessibleDescription(text);
}

void OutcomeReport::tell(const QString& text, bool failed)
{
    failure_ = failed ? text : QString();
    describe(button_, text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(button_, text);
    announcement.setPoliteness(failed ? QAccessible::AnnouncementPoliteness::Assertive
                                      : QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    // A screen reader speaks the description of the focused control as it
    // changes, not that of "&Get it!", which never has the focus. The focus
    // stays where it was when the window is not active: its control then
    // carries the outcome for when the user comes back.
    QWidget* focused = window_->focusWidget();
    if (focused_ != nullptr && focused_ != focused)
        focused_->setAccessibleDescription(QString());
    focused_ = focused != button_ ? focused : nullptr;
    if (focused_ != nullptr)
        describe(focused_, text);
#endif
}

void OutcomeReport::forget()
{
    failure_.clear();
    button_->setAccessibleDescription(QString());
    if (focused_ != nullptr)
        focused_->setAccessibleDescription(QString());
    focused_ = nullptr;
}

bool OutcomeReport::eventFilter(QObject* watched, QEvent* event)
{
    // The failure as the tooltip of "&Get it!", shown as it stands (a typed
    // text in it is never taken for markup) and wrapped within the screen.
    if (watched == button_ && event->type() == QEvent::ToolTip && !failure_.isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(),
                           quendrel::plainToolTip(failure_, button_->screen()->availableGeometry()), button_);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
