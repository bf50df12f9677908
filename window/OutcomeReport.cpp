// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutcomeReport.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include "PlainText.h"

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// The notification's name: what the screen reader reads.
const char kNotificationName[] = "outcomeNotification";

// Assistive technology reads the notification as a notification (by its
// name), which a screen reader speaks as it appears.
QAccessibleInterface* accessibleNotification(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || widget->objectName() != QLatin1String(kNotificationName))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Notification);
}
#endif

}  // namespace

OutcomeReport::OutcomeReport(QWidget* button, QWidget* window) : QObject(button), button_(button)
{
    button_->installEventFilter(this);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    static const bool readAsNotification = (QAccessible::installFactory(accessibleNotification), true);
    Q_UNUSED(readAsNotification)
    // Empty and out of the way: it draws nothing, takes no click and no
    // focus. Hidden until the first outcome.
    notification_ = new QWidget(window);
    notification_->setObjectName(QLatin1String(kNotificationName));
    notification_->setGeometry(0, 0, 0, 0);
    notification_->setFocusPolicy(Qt::NoFocus);
    notification_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notification_->hide();
#else
    Q_UNUSED(window)
#endif
}

void OutcomeReport::tell(const QString& text, bool failed)
{
    failure_ = failed ? text : QString();
    button_->setAccessibleDescription(text);
    speak(text, failed);
}

void OutcomeReport::tellNews(const QString& text)
{
    speak(text, false);
}

void OutcomeReport::speak(const QString& text, bool urgent)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(button_, text);
    announcement.setPoliteness(urgent ? QAccessible::AnnouncementPoliteness::Assertive
                                      : QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    Q_UNUSED(urgent)
    // It appears anew for each outcome, the same failure again too.
    notification_->hide();
    notification_->setAccessibleName(text);
    notification_->show();
#endif
}

void OutcomeReport::forget()
{
    failure_.clear();
    button_->setAccessibleDescription(QString());
    if (notification_ != nullptr) {
        notification_->hide();
        notification_->setAccessibleName(QString());
    }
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
