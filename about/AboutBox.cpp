// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutBox.h"

#include "ui_AboutBox.h"

#include "FormFont.h"
#include "Placement.h"
#include "TextRender.h"
#include "pictures.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QUrl>

TWebLinkLabel::TWebLinkLabel(QWidget* parent) : QLabel(parent) {}

void TWebLinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QLabel::mousePressEvent(event);
}

void TWebLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = event->button() == Qt::LeftButton && pressed_
                       && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void TWebLinkLabel::keyPressEvent(QKeyEvent* event)
{
    // Space follows the link; Enter is left to the dialog, whose default
    // button closes it.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TWebLinkLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AboutBox>())
{
    ui_->setupUi(this);

    // A dialog frame: caption bar with the close box only, fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(quendrel::formFont());

    // The version comes from the build (the project's version), in one place.
    ui_->version->setText(QStringLiteral("Version " QUENDREL_VERSION));

    const QString address = QString::fromLatin1(kQuendrelWebAddress);
    ui_->webLink->setText(address);
    ui_->webLink->setAccessibleName(tr("Quendrel web site"));
    ui_->webLink->setAccessibleDescription(tr("Opens %1 in the web browser").arg(address));
    connect(ui_->webLink, &TWebLinkLabel::clicked, this, &AboutBox::openWebSite);

    // The text labels fit themselves to their text in the form font; the web
    // address keeps its width and grows downwards when it wraps.
    for (QLabel* label : {ui_->productName, ui_->version, ui_->copyright})
        label->adjustSize();
    ui_->webLink->resize(ui_->webLink->width(), ui_->webLink->heightForWidth(ui_->webLink->width()));

    showPictures();
}

void AboutBox::showPictures()
{
    // Both pictures are stretched over their labels, which scale them to the
    // screen's pixels: from the version with enough pixels for the screen's
    // density, so they are never blown up from 32 pixels on a dense screen.
    const qreal ratio = devicePixelRatioF();
    if (ratio == picturesRatio_)
        return;
    picturesRatio_ = ratio;
    const struct {
        QLabel* label;
        const char* picture;
    } pictures[] = {{ui_->programIcon, quendrel::kProgramIcon}, {ui_->starPicture, quendrel::kAboutPicture}};
    for (const auto& [label, picture] : pictures)
        label->setPixmap(QPixmap::fromImage(quendrel::loadPicture(quendrel::pictureVersionFor(picture, ratio))));
}

AboutBox::~AboutBox() = default;

void AboutBox::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // Centre the whole window, frame included, on the screen; never place
        // it above or left of the screen's corner. Creating the native window
        // first lets the frame's size be known where the platform tells it.
        create();
        // The screen it opens on may be denser than the one it was built for.
        showPictures();
        const QWidget* anchor = parentWidget() ? parentWidget()->window() : this;
        quendrel::centreOnScreen(*this, anchor->screen(), frameGeometry().size());
    }
    QDialog::setVisible(visible);
}

void AboutBox::openWebSite()
{
    QDesktopServices::openUrl(QUrl(ui_->webLink->text()));
}
