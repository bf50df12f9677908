// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The about box: product line, version, copyright line and Quendrel's web
// address, which opens in the desktop's default browser when clicked.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBox;
}

// Quendrel's web address: shown by the about box and opened from it.
inline constexpr char kQuendrelWebAddress[] = "https://quendrel.example/";

// The modal "Info" dialog. The main window creates it once and calls exec()
// on each "&Info"; closing only hides it, so every exec() shows the same box,
// centred on the screen.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);
    ~AboutBox() override;

    // Centres the dialog on its screen each time it is shown.
    void setVisible(bool visible) override;

private slots:
    // Opens the web address with the desktop's default handler. A failure is
    // ignored; the dialog stays open either way.
    void openWebSite();

private:
    // Gives both pictures the version for the dialog's device pixel ratio.
    void showPictures();

    // The controls as the form places them; tests find them by their object
    // names (the names the form gives them).
    std::unique_ptr<Ui::AboutBox> ui_;
    qreal picturesRatio_ = 0;
};
