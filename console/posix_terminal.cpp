#include "console/posix_terminal.hpp"

#include <fcntl.h>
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

// Typed-ahead input kept in memory at most; the rest waits in the terminal.
constexpr size_t kMaxQueued = 1 << 20;

}  // namespace

std::string exitClearing(const Screen& s, const Viewport& view) {
  // Terminal row y shows screen row view.row + y - 1 through the window.
  auto blank = [&](int y) {
    for (int c = view.col; c < view.col + view.cols; ++c) {
      uint8_t ch = s.at(c, view.row + y - 1).ch;
      if (ch != ' ' && ch != 0 && ch != 255) return false;
    }
    return true;
  };
  int last = 0;
  for (int y = 1; y <= view.rows; ++y)
    if (!blank(y)) last = y;
  std::string out = "\x1b[0m";
  for (int y = 1; y < last; ++y)
    if (blank(y)) out += "\x1b[" + std::to_string(y) + ";1H\x1b[2K";
  // The cursor below the last row of text, so the shell's prompt does not
  // overwrite the final screen.
  if (last < view.rows)
    out += "\x1b[" + std::to_string(last + 1) + ";1H\x1b[J";
  else
    out += "\x1b[" + std::to_string(view.rows) + ";1H\r\n";
  return out;
}

std::string PosixTerminal::unusable(const char* term) {
  if (term == nullptr || *term == '\0') return "TERM is not set";
  if (std::strcmp(term, "dumb") == 0) return "the terminal is dumb (TERM=dumb)";
  return "";
}

PosixTerminal::PosixTerminal(int inFd, int outFd)
    : in_(inFd), out_(outFd), decoder_(KeyDecoder::escTimeoutFrom(std::getenv("ESCDELAY"))) {
  waitForForeground();
  saved_ = new termios;
  tcgetattr(in_, saved_);
  enterRawMode();
  charset_ = charsetOfEnvironment();
  input_ = InputCharset(charset_);
  renderer_.setCharset(charset_);
  outer_ = setStopHandler(this);
  // Autowrap off (so the bottom-right cell cannot scroll), screen cleared once:
  // the program draws every cell itself.
  undo_.push_back("\x1b[?7h");
  undo_.push_back("\x1b[0 q\x1b[?25h");
  undo_.push_back("\x1b[0m");
  writeBestEffort("\x1b[?7l\x1b[0m\x1b[H\x1b[2J");
  try {
    askForFullSize();
  } catch (const Terminated&) {
    // still pending: the first key wait ends the program
  }
}

void PosixTerminal::enterRawMode() {
  termios raw = *saved_;
  // Raw keys: no echo, no line editing, Ctrl-C as byte 3, Ctrl-S and Ctrl-Q as keys.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Without flushing: keys typed ahead (a program's first entry typed while
  // it starts) are kept.
  tcsetattr(in_, TCSANOW, &raw);
}

// The launcher hands the terminal to a program in raw mode, so that no key
// raises a real signal and nothing typed ahead is lost on the way.
void PosixTerminal::suspend() {
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) writeAll(*it);
  writeAll("\x1b[H\x1b[2J");
  handedOver_ = true;
}

void PosixTerminal::resume() {
  handedOver_ = false;
  enterRawMode();
  // Keys the program left unread are not meant for the menu.
  tcflush(in_, TCIFLUSH);
  decoder_.clear();
  breakPending_ = false;
  writeAll("\x1b[?7l\x1b[0m\x1b[H\x1b[2J");
  renderer_.invalidate();
}

PosixTerminal::~PosixTerminal() {
  restore(nullptr);
  setStopHandler(outer_);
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
      if (errno != EINTR) return;  // the terminal is gone; nothing more to show
      if (int sig = pendingTermination()) {
        // Nobody reads the terminal: more output would block the way out too.
        outputBlocked_ = true;
        throw Terminated{sig};
      }
      continue;
    }
    done += static_cast<size_t>(n);
    // A write cut short by a signal: the rest would block again.
    if (done < bytes.size() && pendingTermination() != 0) {
      outputBlocked_ = true;
      throw Terminated{pendingTermination()};
    }
  }
}

