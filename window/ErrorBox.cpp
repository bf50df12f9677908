// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>

#include "PlainText.h"

namespace quendrel {
namespace {

// A long message's width: the screen's, less the box's icon and margins,
// and never more than a line can be read across.
constexpr int kScreenMargin = 100;
constexpr int kWidestText = 900;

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
    // As plain text, whatever a name in it holds, and wrapped within the
    // screen however long the name.
    const QString text = errorBoxText(message);
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), breakable(text),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // The box keeps a message to a narrow column: a message of many lines
    // there (a name of thousands of characters) would be taller than the
    // screen. Such a message takes the screen's width instead.
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (screen != nullptr && label != nullptr) {
        const int wide = qMin(screen->availableGeometry().width() - kScreenMargin, kWidestText);
        if (label->fontMetrics().horizontalAdvance(text) > 2 * wide)
            label->setMinimumWidth(wide);
    }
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
