// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathWatch.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace stamp {
namespace {

// What happens to the file itself: its contents or times change (a write, a
// touch; a change of its link count shows as IN_ATTRIB too), or it is moved
// or deleted.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF;
// What happens to the folder's entries: one made, removed, or moved in or out
// (a save by rename moves a new file over the old name).
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

// The folder part and the last part of a path, as the system resolves it:
// "name" is in ".", "/name" in "/".
struct SplitPath {
    std::string folder, name;
};

SplitPath splitPath(const std::string& path) {
    const std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return {std::string(1, '/'), std::string()};
    const std::string trimmed = path.substr(0, end + 1);
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return {std::string(1, '.'), trimmed};
    return {slash == 0 ? std::string(1, '/') : trimmed.substr(0, slash), trimmed.substr(slash + 1)};
}

}  // namespace

PathWatch::PathWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

PathWatch::~PathWatch() {
    if (fd_ >= 0) close(fd_);
}

void PathWatch::clear() {
    for (int* watch : {&fileWatch_, &folderWatch_}) {
        if (*watch >= 0 && fd_ >= 0) inotify_rm_watch(fd_, *watch);
        *watch = -1;
    }
    name_.clear();
}

void PathWatch::watch(const std::string& path) {
    clear();
    if (fd_ < 0 || path.empty() || path.find('\0') != std::string::npos) return;
    SplitPath parts = splitPath(path);
    name_ = std::move(parts.name);
    fileWatch_ = inotify_add_watch(fd_, path.c_str(), kFileEvents);
    folderWatch_ = inotify_add_watch(fd_, parts.folder.c_str(), kFolderEvents);
}

bool PathWatch::takeEvents() {
    if (fd_ < 0) return false;
    bool concerns = false;
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (std::size_t at = 0; at + sizeof(struct inotify_event) <= static_cast<std::size_t>(got);) {
            struct inotify_event event {};
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += sizeof event + event.len;
            // The kernel dropped events: anything may have changed.
            if (event.mask & IN_Q_OVERFLOW) concerns = true;
            else if (event.wd == fileWatch_) concerns = true;
            else if (event.wd == folderWatch_ && event.len > 0 && name_ == name) concerns = true;
            // A watch that the kernel ended (its file gone for good).
            if (event.mask & IN_IGNORED) {
                if (event.wd == fileWatch_) fileWatch_ = -1;
                if (event.wd == folderWatch_) folderWatch_ = -1;
            }
        }
    }
    return concerns;
}

}  // namespace stamp
