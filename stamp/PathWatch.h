// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tells when something may have changed at a path: the file it names was
// written, got new times or was moved or deleted, or the folder's entry of
// that name was made, removed or replaced. The kernel tells (inotify); nothing
// is polled. What exactly changed is for the caller to look up.
#pragma once

#include <string>

namespace stamp {

class PathWatch {
public:
    PathWatch();
    ~PathWatch();
    PathWatch(const PathWatch&) = delete;
    PathWatch& operator=(const PathWatch&) = delete;

    // The descriptor that becomes readable when there is news; -1 when the
    // system gave no watch (then nothing is ever told).
    int descriptor() const { return fd_; }

    // Watches `path` (raw bytes) from now on, in place of what was watched
    // before: the file it names now, if any (through a symbolic link, the
    // file the link leads to), and the entry of that name in its folder.
    // Call again once the path names another file, to follow that one.
    void watch(const std::string& path);
    // Watches nothing.
    void clear();

    // Reads what the kernel has told since the last call, without waiting;
    // true when any of it concerns the watched path.
    bool takeEvents();

private:
    int fd_ = -1;
    int fileWatch_ = -1;
    int folderWatch_ = -1;
    // The last part of the path, as the folder's events name it.
    std::string name_;
};

}  // namespace stamp