void PosixTerminal::writeBestEffort(const std::string& bytes) {
  if (outputBlocked_) {
    // One try that cannot block; what does not fit is dropped.
    int flags = fcntl(out_, F_GETFL);
    if (flags < 0) return;
    fcntl(out_, F_SETFL, flags | O_NONBLOCK);
    ssize_t n = ::write(out_, bytes.data(), bytes.size());
    (void)n;
    fcntl(out_, F_SETFL, flags);
    return;
  }
  try {
    writeAll(bytes);
  } catch (const Terminated&) {
    // the flags stay set; the program is on its way out anyway
  }
}

void PosixTerminal::checkSignals(const Screen* screen) {
  if (int sig = pendingTermination()) throw Terminated{sig};
  if (takeStopRequest()) stopProcess();
  if (takeContinued()) afterContinue();
  if (redraw_ && screen != nullptr) render(*screen);
}

void PosixTerminal::render(const Screen& screen) {
  const TermSize size = fitToTerminal();
  view_ = followView(screen, seenWrites_, view_, size.cols, size.rows);
  writeAll(renderer_.frame(screen, view_));
}

void PosixTerminal::take(const unsigned char* bytes, size_t n) {
  int64_t now = nowMs();
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = bytes[i];
    if (b == 3) {
      // Ctrl-C acts at once: the keys queued before it are dropped.
      decoder_.clear();
      input_ = InputCharset(charset_);
      breakPending_ = true;
      continue;
    }
    if (b == 26 && underJobControl()) {
      // Ctrl-Z does what the terminal would do with signals on: stop the job.
      kill(0, SIGTSTP);
      continue;
    }
    uint8_t c;
    if (input_.feed(b, &c)) decoder_.feed(c, now);
  }
}

bool PosixTerminal::fill(int timeoutMs) {
  pollfd p{in_, POLLIN, 0};
  int r = ::poll(&p, 1, timeoutMs);
  if (r <= 0) return false;  // timeout, or a signal: the caller looks at the flags
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    if (!(p.revents & POLLIN)) throw Terminated{SIGHUP};
  }
  unsigned char buf[4096];
  ssize_t n = ::read(in_, buf, readAhead_ ? sizeof buf : 1);
  if (n == 0) throw Terminated{SIGHUP};
  if (n < 0) return false;
  take(buf, static_cast<size_t>(n));
  return true;
}

