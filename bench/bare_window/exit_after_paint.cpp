// Loaded with LD_PRELOAD into a Qt Widgets program, so the program under
// measurement needs no option of its own: when the QApplication is built this
// library watches every event; the first paint event of a visible widget
// queues QCoreApplication::quit(). The rest of that paint pass and the flush
// to the screen come first, then the program leaves its event loop and ends
// as it would on a normal close.
//
// If BENCH_PAINT_MARK names a file, the first paint writes the class and the
// title of the painted window there, so the caller can tell a run that
// painted from one that ended some other way.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMetaObject>
#include <QWidget>

namespace {

class ExitAfterPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (done_ || event->type() != QEvent::Paint)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isVisible())
            return false;
        done_ = true;
        const QByteArray mark = qgetenv("BENCH_PAINT_MARK");
        if (!mark.isEmpty()) {
            QFile file(QString::fromLocal8Bit(mark));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                QWidget* window = widget->window();
                file.write(window->metaObject()->className());
                file.write(" ");
                file.write(window->windowTitle().toUtf8());
                file.write("\n");
            }
        }
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
        return false;
    }

private:
    bool done_ = false;
};

void installExitAfterPaint()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new ExitAfterPaint(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installExitAfterPaint)
