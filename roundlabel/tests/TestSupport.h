// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <functional>
#include <memory>

#include "FormFont.h"
#include "RoundLabel.h"

namespace testsupport {

inline const QColor kParent(255, 255, 255);  // the host's background
inline const QColor kBar(0, 255, 0);         // the bar's colour
inline const QColor kText(0, 0, 255);        // the caption's colour
inline const QColor kHighlight(255, 0, 0);   // a disabled caption's highlight copy
inline const QColor kShadow(255, 0, 255);    // a disabled caption's shadow copy

// A plain parent window with a white background, in the form font, and a
// round label on it whose loading state has ended.
struct Host
{
    std::unique_ptr<QWidget> window;
    RoundLabel *label = nullptr;

    explicit Host(QSize size = QSize(200, 60))
        : window(std::make_unique<QWidget>())
    {
        window->resize(size);
        window->setFont(quendrel::formFont());
        QPalette pal = window->palette();
        pal.setColor(QPalette::Window, kParent);
        pal.setColor(QPalette::WindowText, kText);
        pal.setColor(QPalette::Light, kHighlight);
        pal.setColor(QPalette::Dark, kShadow);
        window->setPalette(pal);
        window->setAutoFillBackground(true);
        label = new RoundLabel(window.get());
        label->finishLoading();
    }
};

// The label alone, drawn over a white image of its size.
inline QImage renderLabel(QWidget *label)
{
    QImage image(label->size(), QImage::Format_RGB32);
    image.fill(kParent);
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

inline bool isColour(const QImage &image, int x, int y, const QColor &colour)
{
    return image.pixelColor(x, y).rgb() == colour.rgb();
}

// Counts the pixels of `colour` in `image` within [x0, x1) x [y0, y1).
inline int countColour(const QImage &image, const QColor &colour, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (isColour(image, x, y, colour))
                ++n;
    return n;
}

} // namespace testsupport
