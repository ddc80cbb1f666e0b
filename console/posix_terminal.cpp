#include "console/posix_terminal.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/halt.hpp"

namespace console {

namespace {

volatile sig_atomic_t gSignal = 0;
volatile sig_atomic_t gResized = 0;

void onSignal(int sig) {
  if (sig == SIGWINCH)
    gResized = 1;
  else
    gSignal = sig;
}

}  // namespace

void PosixTerminal::installSignalHandlers() {
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: a wait must wake up and look at the flags
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGWINCH, SIGQUIT}) sigaction(sig, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

PosixTerminal::PosixTerminal(int inFd, int outFd) : in_(inFd), out_(outFd) {
  saved_ = new termios;
  tcgetattr(in_, saved_);
  enterRawMode();
  // Autowrap off (so the bottom-right cell cannot scroll), screen cleared once:
  // the program draws every cell itself.
  undo_.push_back("\x1b[?7h");
  undo_.push_back("\x1b[0 q\x1b[?25h");
  undo_.push_back("\x1b[0m");
  writeAll("\x1b[?7l\x1b[0m\x1b[H\x1b[2J");
}

void PosixTerminal::enterRawMode() {
  termios raw = *saved_;
  // Raw keys: no echo, no line editing, Ctrl-C as byte 3, Ctrl-S and Ctrl-Q as keys.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in_, TCSAFLUSH, &raw);
}

void PosixTerminal::suspend() {
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) writeAll(*it);
  writeAll("\x1b[H\x1b[2J");
  tcsetattr(in_, TCSAFLUSH, saved_);
}

void PosixTerminal::resume() {
  enterRawMode();
  writeAll("\x1b[?7l\x1b[0m\x1b[H\x1b[2J");
  renderer_.invalidate();
}

PosixTerminal::~PosixTerminal() {
  restore(nullptr);
  delete saved_;
}

int64_t PosixTerminal::nowMs() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void PosixTerminal::writeAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(out_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // the terminal is gone; nothing more to show
    }
    done += static_cast<size_t>(n);
  }
}

void PosixTerminal::checkSignals() {
  if (gSignal != 0) {
    int sig = gSignal;
    throw Terminated{sig};
  }
}

bool PosixTerminal::sizeOk() {
  winsize ws{};
  if (ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0) return true;  // unknown: assume it fits
  return ws.ws_col >= Screen::kCols && ws.ws_row >= Screen::kRows;
}

void PosixTerminal::waitForSize() {
  if (sizeOk()) return;
  while (!sizeOk()) {
    winsize ws{};
    ioctl(out_, TIOCGWINSZ, &ws);
    std::string notice = "\x1b[0m\x1b[H\x1b[2J\x1b[?25lThis program needs a terminal of 80 x 25; this one is " +
                         std::to_string(ws.ws_col) + " x " + std::to_string(ws.ws_row) +
                         ". Please enlarge it.";
    writeAll(notice);
    gResized = 0;
    while (!gResized) {
      checkSignals();
      // Keys typed meanwhile are kept for the program.
      fill(200);
    }
  }
  writeAll("\x1b[0m\x1b[H\x1b[2J");
  renderer_.invalidate();
}

void PosixTerminal::render(const Screen& screen) {
  if (gResized) {
    gResized = 0;
    if (!sizeOk()) {
      waitForSize();
    } else {
      // Some terminals reflow or clear on resize: draw everything again.
      writeAll("\x1b[0m\x1b[H\x1b[2J");
      renderer_.invalidate();
    }
  }
  if (!sizeOk()) waitForSize();
  writeAll(renderer_.frame(screen));
}

void PosixTerminal::fill(int timeoutMs) {
  pollfd p{in_, POLLIN, 0};
  int r = ::poll(&p, 1, timeoutMs);
  if (r <= 0) return;  // timeout, or a signal: the caller looks at the flags
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    if (!(p.revents & POLLIN)) throw Terminated{SIGHUP};
  }
  unsigned char buf[256];
  ssize_t n = ::read(in_, buf, sizeof buf);
  if (n == 0) throw Terminated{SIGHUP};
  if (n < 0) return;
  int64_t now = nowMs();
  for (ssize_t i = 0; i < n; ++i) decoder_.feed(buf[i], now);
}

Key PosixTerminal::readKey(const Screen& screen) {
  for (;;) {
    checkSignals();
    if (auto k = decoder_.next(nowMs())) return *k;
    render(screen);
    int64_t wait = decoder_.msUntilTimeout(nowMs());
    fill(wait < 0 ? -1 : static_cast<int>(wait) + 1);
  }
}

std::optional<Key> PosixTerminal::pollKey(const Screen& screen) {
  checkSignals();
  render(screen);
  fill(0);
  return decoder_.next(nowMs());
}

void PosixTerminal::sound(int) { bell(); }

void PosixTerminal::bell() { writeAll("\a"); }

void PosixTerminal::delay(int ms, const Screen& screen) {
  render(screen);
  int64_t until = nowMs() + ms;
  for (;;) {
    checkSignals();
    int64_t left = until - nowMs();
    if (left <= 0) return;
    timespec ts{static_cast<time_t>(left / 1000), static_cast<long>((left % 1000) * 1000000)};
    nanosleep(&ts, nullptr);  // a signal cuts it short; the loop looks at the flags
  }
}

void PosixTerminal::present(const Screen& screen) {
  if (!restored_) render(screen);
}

void PosixTerminal::restore(const Screen* finalScreen) {
  if (restored_) return;
  if (finalScreen != nullptr && gSignal != SIGHUP) {
    writeAll(renderer_.frame(*finalScreen));
    // Leave the cursor below the last used row, so the shell's prompt does not
    // overwrite the final screen.
    int last = 0;
    for (int r = 1; r <= Screen::kRows; ++r)
      if (!finalScreen->row(r).empty()) last = r;
    std::string out = "\x1b[0m";
    if (last < Screen::kRows)
      out += "\x1b[" + std::to_string(last + 1) + ";1H";
    else
      out += "\x1b[25;1H\r\n";
    writeAll(out);
  }
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) writeAll(*it);
  undo_.clear();
  tcsetattr(in_, TCSAFLUSH, saved_);
  restored_ = true;
}

}  // namespace console
