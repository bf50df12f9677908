// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutBox.h"

#include "ui_AboutBox.h"

#include "FormFont.h"
#include "Placement.h"
#include "pictures.h"

#include <QDesktopServices>
#include <QPixmap>
#include <QUrl>

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AboutBox>())
{
    ui_->setupUi(this);

    // A dialog frame: caption bar with the close box only. Its size is
    // fixed by the form, whose minimum and maximum sizes are the same.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(quendrel::formFont());

    // The form's texts in the user's language (the English ones as the form
    // has them). The version comes from the build (the project's version),
    // in one place.
    //: The about box's title, as the main window's button names it.
    setWindowTitle(tr("Info"));
    ui_->copyright->setText(tr("Copyright © 2026 the Quendrel developers"));
    ui_->version->setText(tr("Version %1").arg(QStringLiteral(QUENDREL_VERSION)));

    // The pictures stand for no text on the dialog: a screen reader names
    // and describes them in the user's language.
    ui_->programIcon->setAccessibleName(tr("Quendrel program icon"));
    ui_->programIcon->setAccessibleDescription(tr("A lime clock face over a black file page"));
    ui_->starPicture->setAccessibleName(tr("Star picture"));
    ui_->starPicture->setAccessibleDescription(tr("A lime star on a black disc"));

    const QString address = QString::fromLatin1(kQuendrelWebAddress);
    ui_->webLink->setAccessibleName(tr("Quendrel web site"));
    ui_->webLink->setAccessibleDescription(tr("Opens %1 in the web browser").arg(address));
    connect(ui_->webLink, &WebLink::clicked, this, &AboutBox::openWebSite);

    // The text labels fit themselves to their text in the form font; the web
    // address, on one line, takes its form width or the width it needs.
    for (QLabel* label : {ui_->productName, ui_->version, ui_->copyright})
        label->adjustSize();
    ui_->webLink->setUrl(QUrl(address));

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
        // Each time it opens the focus is on OK, where Enter closes it: on
        // the link, where it was left or where the focus chain puts it,
        // Enter would open the web site instead.
        ui_->okButton->setFocus();
    }
    QDialog::setVisible(visible);
}

void AboutBox::openWebSite()
{
    QDesktopServices::openUrl(ui_->webLink->url());
}
