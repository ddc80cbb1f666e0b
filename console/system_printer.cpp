#include "console/system_printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "console/app.hpp"
#include "console/host.hpp"
#include "console/interrupts.hpp"
#include "console/screen.hpp"

namespace console {

namespace {

// The whole printout, from connecting to the last byte sent, in milliseconds.
constexpr int64_t kPrintoutMs = 10000;
constexpr size_t kMaxPrintout = 1 << 20;
// The helper's status for a job that waits in a paused queue.
constexpr int kHelperPaused = 3;

// The print helper: beside the program (a build tree), or in the suite's
// libexec folder (an installed tree). Never looked up on PATH.
std::string helperPath() {
  const std::string dir = executableFolder();
  if (dir.empty()) return "";
  for (std::string candidate : {dir + "rfcalc-print", dir + "../libexec/rfcalc/rfcalc-print"})
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  return "";
}

// One printout is one job, handed to the host when the printout ends; until
// then the lines are kept, so a printout that cannot be sent leaves nothing
// half-printed.
class SystemPrinter : public Printer {
 public:
  void begin(std::string_view title) override {
    title_ = title;
    text_.clear();
  }

  void write(std::string_view bytes) override {
    // The program's bytes are CP437; today's printers take UTF-8 text.
    for (char c : bytes) {
      auto b = static_cast<uint8_t>(c);
      if (b == '\r' || b == '\n' || b == '\f')
        text_ += c;
      else
        appendUtf8(text_, b);
    }
  }

  bool end() override {
    paused_ = false;
    // Far beyond any printout; the helper refuses it too.
    if (text_.size() > kMaxPrintout) return false;
    const PrintOutcome outcome = host().print(title_, text_);
    paused_ = outcome == PrintOutcome::PausedQueue;
    return outcome == PrintOutcome::Printed;
  }

  bool pausedQueue() const override { return paused_; }

 private:
  std::string title_;
  std::string text_;
  bool paused_ = false;
};

// The print helper's run: the text to its standard input, its status back.
class HelperJob {
 public:
  HelperJob(const std::string& title, const std::string& text) : title_(title), text_(text) {}

  PrintOutcome run() {
    std::string helper = helperPath();
    if (helper.empty()) return PrintOutcome::NoPrinter;
    int fds[2];
    if (pipe(fds) != 0) return PrintOutcome::NoPrinter;
    pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      return PrintOutcome::NoPrinter;
    }
    if (pid == 0) {
      // A session of its own: no controlling terminal that the print
      // service's library could prompt on, and one group to end it with.
      setsid();
      dup2(fds[0], STDIN_FILENO);
      close(fds[0]);
      close(fds[1]);
      // The helper's own messages would land in the middle of the screen.
      int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
      }
      char* argv[] = {const_cast<char*>("rfcalc-print"), const_cast<char*>(title_.c_str()), nullptr};
      execv(helper.c_str(), argv);
      _exit(127);
    }
    close(fds[0]);
    int status = 0;
    try {
      if (!waitFor(pid, fds[1], &status)) {
        // Too slow (a server that never answers): the printout is given up.
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        reap(pid, &status);
        return PrintOutcome::NoPrinter;
      }
    } catch (...) {
      // The program is ending (a signal): the helper goes with it.
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      reap(pid, &status);
      throw;
    }
    if (!WIFEXITED(status)) return PrintOutcome::NoPrinter;
    if (WEXITSTATUS(status) == kHelperPaused) return PrintOutcome::PausedQueue;
    return WEXITSTATUS(status) == 0 ? PrintOutcome::Printed : PrintOutcome::NoPrinter;
  }

 private:
  // Sends the text and waits for the helper's end, watching the keyboard and
  // the signals meanwhile. False when the time is up or Ctrl-C was typed;
  // the pipe's end is closed either way.
  bool waitFor(pid_t pid, int out, int* status) {
    fcntl(out, F_SETFL, fcntl(out, F_GETFL) | O_NONBLOCK);
    int64_t deadline = nowMs() + kPrintoutMs;
    size_t done = 0;
    bool open = true;
    for (;;) {
      if (open && done == text_.size()) {
        close(out);
        open = false;
      }
      pid_t r = waitpid(pid, status, WNOHANG);
      if (r == pid) break;
      if (r < 0 && errno != EINTR) break;
      bool interrupted = false;
      try {
        interrupted = interruptedWhileWaiting();
      } catch (...) {
        if (open) close(out);
        throw;
      }
      int64_t left = deadline - nowMs();
      if (interrupted || left <= 0) {
        if (open) close(out);
        return false;
      }
      pollfd p{out, POLLOUT, 0};
      ::poll(&p, open ? 1 : 0, static_cast<int>(std::min<int64_t>(left, 50)));
      if (open && (p.revents & (POLLERR | POLLHUP))) {
        close(out);  // the helper went away early; its status tells why
        open = false;
        continue;
      }
      if (open && (p.revents & POLLOUT)) {
        ssize_t n = ::write(out, text_.data() + done, text_.size() - done);
        if (n > 0) done += static_cast<size_t>(n);
      }
    }
    if (open) close(out);
    return true;
  }

  static void reap(pid_t pid, int* status) {
    while (waitpid(pid, status, 0) < 0 && errno == EINTR) {
    }
  }

  static int64_t nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }

  const std::string& title_;
  const std::string& text_;
};

}  // namespace

std::unique_ptr<Printer> makeSystemPrinter() { return std::make_unique<SystemPrinter>(); }

PrintOutcome printThroughHelper(const std::string& title, const std::string& text) {
  return HelperJob(title, text).run();
}

}  // namespace console
