// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in, through LD_PRELOAD, for the locking rules of network file
// systems that this machine's kernel has no client for. Every lock the
// program takes on a file outside its runtime folder ($XDG_RUNTIME_DIR),
// with flock, fcntl or lockf, is written as one line to the file that
// QUENDREL_LOCK_LOG names: on SMB/CIFS such a lock is a mandatory byte-range
// lock that makes other programs' reads and writes of the file fail.
// With QUENDREL_LOCK_NFS_SHARE naming a folder, files below it follow NFS's
// rule for flock: an exclusive lock needs a descriptor open for writing, so
// flock(LOCK_EX) on one open for reading only fails with EBADF.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The path that descriptor `fd` names, or "" when it cannot be told.
void pathOf(int fd, char (&path)[PATH_MAX])
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    path[length > 0 ? length : 0] = '\0';
}

// Whether `path` lies in the folder `folder` (a name in it, at any depth).
bool isBelow(const char* path, const char* folder)
{
    if (folder == nullptr || *folder == '\0')
        return false;
    std::size_t length = std::strlen(folder);
    while (length > 1 && folder[length - 1] == '/')
        --length;
    return std::strncmp(path, folder, length) == 0 && path[length] == '/';
}

// Writes "CALL PATH" to the log unless the file is in the runtime folder.
// The errno of the call is kept for its caller.
void record(const char* call, int fd)
{
    const char* log = std::getenv("QUENDREL_LOCK_LOG");
    if (log == nullptr)
        return;
    const int saved = errno;
    char path[PATH_MAX];
    pathOf(fd, path);
    if (!isBelow(path, std::getenv("XDG_RUNTIME_DIR"))) {
        char line[PATH_MAX + 64];
        const int length = std::snprintf(line, sizeof line, "%s %s\n", call, path);
        const int out = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (out >= 0) {
            if (length > 0 && write(out, line, static_cast<std::size_t>(length)) < 0) {
                // Nothing to be done: the test sees the line missing only
                // where the log itself cannot be written.
            }
            close(out);
        }
    }
    errno = saved;
}

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool isLockCommand(int command)
{
    switch (command) {
    case F_SETLK:
    case F_SETLKW:
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
        return true;
    default:
        return false;
    }
}

// fcntl and fcntl64 pass their third argument on as the system call takes it.
int forwardFcntl(const char* name, int fd, int command, void* argument)
{
    using Fcntl = int (*)(int, int, ...);
    static Fcntl real = next<Fcntl>(name);
    if (isLockCommand(command) && argument != nullptr && static_cast<struct flock*>(argument)->l_type != F_UNLCK)
        record(name, fd);
    return real(fd, command, argument);
}

}  // namespace

extern "C" {

int flock(int fd, int operation)
{
    using Flock = int (*)(int, int);
    static Flock real = next<Flock>("flock");
    if ((operation & (LOCK_SH | LOCK_EX)) != 0) {
        record("flock", fd);
        char path[PATH_MAX];
        pathOf(fd, path);
        const int mode = fcntl(fd, F_GETFL);
        if ((operation & LOCK_EX) != 0 && mode >= 0 && (mode & O_ACCMODE) == O_RDONLY &&
            isBelow(path, std::getenv("QUENDREL_LOCK_NFS_SHARE"))) {
            errno = EBADF;
            return -1;
        }
    }
    return real(fd, operation);
}

int lockf(int fd, int command, off_t length)
{
    using Lockf = int (*)(int, int, off_t);
    static Lockf real = next<Lockf>("lockf");
    if (command == F_LOCK || command == F_TLOCK)
        record("lockf", fd);
    return real(fd, command, length);
}

int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return forwardFcntl("fcntl", fd, command, argument);
}

int fcntl64(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return forwardFcntl("fcntl64", fd, command, argument);
}

}  // extern "C"
