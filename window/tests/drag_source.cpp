// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A test tool for the X11 end-to-end test: a small window at a fixed place
// that starts dragging the file named on its command line as soon as the
// mouse is pressed on it, as a file manager would.
// Usage: drag_source FILE
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QUrl file) : file_(std::move(file))
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setFixedSize(80, 80);
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setUrls({file_});
        drag->setMimeData(mime);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::LinkAction);
        std::printf("dropped %d\n", static_cast<int>(done));
        std::fflush(stdout);
    }

private:
    QUrl file_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drag_source FILE\n");
        return 2;
    }
    DragSource source(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    source.setWindowTitle(QStringLiteral("drag source"));
    source.move(700, 500);
    source.show();
    return QApplication::exec();
}
