#include "console/posix_terminal.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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
  askForFullSize();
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

void PosixTerminal::render(const Screen& screen) {
  const TermSize size = fitToTerminal();
  view_ = followView(screen, seenWrites_, view_, size.cols, size.rows);
  writeAll(renderer_.frame(screen, view_));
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
    if (auto k = decoder_.next(nowMs())) {
      seenWrites_ = screen.writes();
      return *k;
    }
    render(screen);
    int64_t wait = decoder_.msUntilTimeout(nowMs());
    fill(wait < 0 ? -1 : static_cast<int>(wait) + 1);
  }
}

std::optional<Key> PosixTerminal::pollKey(const Screen& screen) {
  checkSignals();
  render(screen);
  fill(0);
  auto k = decoder_.next(nowMs());
  if (k) seenWrites_ = screen.writes();
  return k;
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
  if (finalScreen != nullptr && gSignal != SIGHUP) showFinalScreen(*finalScreen);
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) writeAll(*it);
  undo_.clear();
  giveBackFoundSize();
  tcsetattr(in_, TCSAFLUSH, saved_);
  restored_ = true;
}

// --- Terminal size -------------------------------------------------------

namespace {

// How long a terminal that honours the resize request gets to do it.
constexpr int kResizeWaitMs = 150;

std::string resizeRequest(int cols, int rows) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

}  // namespace

PosixTerminal::TermSize PosixTerminal::termSize() const {
  winsize ws{};
  if (ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0)
    return {Screen::kCols, Screen::kRows};  // unknown: assume it fits
  return {ws.ws_col, ws.ws_row};
}

// The xterm window operation asks for 80x25 (never for less than there is);
// many terminals simply grow. Keys typed meanwhile stay unread for later.
void PosixTerminal::askForFullSize() {
  const char* setting = std::getenv("RFCALC_RESIZE");
  if (setting != nullptr && std::strcmp(setting, "0") == 0) return;
  const TermSize size = termSize();
  if (size.cols >= Screen::kCols && size.rows >= Screen::kRows) return;
  found_ = size;
  writeAll(resizeRequest(std::max(size.cols, Screen::kCols), std::max(size.rows, Screen::kRows)));
  const int64_t until = nowMs() + kResizeWaitMs;
  for (int64_t now = nowMs(); now < until; now = nowMs()) {
    const TermSize t = termSize();
    if (t.cols >= Screen::kCols && t.rows >= Screen::kRows) return;
    // Not every terminal's resize reaches us as SIGWINCH: look again soon.
    const int64_t step = std::min<int64_t>(until - now, 10);
    timespec ts{0, static_cast<long>(step * 1000000)};
    nanosleep(&ts, nullptr);
  }
}

// The user's window as it was: only when it was asked to grow and did.
void PosixTerminal::giveBackFoundSize() {
  if (found_.cols == 0 || termSize() == found_) return;
  writeAll(resizeRequest(found_.cols, found_.rows));
}

// The terminal's size once it can show a window of the screen; after a resize
// everything is drawn again.
PosixTerminal::TermSize PosixTerminal::fitToTerminal() {
  if (gResized) {
    gResized = 0;
    // Some terminals reflow or clear on resize.
    writeAll("\x1b[0m\x1b[H\x1b[2J");
    renderer_.invalidate();
  }
  TermSize size = termSize();
  if (!viewFits(size.cols, size.rows)) {
    waitWhileTooSmall();
    size = termSize();
  }
  return size;
}

// The notice until the terminal is large enough. Keys typed meanwhile are
// dropped, as the user cannot see what they would answer; Ctrl-C still ends
// the program.
void PosixTerminal::waitWhileTooSmall() {
  TermSize shown{0, 0};
  for (;;) {
    const TermSize size = termSize();
    if (viewFits(size.cols, size.rows)) break;
    if (!(size == shown)) {
      std::string notice = "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
      for (const NoticeLine& line : smallTerminalNotice(size.cols, size.rows))
        notice += "\x1b[" + std::to_string(line.row) + ";" + std::to_string(line.col) + "H" + line.text;
      writeAll(notice);
      shown = size;
    }
    gResized = 0;
    checkSignals();
    // A resize wakes the wait; a terminal that sends no SIGWINCH is looked at again soon.
    pollfd p{in_, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) && !(p.revents & POLLIN)) throw Terminated{SIGHUP};
    unsigned char buf[256];
    ssize_t n = ::read(in_, buf, sizeof buf);
    if (n == 0) throw Terminated{SIGHUP};
    for (ssize_t i = 0; i < n; ++i)
      if (buf[i] == 3) throw Halt{255};
  }
  gResized = 0;
  writeAll("\x1b[0m\x1b[H\x1b[2J");
  renderer_.invalidate();
}

// The final screen through the window the terminal has (no markers: they
// would outlive the program), the cursor below its last used row.
void PosixTerminal::showFinalScreen(const Screen& screen) {
  const TermSize size = termSize();
  if (gResized || !viewFits(size.cols, size.rows)) {
    writeAll("\x1b[0m\x1b[H\x1b[2J");
    renderer_.invalidate();
    if (!viewFits(size.cols, size.rows)) return;  // no room for it: only the notice goes
  }
  Viewport view = followView(screen, seenWrites_, view_, size.cols, size.rows);
  view.markers = false;
  writeAll(renderer_.frame(screen, view));
  int last = 0;
  for (int y = 1; y <= view.rows; ++y)
    if (!screen.row(view.row + y - 1).empty()) last = y;
  std::string out = "\x1b[0m";
  if (last < view.rows)
    out += "\x1b[" + std::to_string(last + 1) + ";1H";
  else
    out += "\x1b[" + std::to_string(view.rows) + ";1H\r\n";
  writeAll(out);
}

}  // namespace console
