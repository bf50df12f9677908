// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The second baseline of the launch benchmark: the least a Qt Widgets program
// does to put a window with text on the screen. One black frameless top-level
// window of the main window's size showing one line of white text in the
// default font. Unlike the empty window it looks up and loads a font, as any
// program that shows text must.
#include <QApplication>
#include <QLabel>
#include <QPalette>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("No opened File"));
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setContentsMargins(40, 40, 0, 0);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(396, 182);
    window.show();
    return app.exec();
}