void PosixTerminal::drain() {
  if (!readAhead_) return;
  for (size_t got = 0; got < kMaxQueued;) {
    pollfd p{in_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
    unsigned char buf[4096];
    ssize_t n = ::read(in_, buf, sizeof buf);
    if (n <= 0) return;  // an end is noticed by the next blocking wait
    take(buf, static_cast<size_t>(n));
    got += static_cast<size_t>(n);
  }
}

Key PosixTerminal::readKey(const Screen& screen) {
  for (;;) {
    drain();
    checkSignals(&screen);
    if (breakPending_) {
      breakPending_ = false;
      seenWrites_ = screen.writes();
      return Key{false, 3};
    }
    if (auto k = decoder_.next(nowMs())) {
      seenWrites_ = screen.writes();
      return *k;
    }
    // Keys already typed come before showing the screen: a paste is taken
    // in one go, not one frame per key.
    if (fill(0)) continue;
    render(screen);
    int64_t wait = decoder_.msUntilTimeout(nowMs());
    fill(wait < 0 ? -1 : static_cast<int>(wait) + 1);
  }
}

std::optional<Key> PosixTerminal::pollKey(const Screen& screen) {
  checkSignals(&screen);
  render(screen);
  drain();
  if (!readAhead_) fill(0);
  std::optional<Key> k;
  if (breakPending_) {
    breakPending_ = false;
    k = Key{false, 3};
  } else {
    k = decoder_.next(nowMs());
  }
  if (k) seenWrites_ = screen.writes();
  return k;
}

bool PosixTerminal::keyWaiting() {
  drain();
  if (!readAhead_) fill(0);
  return breakPending_ || !decoder_.empty();
}

void PosixTerminal::sound(int) { bell(); }

void PosixTerminal::bell() { writeAll("\a"); }

// A delay (and a tone, which lasts one) watches the keyboard: after Ctrl-C it
// ends at once, and the program reads the Ctrl-C next.
void PosixTerminal::delay(int ms, const Screen& screen) {
  render(screen);
  int64_t until = nowMs() + ms;
  for (;;) {
    drain();
    checkSignals(&screen);
    if (breakPending_) return;
    int64_t left = until - nowMs();
    if (left <= 0) return;
    pollfd p{in_, POLLIN, 0};
    ::poll(&p, readAhead_ ? 1 : 0, static_cast<int>(left));  // a key or a signal cuts it short; the loop looks
  }
}

void PosixTerminal::present(const Screen& screen) {
  if (!restored_) render(screen);
}

void PosixTerminal::restore(const Screen* finalScreen) {
  if (restored_) return;
  try {
    if (finalScreen != nullptr && pendingTermination() != SIGHUP && !outputBlocked_ && !handedOver_)
      showFinalScreen(*finalScreen);
  } catch (const Terminated&) {
    // a second signal while the final screen was written: the modes still come back
  }
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) writeBestEffort(*it);
  undo_.clear();
  try {
    if (!outputBlocked_) giveBackFoundSize();
  } catch (const Terminated&) {
  }
  if (outputBlocked_) {
    // Waiting for the output to drain would wait for ever.
    tcsetattr(in_, TCSANOW, saved_);
    tcflush(in_, TCIFLUSH);
  } else {
    tcsetattr(in_, TCSAFLUSH, saved_);
  }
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
  if (takeResized() || redraw_) {
    redraw_ = false;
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
    takeResized();
    checkSignals(nullptr);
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
  takeResized();
  writeAll("\x1b[0m\x1b[H\x1b[2J");
  renderer_.invalidate();
}

// The final screen through the window the terminal has (no markers: they
// would outlive the program), the cursor below its last used row.
void PosixTerminal::showFinalScreen(const Screen& screen) {
  const TermSize size = termSize();
  if (takeResized() || !viewFits(size.cols, size.rows)) {
    writeAll("\x1b[0m\x1b[H\x1b[2J");
    renderer_.invalidate();
    if (!viewFits(size.cols, size.rows)) return;  // no room for it: only the notice goes
  }
  Viewport view = followView(screen, seenWrites_, view_, size.cols, size.rows);
  view.markers = false;
  writeAll(renderer_.frame(screen, view) + exitClearing(screen, view));
}

// --- Job control ---------------------------------------------------------

// A program started in the background (`pinet &`) waits, stopped, until it
// is brought to the foreground: before that the terminal's settings are the
// shell's, not the ones to come back to.
void PosixTerminal::waitForForeground() {
  if (!underJobControl()) return;
  for (int tries = 0; tries < 100; ++tries) {
    pid_t fg = tcgetpgrp(in_);
    if (fg < 0 || fg == getpgrp()) return;
    kill(0, SIGTTIN);
  }
}

void PosixTerminal::beforeStop() {
  if (restored_) {
    if (outer_) outer_->beforeStop();
    return;
  }
  if (!handedOver_) {
    // The shell's prompt goes below the screen.
    writeBestEffort("\x1b[0m\x1b[" + std::to_string(termSize().rows) + ";1H\r\n");
  }
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) writeBestEffort(*it);
  tcsetattr(in_, TCSADRAIN, saved_);
  // This terminal's modes were the menu's; the shell's are the menu's to give back.
  if (outer_) outer_->beforeStop();
}

void PosixTerminal::afterContinue() {
  if (outer_) outer_->afterContinue();
  // Stopped by SIGSTOP or SIGTSTP alike: the shell may have changed any mode.
  if (restored_ || handedOver_) return;
  enterRawMode();
  writeBestEffort("\x1b[?7l");
  redraw_ = true;
}

bool PosixTerminal::breakTyped() {
  if (handedOver_ || restored_) return false;
  drain();
  return breakPending_;
}

}  // namespace console
