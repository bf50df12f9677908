// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A main window on the offscreen platform, with files in a temporary folder,
// its beeps and lines for standard error caught, and a watch that answers
// every error box.
#pragma once

#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QRect>
#include <QSignalSpy>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MainWindow.h"

// Texts in a failure message as text, not as a row of UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

struct SeenBox {
    QString title;
    // As the user reads it: without the zero-width spaces that let a long
    // name wrap.
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    // The widget the box belongs to, and where it showed.
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    QRect frame;
    QRect screen;  // the free area of its screen
};

// Closes every modal message box as soon as it is up and keeps what it showed.
class ErrorBoxWatch {
public:
    ErrorBoxWatch();
    std::vector<SeenBox> boxes;
    // Lets queued work run (an error box included) until nothing modal is open.
    void settle();

private:
    QTimer poll_;
};

// The tooltip the path shows when the pointer rests on it: the tooltip's
// label, or null when none showed.
QLabel* pathToolTip(QLabel* pathLabel);
// The same for any widget.
QLabel* shownToolTip(QWidget* widget);
// What a label shows, as text: a rich text's characters, its lines joined.
QString shownText(const QLabel* label);

struct LocalTime {
    int year, month, day, hour, minute, second;
};

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window with the given first argument and shows it.
    MainWindow& start(std::optional<std::string> firstArgument = std::nullopt);
    // Creates the window without showing it, its beeps and lines caught from
    // then on.
    MainWindow& make(std::optional<std::string> firstArgument = std::nullopt);
    // The window's beeps, and its lines for standard error, since it was
    // made (or since the spy was cleared).
    int beeps() const { return beepSpy_ ? static_cast<int>(beepSpy_->count()) : 0; }
    std::vector<std::string> failureLines() const;

    std::string pathIn(const std::string& name) const;
    // Creates a file with the given contents and last-write time (local time).
    std::string makeFile(const std::string& name, LocalTime stamp = {2026, 12, 16, 14, 30, 20},
                         const std::string& contents = "contents\n");
    static std::time_t localSeconds(LocalTime stamp);
    static std::time_t mtimeOf(const std::string& path);
    static std::string contentsOf(const std::string& path);
    // Whether the file is open for stamping: a second writer is refused now.
    static bool isHeld(const std::string& path);
    // The descriptor through which this process holds a file of the test's
    // folder open, as another program sees it in /proc; -1 when it holds none.
    int heldDescriptor() const;
    // The inode of the one file that the window has open for stamping, as
    // its guard in the test's own runtime folder names it; 0 for none.
    ino_t guardedInode() const;

    void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
    // Drags the URLs onto the window and drops them; gives whether the window
    // took the drag when it entered.
    bool drop(const QList<QUrl>& urls, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction);
    static QUrl fileUrl(const std::string& pathBytes);

    std::string expectedStarDate(LocalTime stamp) const;

    QTemporaryDir dir_;
    // The runtime folder that the test's window keeps its guards in, and the
    // caller's, to be put back.
    std::string runtime_;
    std::optional<QByteArray> savedRuntime_;
    std::unique_ptr<MainWindow> window_;
    ErrorBoxWatch watch_;
    std::unique_ptr<QSignalSpy> beepSpy_;
    std::unique_ptr<QSignalSpy> lineSpy_;
};
