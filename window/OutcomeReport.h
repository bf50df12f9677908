// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the last click on "&Get it!" ended, for whoever misses the flash, the
// beep and the notice: a screen reader hears it, and the reason of a failure
// stays where a desktop user finds it.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The outcome is the accessible description of "&Get it!", and a screen
// reader hears it as it comes. Qt 6.8 and later announce it (a failure at
// once, a success when the reader is done). Before 6.8 Qt cannot announce,
// and tells of a changed description without its text, which screen readers
// then do not speak: the outcome shows as a notification instead, an empty
// control of the window, named by the outcome, that screen readers speak
// each time it appears. A failure's text also stays the tooltip of
// "&Get it!". All of it stays until the next outcome, or until forget()
// (another file is open).
class OutcomeReport : public QObject {
    Q_OBJECT

public:
    // `button` is "&Get it!", `window` the window that holds the
    // notification before Qt 6.8.
    OutcomeReport(QWidget* button, QWidget* window);

    // Tells the outcome in `text`: a write that failed when `failed`.
    void tell(const QString& text, bool failed);
    // Takes back the last outcome, its tooltip, description and notification.
    void forget();
    // Tells a screen reader of news that no outcome and no focus move bring
    // (the shown file is gone), as it tells an outcome, but leaves the
    // description and the tooltip of "&Get it!" as they are.
    void tellNews(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A screen reader hears `text`: announced, or as the notification.
    void speak(const QString& text, bool urgent);

    QWidget* button_;
    // The notification, before Qt 6.8; null from 6.8 on.
    QWidget* notification_ = nullptr;
    QString failure_;
};
