// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>

namespace quendrel {
namespace {

// The messages of the stamp handling's exceptions (stamp::kDateEncodeError,
// stamp::kTimeEncodeError), named here so that the translation tools see them.
[[maybe_unused]] constexpr const char* kStampMessages[] = {
    QT_TRANSLATE_NOOP("ErrorBox", "Invalid argument to date encode"),
    QT_TRANSLATE_NOOP("ErrorBox", "Invalid argument to time encode"),
};

}  // namespace

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), errorBoxText(message),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void queueErrorBox(QWidget* parent, const QString& message)
{
    QMetaObject::invokeMethod(
        qApp, [owner = QPointer<QWidget>(parent), message] { showErrorBox(owner, message); },
        Qt::QueuedConnection);
}

QString currentExceptionMessage()
{
    try {
        throw;
    } catch (const std::exception& e) {
        // A message the translation knows comes in the user's language.
        const QString translated = QCoreApplication::translate("ErrorBox", e.what());
        if (translated != QString::fromUtf8(e.what()))
            return translated;
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QCoreApplication::translate("ErrorBox", "Unknown error");
    }
}

}  // namespace quendrel
