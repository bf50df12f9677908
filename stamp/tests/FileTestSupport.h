// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary folders, files with chosen times, and time zones for the tests of
// file access.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "StampText.h"

namespace stamp::testsupport {

// A fresh folder under the system's temporary folder, removed with all it holds.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A small ext2 file system with 128-byte inodes, which cannot hold a time
// past 19 January 2038, made in an image and mounted through a loop device
// for as long as it lives. Only root can mount: elsewhere, and where the
// system has no loop devices or no mkfs.ext2, `why()` says why there is none.
class SmallExt2 {
public:
    explicit SmallExt2(bool readOnly = false);
    ~SmallExt2();
    SmallExt2(const SmallExt2&) = delete;
    SmallExt2& operator=(const SmallExt2&) = delete;

    bool mounted() const { return why_.empty(); }
    const std::string& why() const { return why_; }
    // A file on it, made with the given contents before it was mounted
    // read-only, if it is.
    std::string file(const std::string& name) const { return root_.path() + "/mnt/" + name; }

private:
    TempDir root_;
    std::string why_;
};

// For as long as it lives, the regional settings that the window's texts
// take in the tests of files: dates with points in the order the window
// shows them, the 24-hour clock with a leading zero, a decimal point.
class PointDateSettings {
public:
    PointDateSettings();
    ~PointDateSettings();
    PointDateSettings(const PointDateSettings&) = delete;
    PointDateSettings& operator=(const PointDateSettings&) = delete;

private:
    RegionalSettings saved_;
};

// Sets an environment variable for as long as it lives, then restores its
// former value (or its absence).
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value);
    ~EnvironmentValue();
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

// Sets TZ for as long as it lives, then restores the former value.
class TimeZone {
public:
    explicit TimeZone(const char* zone);
    ~TimeZone();
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<EnvironmentValue> zone_;
};

// Writes a file with the given contents; false on failure.
bool writeFile(const std::string& path, const std::string& contents);
std::string readFile(const std::string& path);

// Seconds since 1970-01-01 00:00 UTC of a universal date and time.
std::int64_t utcSeconds(int year, int month, int day, int hour, int minute, int second);

// Sets a file's access and modification times; false on failure.
bool setFileTimes(const std::string& path, timespec access, timespec modification);

struct stat statOf(const std::string& path);

// A file's modification time in whole seconds, or -1 when it cannot be read.
std::time_t modificationTime(const std::string& path);

// The descriptors this process has open, and its resident memory in KiB
// (-1 when /proc cannot tell).
int openDescriptors();
long residentKiB();

// Whether this build runs under AddressSanitizer, whose quarantine keeps freed
// memory resident, so resident-memory figures say nothing there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// The packed form written out field by field (date word high, time word low).
inline std::int32_t packedOf(unsigned year, unsigned month, unsigned day, unsigned hour,
                             unsigned minute, unsigned second) {
    const std::uint32_t date = ((year - 1980) << 9) | (month << 5) | day;
    const std::uint32_t time = (hour << 11) | (minute << 5) | (second / 2);
    return static_cast<std::int32_t>((date << 16) | time);
}

}  // namespace stamp::testsupport
