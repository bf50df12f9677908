// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphicControl.h"

#include <QEvent>
#include <QMetaObject>

TGraphicControl::TGraphicControl(QWidget *parent)
    : QWidget(parent)
{
    if (parent != nullptr) {
        // Built into a form: its properties follow.  Should the form never
        // end the loading state itself, end it once events run again.
        m_loading = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_loading)
                    Loaded();
            },
            Qt::QueuedConnection);
    }
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Loaded()
{
    m_loading = false;
}

void TGraphicControl::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    TextChanged();
}

void TGraphicControl::SetOpaque(bool opaque)
{
    // Kept as a flag of our own.  Qt's WA_OpaquePaintEvent would promise
    // that the control paints every pixel of its rectangle, but the bar
    // leaves its corners to the parent: Qt keeps painting the parent
    // beneath so the corners show the parent's background.
    m_opaque = opaque;
}

void TGraphicControl::TextChanged()
{
}

void TGraphicControl::FontChanged()
{
    update();
}

void TGraphicControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FontChanged();
}
