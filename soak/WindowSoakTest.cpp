// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Soak of the main window: ten thousand "&Get it!" writes in a row on one file,
// then a thousand drops alternating between two files, each followed by a write,
// all through clicks on the window on Qt's offscreen platform, with the event
// loop run every hundred steps as between a user's clicks. Afterwards the process
// holds the descriptors it held before, its resident memory has not grown beyond
// a small bound, both files' contents are unchanged, each file carries the last
// stamp written to it, and no beep or error box came up on the way.
//
// Runs in UTC, so that a stamp's local time and the file's modification time
// are the same clock.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "FileTestSupport.h"
#include "MainWindow.h"
#include "OffscreenTestEnvironment.h"
#include "StampText.h"
#include "WindowControls.h"

namespace {

// Growth of the resident memory over the run that the test accepts, in KiB; the
// runs measured grew by 0 to 4 KiB.
constexpr long kResidentGrowthBoundKiB = 1024;

using namespace stamp::testsupport;

// A stamp as a UTC time and as the date and time texts that the window shows.
struct Stamp {
    time_t when;
    QString date, time;
};

Stamp stampAt(time_t when) {
    std::tm fields {};
    gmtime_r(&when, &fields);
    char date[40], time[40];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", fields.tm_mday, fields.tm_mon + 1, fields.tm_year + 1900);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", fields.tm_hour, fields.tm_min, fields.tm_sec);
    return Stamp{when, QString::fromLatin1(date), QString::fromLatin1(time)};
}

// The n-th stamp of the run: days and even seconds moving apart from 5 March 2021.
Stamp stampNumber(int n) {
    const time_t base = 1614902400;  // 5 March 2021 00:00:00 UTC
    return stampAt(base + static_cast<time_t>(n % 3000) * 86400 + (static_cast<time_t>(n) * 7919 % 43200) * 2);
}

// What the four boxes show for a stamp, midnight included.
QString boxesFor(const Stamp& s) {
    return s.date + ' ' + s.time;
}

class WindowSoak : public ::testing::Test {
protected:
    void SetUp() override {
        stamp::RegionalSettings settings;
        settings.dateSeparator = '.';
        settings.timeSeparator = ':';
        settings.hourLeadingZero = 1;
        settings.clock = 1;
        stamp::setCurrentSettings(settings);

        char pattern[] = "/tmp/quendrel-window-soak-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        for (int f = 0; f < 2; ++f) {
            std::string bytes;
            for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * (f + 3) + f) & 0xFF));
            paths_[f] = dir_ + (f == 0 ? "/first.bin" : "/second file.bin");
            contents_[f] = bytes;
            std::ofstream(paths_[f], std::ios::binary) << bytes;
        }

        // An error box would wait for a click that never comes: close it and count it.
        boxWatch_.setInterval(10);
        QObject::connect(&boxWatch_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++boxes_;
                modal->close();
            }
        });
        boxWatch_.start();
    }
    void TearDown() override {
        boxWatch_.stop();
        std::filesystem::remove_all(dir_);
    }

    // "&Get it!" on the stamp's texts, typed into the editable boxes.
    static void getIt(const WindowControls& ui, const Stamp& s) {
        ui.newDate->setText(s.date);
        ui.newTime->setText(s.time);
        QTest::mouseClick(ui.applyButton, Qt::LeftButton);
    }

    // A drop of one file, as the platform delivers it: the drag enters, then drops.
    static void dropFile(MainWindow& window, const std::string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPoint where(200, 150);
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(&window, &enter);
        ASSERT_TRUE(enter.isAccepted()) << path;
        QDropEvent drop(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        ASSERT_TRUE(drop.isAccepted()) << path;
    }

    std::string dir_;
    std::string paths_[2];
    std::string contents_[2];
    QTimer boxWatch_;
    int boxes_ = 0;
};

