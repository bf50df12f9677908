// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: a borderless black window with lime bars that shows the
// last-write time of one file and lets the user change it.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CurrentFile.h"
#include "PathWatch.h"

namespace Ui {
class MainWindow;
}

class OutcomeReport;
class QDialog;
class QMimeData;
class QTimer;

class MainWindow : public QWidget, private stamp::StampView {
    Q_OBJECT

public:
    // `firstArgument` is the program's first command-line argument, exactly
    // as given, or nothing when it was started without one.
    explicit MainWindow(std::optional<std::string> firstArgument = std::nullopt, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The dialog that "&Info" shows; it stays owned by its creator.
    void setAboutBox(QDialog* aboutBox);
    // Or the maker of that dialog, called on the first "&Info" only: every
    // later "&Info" shows the dialog it made. The dialog stays owned by the
    // maker's side.
    void setAboutBox(std::function<QDialog*()> makeAboutBox);

signals:
    // A click on "&Get it!" (or Enter) wrote nothing: the warning beep is due.
    // The program connects it to the desktop's beep.
    void beepRequested();
    // Why a file could not be opened or stamped, in the one line that
    // command-line tools would print ("quendrel: cannot open 'PATH': REASON").
    // The program connects it to standard error.
    void failureReported(const QString& line);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // "&Get it!", Return in an editable box: writes the typed date and time
    // to the file, flashes on success, says why not on failure.
    void applyStamp();
    // Ends the flash of "&Get it!".
    void endFlash();
    void openAboutBox();
    // Ctrl+O: the desktop's file dialog; the chosen file opens as a dropped
    // one does.
    void chooseFile();
    // Gives the elbow picture the screen's density.
    void showElbow();
    // Shows what became of the file and its path since the window last
    // looked: a time set by another program, another file at the path (taken
    // up as a drop of the path would be), or a path that names nothing.
    // Looks after news from the path's watch and when the window becomes
    // active again.
    void followFile();

private:
    // Opens the file named on the command line once the window is first shown.
    void openFirstFile();
    // Lets go of the file as the window closes.
    void releaseFile();
    // The bar on the left moves the window: a press marks the grabbed point,
    // a move with the left button held carries the window after it.
    void grabDragBar(Qt::MouseButton button, QPoint position);
    void dragBarMoved(Qt::MouseButtons buttons, QPoint position);
    void openDroppedFile(const QMimeData* mime);

    void showPath(const std::string& path) override;
    void showStamp(const std::string& dateText, const std::string& timeText) override;
    void showEditable(const std::string& dateText, const std::string& timeText) override;
    void showStarDate(const std::string& starDateText) override;
    void showNoStamp() override;
    // The path line: `form` with the path in place of %1, the path's middle
    // left out when the whole would not fit.
    void showPathLine(const QString& form);
    // Whether the user has typed in the edit row since it was last filled.
    bool editRowTyped() const;
    // Whether the edit row is kept as it is rather than filled: what the
    // user typed stays when the window follows a change to the file.
    bool keepsEditRow() const;

    void loadFile(const std::string& path);
    // The line on standard error for an apply that did not write.
    std::string failureLine(stamp::ApplyOutcome outcome, const std::string& joinedText) const;
    // What a write that failed says of itself: the reason, in words.
    QString failureText(stamp::ApplyOutcome outcome) const;
    // Opens a file the user chose (dropped it, or picked it in the dialog):
    // nothing of the last file's outcome stays.
    void openFile(const std::string& path);
    void forgetOutcome();
    void showFirstTexts();
    // Sets the form's captions, buttons and first texts in the user's language.
    void translateForm();
    // Gives the edit boxes their accessible names.
    void nameBoxes();
    void setStarDateText(const QString& text);

    // The controls as the form places them; tests find them by their object
    // names (the names the form gives them).
    std::unique_ptr<Ui::MainWindow> ui_;
    struct FirstTexts {
        QString originalDate, originalTime, newDate, newTime, starDate;
    } firstTexts_;
    // The flash timer of "&Get it!": 150 ms, stopped except during a flash.
    QTimer* flashTimer_ = nullptr;
    // Ends the notice on "&Get it!" that a write failed, after a second.
    QTimer* failureNoticeTimer_ = nullptr;
    // How the last "&Get it!" ended, for a screen reader and in a tooltip.
    OutcomeReport* outcomeReport_ = nullptr;
    std::optional<std::string> firstArgument_;
    stamp::CurrentFile currentFile_;
    // The whole path of the last load, as the path's tooltip shows it.
    QString shownPath_;
    // Tells of changes at the path of the current file; a short timer
    // gathers a burst of them (an editor's save), and an activation of the
    // window, into one look.
    stamp::PathWatch pathWatch_;
    QTimer* followTimer_ = nullptr;
    // Set while the window follows a change to the file (followFile).
    bool followingFile_ = false;
    // Where the drag bar was grabbed, in the bar's coordinates.
    QPoint dragOrigin_;
    QPointer<QDialog> aboutBox_;
    std::function<QDialog*()> makeAboutBox_;
    bool shown_ = false;
    qreal elbowRatio_ = 0;
};

namespace quendrel {

// The application-wide settings of the program: its name "quendrel" (also
// the error box's title), its desktop entry and the program icon, which every
// window of the program shows (it is read once, here).
void setUpApplication();

}  // namespace quendrel
