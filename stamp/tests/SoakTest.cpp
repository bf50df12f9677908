// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Soak of the current file: ten thousand writes in a row on one file, then a
// thousand loads alternating between two files, each followed by a write.
// Afterwards the process holds the descriptors it held before, its resident
// memory has not grown beyond a small bound, both files' contents are unchanged,
// and each file carries the last stamp written to it.
//
// Runs in UTC (TZ is set by the test's registration and again here), so that a
// stamp's local time and the file's modification time are the same clock.
#include "CurrentFile.h"
#include "FileTestSupport.h"
#include "StampText.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace stamp {
namespace {

using namespace testsupport;

struct RecordingView : StampView {
    std::string path, date, time, editDate, editTime, starDate;
    void showPath(const std::string& p) override { path = p; }
    void showStamp(const std::string& d, const std::string& t) override { date = d, time = t; }
    void showEditable(const std::string& d, const std::string& t) override { editDate = d, editTime = t; }
    void showStarDate(const std::string& s) override { starDate = s; }
    void showNoStamp() override { date = time = "-"; }
};

// The n-th stamp of the run: days and even seconds that move apart from 5 March
// 2021 on, as a UTC time and as the date and time texts that the window shows.
struct Stamp {
    time_t when;
    std::string date, time;
};

Stamp stampAt(time_t when) {
    std::tm fields {};
    gmtime_r(&when, &fields);
    char date[40], time[40];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", fields.tm_mday, fields.tm_mon + 1, fields.tm_year + 1900);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", fields.tm_hour, fields.tm_min, fields.tm_sec);
    return Stamp{when, date, time};
}

Stamp stampNumber(int n) {
    const time_t base = 1614902400;  // 5 March 2021 00:00:00 UTC
    return stampAt(base + static_cast<time_t>(n % 3000) * 86400 + (static_cast<time_t>(n) * 7919 % 43200) * 2);
}

class CurrentFileSoak : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        RegionalSettings settings;
        settings.dateSeparator = '.';
        settings.timeSeparator = ':';
        settings.hourLeadingZero = 1;
        settings.clock = 1;
        settings.datePattern = "dd.mm.yyyy";
        setCurrentSettings(settings);

        char pattern[] = "/tmp/quendrel-soak-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Two files with different contents, every byte value among them.
        for (int f = 0; f < 2; ++f) {
            std::string bytes;
            for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * (f + 3) + f) & 0xFF));
            paths_[f] = dir_ + (f == 0 ? "/first.bin" : "/second file.bin");
            contents_[f] = bytes;
            std::ofstream(paths_[f], std::ios::binary) << bytes;
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dir_;
    std::string paths_[2];
    std::string contents_[2];
};

TEST_F(CurrentFileSoak, ThousandsOfWritesAndLoadsLeaveNothingBehind) {
    const int descriptorsBefore = openDescriptors();
    ASSERT_GT(descriptorsBefore, 0);

    RecordingView view;
    CurrentFile current;
    int n = 0;
    time_t lastWritten[2] = {-1, -1};

    // A short warm-up, so that the memory measured next holds the allocations
    // that every write and load makes once and keeps (locale data, buffers).
    ASSERT_EQ(current.load(paths_[0], view), 0);
    for (int i = 0; i < 100; ++i, ++n) {
        const Stamp s = stampNumber(n);
        ASSERT_EQ(current.apply(s.date, s.time, view), ApplyOutcome::Written);
        lastWritten[0] = s.when;
    }
    const long residentBefore = residentKiB();

    // Ten thousand writes in a row; every one lands on the file.
    for (int i = 0; i < 10000; ++i, ++n) {
        const Stamp s = stampNumber(n);
        ASSERT_EQ(current.apply(s.date, s.time, view), ApplyOutcome::Written) << s.date << ' ' << s.time;
        ASSERT_EQ(modificationTime(paths_[0]), s.when) << s.date << ' ' << s.time;
        lastWritten[0] = s.when;
    }
    ASSERT_EQ(openDescriptors(), descriptorsBefore + 1);

    // A thousand loads alternating between the files, each showing the stamp last
    // written to the file it loads, each followed by a write.
    for (int i = 0; i < 1000; ++i, ++n) {
        const int f = (i + 1) % 2;
        ASSERT_EQ(current.load(paths_[f], view), 0);
        ASSERT_EQ(view.path, paths_[f]);
        ASSERT_EQ(openDescriptors(), descriptorsBefore + 1) << "load " << i;
        if (lastWritten[f] != -1) {
            // A stamp at midnight shows its date and 00:00:00, like any other.
            const Stamp last = stampAt(lastWritten[f]);
            ASSERT_EQ(view.date + ' ' + view.time, last.date + ' ' + last.time) << "load " << i;
            ASSERT_EQ(view.editDate + ' ' + view.editTime, last.date + ' ' + last.time) << "load " << i;
        }
        const Stamp s = stampNumber(n);
        ASSERT_EQ(current.apply(s.date, s.time, view), ApplyOutcome::Written) << s.date << ' ' << s.time;
        lastWritten[f] = s.when;
    }

    const long residentAfter = residentKiB();
    current.close();
    EXPECT_EQ(openDescriptors(), descriptorsBefore);

    for (int f = 0; f < 2; ++f) {
        EXPECT_EQ(readFile(paths_[f]), contents_[f]) << paths_[f];
        EXPECT_EQ(modificationTime(paths_[f]), lastWritten[f]) << paths_[f];
    }

    const long growth = residentAfter - residentBefore;
    std::printf("resident memory: %ld KiB before, %ld KiB after, growth %ld KiB\n", residentBefore,
                residentAfter, growth);
    RecordProperty("resident_growth_kib", static_cast<int>(growth));
    // The address sanitizer holds freed blocks back in its quarantine, so memory
    // grows there by design; that build checks for leaks at exit instead. Measured
    // growth elsewhere: 0 KiB; 1 MiB is the bound.
    if (!kAddressSanitizer) {
        EXPECT_LE(growth, 1024) << "resident memory grew by " << growth << " KiB";
    }
}

}  // namespace
}  // namespace stamp
