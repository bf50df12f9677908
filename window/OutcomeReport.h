// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the last click on "&Get it!" ended, for whoever misses the flash, the
// beep and the notice: a screen reader hears it, and the reason of a failure
// stays where a desktop user finds it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The outcome is the accessible description of "&Get it!". A screen reader
// hears it as it comes: Qt 6.8 and later announce it (a failure at once, a
// success when the reader is done); before 6.8, where Qt cannot announce,
// it becomes the description of the control that has the keyboard focus
// (an edit box: "&Get it!" takes none), which screen readers speak as it
// changes. A failure's text also stays the tooltip of "&Get it!". All of it
// stays until the next outcome, or until forget() (another file is open).
class OutcomeReport : public QObject {
    Q_OBJECT

public:
    // `button` is "&Get it!", `window` the window whose focused control
    // carries the outcome before Qt 6.8.
    OutcomeReport(QWidget* button, QWidget* window);

    // Tells the outcome in `text`: a write that failed when `failed`.
    void tell(const QString& text, bool failed);
    // Takes back the last outcome, its tooltip and descriptions.
    void forget();
    // The text of the last failure, as its tooltip shows it; empty after a
    // write and after forget().
    QString failure() const { return failure_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes `text` the description of `widget`, told to assistive technology
    // once even when it is the description it had.
    static void describe(QWidget* widget, const QString& text);

    QWidget* button_;
    QWidget* window_;
    // The control that carries the last outcome as well, before Qt 6.8.
    QPointer<QWidget> focused_;
    QString failure_;
};
