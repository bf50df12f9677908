// SPDX-FileCopyrightText: 2026 the Quendrel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How the program ends. Like a close of its window when the process is asked
// to terminate (SIGTERM, SIGINT): the signal handler only writes a byte into a
// pipe, and a socket notifier on the GUI thread closes the window and any
// dialog still open. And always: once the window has gone, nothing may keep
// the process alive for long.
#pragma once

#include <chrono>

class QWidget;

namespace quendrel {

// Installs the handlers once per process; later calls retarget the window.
// Returns false when the pipe or the handlers could not be set up.
bool closeOnTerminationSignals(QWidget* window);

// Ends the process with `status` once `limit` has passed, whatever it is
// doing then (a thread of its own waits and calls _Exit); a process that ends
// sooner ends as usual. For the last stretch of the program, after the
// window has closed and released the file.
void endWithin(std::chrono::milliseconds limit, int status);

}  // namespace quendrel