TEST_F(WindowSoak, ThousandsOfWritesAndDropsLeaveNothingBehind) {
    time_t lastWritten[2] = {-1, -1};
    int n = 0;
    {
        MainWindow window(paths_[0]);
        const QSignalSpy beepSpy(&window, &MainWindow::beepRequested);
        const WindowControls ui(window);
        window.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(ui.pathLabel->text().toStdString(), paths_[0]);

        // A warm-up of writes and drops, so that the measures taken next hold what
        // the first rounds allocate once and keep (fonts, glyphs, locale data).
        for (int i = 0; i < 200; ++i, ++n) {
            if (i % 20 == 0) {
                ASSERT_NO_FATAL_FAILURE(dropFile(window, paths_[0]));
                QCoreApplication::processEvents();
            }
            const Stamp s = stampNumber(n);
            getIt(ui, s);
            lastWritten[0] = s.when;
        }
        QCoreApplication::processEvents();
        const int descriptorsBefore = openDescriptors();
        const long residentBefore = residentKiB();

        // Ten thousand writes in a row; every one lands on the file.
        for (int i = 0; i < 10000; ++i, ++n) {
            const Stamp s = stampNumber(n);
            getIt(ui, s);
            ASSERT_EQ(modificationTime(paths_[0]), s.when) << s.date.toStdString() << ' ' << s.time.toStdString();
            lastWritten[0] = s.when;
            if (i % 100 == 99) QCoreApplication::processEvents();
        }
        ASSERT_EQ(openDescriptors(), descriptorsBefore);

        // A thousand drops alternating between the files: each shows the file's path
        // and the stamp last written to it, and is followed by a write.
        for (int i = 0; i < 1000; ++i, ++n) {
            const int f = (i + 1) % 2;
            ASSERT_NO_FATAL_FAILURE(dropFile(window, paths_[f]));
            ASSERT_EQ(ui.pathLabel->text().toStdString(), paths_[f]) << "drop " << i;
            ASSERT_EQ(openDescriptors(), descriptorsBefore) << "drop " << i;
            if (lastWritten[f] != -1) {
                const std::string expected = boxesFor(stampAt(lastWritten[f])).toStdString();
                ASSERT_EQ((ui.originalDate->text() + ' ' + ui.originalTime->text()).toStdString(), expected) << "drop " << i;
                ASSERT_EQ((ui.newDate->text() + ' ' + ui.newTime->text()).toStdString(), expected) << "drop " << i;
            }
            const Stamp s = stampNumber(n);
            getIt(ui, s);
            lastWritten[f] = s.when;
            if (i % 100 == 99) QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();

        const long residentAfter = residentKiB();
        EXPECT_EQ(openDescriptors(), descriptorsBefore);
        const long growth = residentAfter - residentBefore;
        std::printf("resident memory: %ld KiB before, %ld KiB after, growth %ld KiB; %d descriptors\n",
                    residentBefore, residentAfter, growth, descriptorsBefore);
        RecordProperty("resident_growth_kib", static_cast<int>(growth));
        // The address sanitizer holds freed blocks back in its quarantine, so memory
        // grows there by design; that build checks for leaks at exit instead.
        if (!kAddressSanitizer) {
            EXPECT_LE(growth, kResidentGrowthBoundKiB) << "resident memory grew by " << growth << " KiB";
        }

        // Closing the window releases the file: one descriptor fewer than while open.
        window.close();
        EXPECT_EQ(openDescriptors(), descriptorsBefore - 1);
        EXPECT_EQ(beepSpy.count(), 0);
    }

    EXPECT_EQ(boxes_, 0);
    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(readFile(paths_[f]), contents_[f]) << paths_[f];
        EXPECT_EQ(modificationTime(paths_[f]), lastWritten[f]) << paths_[f];
    }
}

}  // namespace

int main(int argc, char** argv) {
    quendrel::test::useOffscreenPlatformAlone();
    setenv("TZ", "UTC", 1);
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    quendrel::setUpApplication();
    return RUN_ALL_TESTS();
}
