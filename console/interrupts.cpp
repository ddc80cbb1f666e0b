#include "console/interrupts.hpp"

#include <signal.h>
#include <unistd.h>

#include <initializer_list>

#include "console/halt.hpp"

namespace console {

namespace {

volatile sig_atomic_t gTermination = 0;
volatile sig_atomic_t gResized = 0;
volatile sig_atomic_t gStop = 0;
volatile sig_atomic_t gContinued = 0;
StopHandler* gHandler = nullptr;

void onSignal(int sig) {
  switch (sig) {
    case SIGWINCH: gResized = 1; break;
    case SIGTSTP: gStop = 1; break;
    case SIGCONT: gContinued = 1; break;
    default: gTermination = sig;
  }
}

void handle(int sig) {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a wait must wake up and look at the flags
  sigaction(sig, &sa, nullptr);
}

bool take(volatile sig_atomic_t& flag) {
  if (flag == 0) return false;
  flag = 0;
  return true;
}

}  // namespace

void installSignalHandlers() {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGQUIT, SIGTSTP, SIGCONT}) handle(sig);
  signal(SIGPIPE, SIG_IGN);
}

int pendingTermination() { return gTermination; }
bool takeResized() { return take(gResized); }
bool takeStopRequest() { return take(gStop); }
bool takeContinued() { return take(gContinued); }

bool underJobControl() {
  // A shell without job control runs its commands in its own process group,
  // which is the session's.
  static const bool jobControl = getpgrp() != getsid(0);
  return jobControl;
}

StopHandler* setStopHandler(StopHandler* handler) {
  StopHandler* before = gHandler;
  gHandler = handler;
  return before;
}

void stopProcess() {
  if (gHandler) gHandler->beforeStop();
  // Stop for real: the default action, with the signal let through.
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  handle(SIGTSTP);
  gStop = 0;
  gContinued = 0;
  if (gHandler) gHandler->afterContinue();
}

bool interruptedWhileWaiting() {
  if (int sig = pendingTermination()) throw Terminated{sig};
  if (takeStopRequest()) stopProcess();
  if (takeContinued() && gHandler) gHandler->afterContinue();
  return gHandler != nullptr && gHandler->breakTyped();
}

}  // namespace console
