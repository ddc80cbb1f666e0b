#include "console/system_printer.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "console/screen.hpp"

namespace console {

namespace {

// The print helper: beside the program (a build tree), or in the suite's
// libexec folder (an installed tree). Never looked up on PATH.
std::string helperPath() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  self[n] = '\0';
  std::string dir(self);
  dir.resize(dir.rfind('/') + 1);
  for (std::string candidate : {dir + "rfcalc-print", dir + "../libexec/rfcalc/rfcalc-print"})
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  return "";
}

// One printout is one plain-text job on the system's default destination,
// handed to the print helper when the printout ends; until then the lines are
// kept, so a printout that cannot be sent leaves nothing half-printed.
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
    std::string helper = helperPath();
    if (helper.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      return false;
    }
    if (pid == 0) {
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
    bool sent = true;
    size_t done = 0;
    while (done < text_.size()) {
      ssize_t n = ::write(fds[1], text_.data() + done, text_.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        sent = false;  // the helper went away early
        break;
      }
      done += static_cast<size_t>(n);
    }
    close(fds[1]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return false;
    }
    return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  std::string title_;
  std::string text_;
};

}  // namespace

std::unique_ptr<Printer> makeSystemPrinter() { return std::make_unique<SystemPrinter>(); }

}  // namespace console
