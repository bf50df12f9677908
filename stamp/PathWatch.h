// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tells when something may have changed at a path: the file it names was
// written, got new times or was moved or deleted; an entry on the way to it
// (its name in its folder, a symbolic link passed through) was made, removed
// or replaced; or a folder on the way was moved or deleted. The kernel tells
// (inotify); nothing is polled. What exactly changed is for the caller to
// look up.
//
// The kernel tells only of changes made through this machine's own view of a
// file system: a change made on the far side of a network or FUSE mount (the
// server's folder, another client) is never told, nor is a mount put over a
// folder on the way. Those are for the caller to look up at other times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    // Watches `path` (raw bytes) as it resolves now, in place of what was
    // watched before: the file it names, if any (through symbolic links, the
    // file they lead to); the entry of its name in its folder and that of
    // each link on the way; each folder on the way, should it be moved or
    // deleted. Where the path breaks off (a folder or a link's target is
    // missing), the folder where it breaks off is watched for the missing
    // name. Watches that are still wanted stay as they are.
    // Call again after each look at the path, so that the watches follow the
    // path as it resolves then (a folder put back, a link's target made
    // again).
    void watch(const std::string& path);
    // Watches nothing.
    void clear();

    // Reads what the kernel has told since the last call, without waiting;
    // true when any of it concerns the watched path, or when the kernel
    // dropped news (its queue overflowed) or ended a watch.
    bool takeEvents();

private:
    struct Watch {
        int id = -1;
        std::uint32_t mask = 0;
        // Every event of it is news (the file itself).
        bool whole = false;
        // The names in this folder whose entries are watched.
        std::vector<std::string> names;
    };
    Watch* find(int id);

    int fd_ = -1;
    std::vector<Watch> watches_;
};

}  // namespace stamp
