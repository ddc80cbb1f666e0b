// Signals as flags: the handlers only record them, the program acts on them
// at its next wait. Also what a long wait outside the terminal (the print
// helper) looks at, so that it ends as promptly as a key wait does.
#pragma once

namespace console {

// Installs the handlers of SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGTSTP
// and SIGCONT. None restarts a system call: a wait wakes up and looks.
void installSignalHandlers();

// The signal that asks the program to end (SIGTERM, SIGHUP, ...), or 0.
int pendingTermination();
// Whether the terminal was resized since the last call.
bool takeResized();
// Whether a SIGTSTP came since the last call.
bool takeStopRequest();
// Whether the process was continued (SIGCONT) since the last call.
bool takeContinued();

// Whether the shell that started this program does job control (it gave the
// program a process group of its own), so that stopping it hands the
// terminal back to someone.
bool underJobControl();

// The terminal's part in a stop: give the terminal back as it was, and take
// it again when continued.
class StopHandler {
 public:
  virtual ~StopHandler() = default;
  virtual void beforeStop() = 0;
  virtual void afterContinue() = 0;
  // For long waits elsewhere: reads what was typed meanwhile; true once
  // Ctrl-C (Ctrl-Break) is among it.
  virtual bool breakTyped() = 0;
};
// Returns the handler it replaces: a program started in the same process
// (from the menu) puts its own terminal's in front and the menu's back after.
StopHandler* setStopHandler(StopHandler* handler);

// Stops the process as SIGTSTP's default action does, with the terminal
// given back meanwhile; returns once it is continued.
void stopProcess();

// For a long wait outside the terminal: acts on a stop, throws Terminated on
// a signal that ends the program, and tells whether Ctrl-C was typed.
bool interruptedWhileWaiting();

}  // namespace console
