// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathWatch.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <utility>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stamp {
namespace {

// The folders and links on the way were resolved here, so the kernel is to
// follow no link of its own when it places a watch.
constexpr std::uint32_t kPlaced = IN_DONT_FOLLOW;
// What happens to the file itself: its contents or times change (a write, a
// touch; a change of its link count shows as IN_ATTRIB too), or it is moved
// or deleted.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF | kPlaced;
// A folder on the way that is moved or deleted. Nothing else of it is asked
// for: what its other entries do wakes no one.
constexpr std::uint32_t kFolderSelfEvents = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | kPlaced;
// A folder whose entry of a name is watched besides: one made, removed, or
// moved in or out (a save by rename moves a new file over the old name).
constexpr std::uint32_t kFolderEntryEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | kFolderSelfEvents;

// The kernel follows at most 40 links in one lookup; so does the watch.
constexpr int kMaxLinks = 40;
// A path has few folders, but a deep one may have many: past this many
// watches the folders nearest the root are left out (the ones that move
// least often). The entries watched, at most one a link and two more, always
// fit.
constexpr std::size_t kMaxWatches = 64;

// One watch that a path asks for: where (a path with no link in it), what
// for, and the name whose entry it watches, if any.
struct Wanted {
    std::string at;
    std::uint32_t mask;
    bool whole;
    std::string name;
};

std::string joined(const std::string& folder, const std::string& name) {
    if (folder == ".") return name;
    if (folder == "/") return folder + name;
    return folder + '/' + name;
}

// The folder above `folder`, which has no link in it: "/" above "/", "..",
// and so on above the working folder.
std::string above(const std::string& folder) {
    if (folder == "/") return folder;
    if (folder == ".") return "..";
    const std::size_t slash = folder.rfind('/');
    const std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
    if (last == "..") return folder + "/..";
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string(1, '/') : folder.substr(0, slash);
}

// Puts the parts of `path` on `pending` so that the first part is taken
// first (from the back); empty parts and "." change nothing and are left out.
void pushParts(const std::string& path, std::vector<std::string>& pending) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

// Resolves `path` one part at a time, as the kernel does, and notes what a
// change of its outcome would touch.
std::vector<Wanted> wantedFor(const std::string& path) {
    std::vector<Wanted> wanted;
    std::vector<std::string> pending;
    std::string folder = path[0] == '/' ? "/" : ".";
    pushParts(path, pending);
    int links = 0;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == "..") {
            folder = above(folder);
            continue;
        }
        const std::string at = joined(folder, name);
        struct stat st {};
        // Missing, a link, the last part, or no folder where one is needed:
        // the entry of this name decides what the path names.
        if (lstat(at.c_str(), &st) != 0) {
            wanted.push_back({folder, kFolderEntryEvents, false, name});
            break;
        }
        if (S_ISLNK(st.st_mode)) {
            wanted.push_back({folder, kFolderEntryEvents, false, name});
            char target[PATH_MAX];
            const ssize_t length = readlink(at.c_str(), target, sizeof target);
            if (++links > kMaxLinks || length <= 0 || static_cast<std::size_t>(length) >= sizeof target) break;
            const std::string leadsTo(target, static_cast<std::size_t>(length));
            if (leadsTo[0] == '/') folder.assign(1, '/');
            pushParts(leadsTo, pending);
            continue;
        }
        if (pending.empty()) {
            wanted.push_back({folder, kFolderEntryEvents, false, name});
            wanted.push_back({at, kFileEvents, true, {}});
            break;
        }
        if (!S_ISDIR(st.st_mode)) {
            wanted.push_back({folder, kFolderEntryEvents, false, name});
            break;
        }
        wanted.push_back({at, kFolderSelfEvents, false, {}});
        folder = at;
    }
    // Too many: the folders nearest the root go first.
    std::size_t surplus = wanted.size() > kMaxWatches ? wanted.size() - kMaxWatches : 0;
    std::vector<Wanted> kept;
    for (Wanted& w : wanted) {
        if (surplus > 0 && w.mask == kFolderSelfEvents)
            --surplus;
        else
            kept.push_back(std::move(w));
    }
    return kept;
}

}  // namespace

PathWatch::PathWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

PathWatch::~PathWatch() {
    if (fd_ >= 0) close(fd_);
}

PathWatch::Watch* PathWatch::find(int id) {
    const auto found = std::find_if(watches_.begin(), watches_.end(), [id](const Watch& w) { return w.id == id; });
    return found == watches_.end() ? nullptr : &*found;
}

void PathWatch::clear() {
    if (fd_ >= 0)
        for (const Watch& w : watches_) inotify_rm_watch(fd_, w.id);
    watches_.clear();
}

void PathWatch::watch(const std::string& path) {
    if (fd_ < 0 || path.empty() || path.find('\0') != std::string::npos) {
        clear();
        return;
    }
    std::vector<Watch> next;
    for (const Wanted& w : wantedFor(path)) {
        int id = inotify_add_watch(fd_, w.at.c_str(), w.mask);
        // Not to be had (no read permission, the user's watches used up, or
        // changed since it was looked at): the other watches still tell.
        if (id < 0) continue;
        auto same = std::find_if(next.begin(), next.end(), [id](const Watch& n) { return n.id == id; });
        if (same == next.end()) {
            next.push_back({id, w.mask, w.whole, {}});
            same = next.end() - 1;
        } else if ((same->mask | w.mask) != w.mask) {
            // Two ways to one folder (a link back into the path): the kernel
            // keeps one watch, whose mask the later call replaced.
            same->mask |= w.mask;
            inotify_add_watch(fd_, w.at.c_str(), same->mask);
        }
        same->whole = same->whole || w.whole;
        if (!w.name.empty()) same->names.push_back(w.name);
    }
    // Watches no longer wanted end; the kept ones are the same watches still,
    // so nothing told meanwhile is lost.
    for (const Watch& old : watches_)
        if (std::none_of(next.begin(), next.end(), [&old](const Watch& n) { return n.id == old.id; }))
            inotify_rm_watch(fd_, old.id);
    watches_ = std::move(next);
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
            // The name is padded with zero bytes up to its length.
            const char* name = buffer + at + sizeof event;
            const std::string entry = event.len > 0 ? std::string(name, strnlen(name, event.len)) : std::string();
            at += sizeof event + event.len;
            // The kernel dropped events: anything may have changed.
            if (event.mask & IN_Q_OVERFLOW) {
                concerns = true;
                continue;
            }
            Watch* watch = find(event.wd);
            // A watch that ended here already.
            if (watch == nullptr) continue;
            if (event.mask & IN_IGNORED) {
                // Ended by the kernel: its file or folder is gone, or its
                // file system was unmounted.
                watches_.erase(watches_.begin() + (watch - watches_.data()));
                concerns = true;
            } else if (watch->whole || (event.mask & (IN_MOVE_SELF | IN_DELETE_SELF | IN_UNMOUNT)) ||
                       std::find(watch->names.begin(), watch->names.end(), entry) != watch->names.end()) {
                concerns = true;
            }
        }
    }
    return concerns;
}

}  // namespace stamp
