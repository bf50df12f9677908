// Ends the program like a close of its window when the process is asked to
// terminate (SIGTERM, SIGINT): the signal handler only writes a byte into a
// pipe, and a socket notifier on the GUI thread closes the window and any
// dialog still open.
#pragma once

class QWidget;

namespace quendrel {

// Installs the handlers once per process; later calls retarget the window.
// Returns false when the pipe or the handlers could not be set up.
bool closeOnTerminationSignals(QWidget* window);

}  // namespace quendrel
