// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace stamp::testsupport {

// Gives the tests scoped helpers that undo their change when destroyed: a temporary directory
// removed with its contents, pointed date settings and environment values put back as they were,
// and a small ext2 image made and mounted through shell commands when run as root. TimeZone holds
// an EnvironmentValue for TZ and calls tzset after each change, so local-time conversion sees it.
// The free functions write and read files byte for byte, set and read file times to the
// nanosecond, and count open descriptors and resident memory from /proc.
TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/stampXXXXXX";
    // On failure the test goes on with a recorded failure, and path_ names no directory that was
    // made.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(path_, ignored);
}

// saved_ is taken in the initializer, before setCurrentSettings runs, so the destructor puts back
// the settings that were in force before this object.
PointDateSettings::PointDateSettings() : saved_(currentSettings()) {
    RegionalSettings settings;
    settings.dateSeparator = '.';
    settings.timeSeparator = ':';
    settings.decimalSeparator = '.';
    settings.morningDesignator.clear();
    settings.afternoonDesignator.clear();
    settings.hourLeadingZero = 1;
    settings.clock = 1;
    settings.datePattern = "dd.mm.yyyy";
    setCurrentSettings(settings);
}

PointDateSettings::~PointDateSettings() { setCurrentSettings(saved_); }

EnvironmentValue::EnvironmentValue(const char* name, const char* value) : name_(name) {
    // saved_ stays empty when the variable was unset, so the destructor unsets it instead of
    // setting an empty value.
    if (const char* old = std::getenv(name)) saved_ = old;
    setenv(name, value, 1);
}

EnvironmentValue::~EnvironmentValue() {
    if (saved_)
        setenv(name_.c_str(), saved_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

TimeZone::TimeZone(const char* zone) {
    zone_.emplace("TZ", zone);
    tzset();
}

TimeZone::~TimeZone() {
    // reset runs the EnvironmentValue destructor first, which restores TZ, and only then does
    // tzset read it again.
    zone_.reset();
    tzset();
}

bool writeFile(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    // flush returns the stream, which converts to false if opening or writing failed.
    return static_cast<bool>(out.flush());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::int64_t utcSeconds(int year, int month, int day, int hour, int minute, int second) {
    struct tm fields {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // timegm reads the fields as UTC, so 2021, 3, 5, 12, 34, 57 gives the same seconds whatever TZ
    // says.
    return timegm(&fields);
}

bool setFileTimes(const std::string& path, timespec access, timespec modification) {
    const timespec times[2] = {access, modification};
    // Index 0 sets the access time and index 1 the modification time.
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

struct stat statOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) ADD_FAILURE() << "stat failed: " << path;
    return st;
}

std::time_t modificationTime(const std::string& path) {
    struct stat st {};
    // Gives -1 when stat fails, instead of recording a failure as statOf does.
    return stat(path.c_str(), &st) == 0 ? st.st_mtim.tv_sec : -1;
}

SmallExt2::SmallExt2(bool readOnly) {
    if (geteuid() != 0) {
        why_ = "only root can mount a file system";
        return;
    }
    const std::string image = root_.path() + "/image";
    const std::string mountPoint = root_.path() + "/mnt";
    if (mkdir(mountPoint.c_str(), 0755) != 0) {
        why_ = "cannot make the mount point";
        return;
    }
    // Quiet, forced on a plain file, 128-byte inodes, a file "kept" made in
    // it while it is still writable.
    const std::string make = "truncate -s 4M '" + image + "' && mkfs.ext2 -q -F -I 128 '" + image +
                             "' >/dev/null 2>&1 && mount -o loop '" + image + "' '" + mountPoint +
                             "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) {
        why_ = "cannot make and mount an ext2 image (no loop device, or no mkfs.ext2)";
        return;
    }
    // A failure here or in the remount sets why_, and only then is the image unmounted again.
    if (!writeFile(mountPoint + "/kept", "kept\n")) why_ = "cannot write on the new file system";
    if (readOnly && std::system(("mount -o remount,ro '" + mountPoint + "'").c_str()) != 0)
        why_ = "cannot mount it read-only";
    if (!why_.empty() && std::system(("umount '" + mountPoint + "' >/dev/null 2>&1").c_str()) != 0)
        ADD_FAILURE() << "cannot unmount " << mountPoint;
}

SmallExt2::~SmallExt2() {
    if (!mounted()) return;
    const std::string mountPoint = root_.path() + "/mnt";
    // A lazy unmount where something still holds it, so the folder can go.
    if (std::system(("umount '" + mountPoint + "' 2>/dev/null").c_str()) != 0 &&
        std::system(("umount -l '" + mountPoint + "'").c_str()) != 0)
        ADD_FAILURE() << "cannot unmount " << mountPoint;
}

int openDescriptors() {
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr) return -1;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.') ++count;
    closedir(dir);
    // readdir skips nothing but the entries starting with a dot; opendir's own descriptor is
    // listed too, hence one less.
    return count - 1;  // the directory stream's own descriptor
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace stamp::testsupport
