// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>

namespace quendrel {

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void showErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), errorBoxText(message),
                    QMessageBox::Ok);
    box.exec();
}

void queueErrorBox(const QString& message)
{
    QMetaObject::invokeMethod(
        qApp, [message] { showErrorBox(message); }, Qt::QueuedConnection);
}

QString currentExceptionMessage()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

}  // namespace quendrel
