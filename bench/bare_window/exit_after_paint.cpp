// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into a Qt Widgets program, so the program under
// measurement needs no option of its own: when the QApplication is built this
// library watches every event.
//
// - The map: the first expose event of a window that the platform reports as
//   exposed (on X11 the server has mapped the window and asks for its content).
// - The first paint: the first paint event of a visible widget queues a call
//   that runs once that paint pass and its flush to the screen are done.
// That call ends the program: at once, or BENCH_LINGER_MS milliseconds later
// (so that the peak memory includes what the program does right after it has
// shown itself). The program leaves its event loop and ends as it would on a
// normal close.
//
// If BENCH_PAINT_MARK names a file, it receives three lines: the class and the
// title of the painted window (so the caller can tell a run that painted from
// one that ended some other way), then "map SECONDS" and "paint SECONDS", the
// wall-clock times (CLOCK_REALTIME, as bash's EPOCHREALTIME) of both events.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMetaObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <ctime>

namespace {

QByteArray now()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return QByteArray::number(double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9, 'f', 6);
}

class ExitAfterPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && mapped_.isEmpty()) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window != nullptr && window->isExposed())
                mapped_ = now();
            return false;
        }
        if (painted_ || event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isVisible())
            return false;
        painted_ = true;
        QWidget* window = widget->window();
        const QByteArray what = QByteArray(window->metaObject()->className()) + " "
                                + window->windowTitle().toUtf8();
        QMetaObject::invokeMethod(
            this, [this, what] { finished(what); }, Qt::QueuedConnection);
        return false;
    }

private:
    void finished(const QByteArray& what)
    {
        const QByteArray paintDone = now();
        const QByteArray mark = qgetenv("BENCH_PAINT_MARK");
        if (!mark.isEmpty()) {
            QFile file(QString::fromLocal8Bit(mark));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                file.write(what + "\n");
                file.write("map " + (mapped_.isEmpty() ? paintDone : mapped_) + "\n");
                file.write("paint " + paintDone + "\n");
            }
        }
        const int linger = qEnvironmentVariableIntValue("BENCH_LINGER_MS");
        QTimer::singleShot(linger, QCoreApplication::instance(), &QCoreApplication::quit);
    }

    bool painted_ = false;
    QByteArray mapped_;
};

void installExitAfterPaint()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new ExitAfterPaint(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installExitAfterPaint)
