#include "console/key_waits.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/host.hpp"

namespace console {

namespace {

// Status lines of the console layer stand apart from the program's screen.
constexpr uint8_t kStatusAttr = 0x70;
constexpr size_t kPage = Screen::kRows - 1;  // the hint covers row 25

// Rows 1..rows of `onto`: the screen `back` lines before the live one, the
// kept scrolled-off lines first, then the live rows. Drawn from the bottom up,
// so that the top row is the newest: a terminal that shows only part of the
// screen shows the view from its top.
void drawBack(Screen& onto, const Screen& live, size_t back, int rows) {
  const auto& kept = live.scrolledOff();
  const size_t first = kept.size() - std::min(back, kept.size());
  for (int r = rows; r >= 1; --r) {
    size_t i = first + static_cast<size_t>(r - 1);
    for (int c = 1; c <= Screen::kCols; ++c)
      onto.at(c, r) =
          i < kept.size() ? kept[i][static_cast<size_t>(c - 1)] : live.at(c, static_cast<int>(i - kept.size()) + 1);
  }
  onto.setCursor(1, 1);
  onto.setCursorShape(CursorShape::Hidden);
}

// The message is UTF-8 (a folder's name may be anything): row 25 shows it in
// the screen's own character set.
void statusRow(Screen& s, std::string_view utf8) {
  const std::string text = cp437(utf8);
  s.fill(1, Screen::kRows, Screen::kCols, Screen::kRows, Cell{' ', kStatusAttr});
  for (size_t i = 0; i < text.size() && i < static_cast<size_t>(Screen::kCols); ++i)
    s.at(static_cast<int>(i) + 1, Screen::kRows) = Cell{static_cast<uint8_t>(text[i]), kStatusAttr};
  s.setCursorShape(CursorShape::Hidden);
}

std::string reason(int err, Language language) {
  if (language == Language::Serbian) {
    switch (err) {
      case EACCES:
      case EPERM: return "nema dozvole za pisanje";
      case ENOENT:
      case ENOTDIR: return "nema tog direktorijuma";
      case ENOSPC:
      case EDQUOT: return "nema mesta na disku";
      case EROFS: return "disk je samo za citanje";
      default: break;
    }
  }
  return std::strerror(err);
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool isKey(Key k, uint8_t scanCode) { return k.extended && k.code == scanCode; }

// The start of the message that names the saved file.
std::string savedTo(Language language) {
  return language == Language::Serbian ? "Ekran snimljen: " : "Screen saved to ";
}

}  // namespace

Screen lookBackView(const Screen& live, size_t back) {
  // A copy keeps the live screen's write counts: what is drawn over it is
  // newer, which a terminal showing part of the screen follows.
  Screen view = live;
  drawBack(view, live, back, Screen::kRows);
  return view;
}

std::string savedScreenStem(std::string_view program, std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return "rfcalc-" + std::string(program) + "-" + stamp;
}

std::string saveScreen(const Screen& screen, std::string_view program, std::string_view dir, std::time_t when,
                       Language language, std::string_view below) {
  const bool sr = language == Language::Serbian;
  const std::string stem = savedScreenStem(program, when);
  std::string prefix = dir.empty() ? "" : std::string(dir) + (dir.back() == '/' ? "" : "/");
  // An earlier save of the same second is never overwritten.
  int fd = -1;
  std::string path;
  for (int n = 1; n <= 99 && fd < 0; ++n) {
    path = prefix + stem;
    if (n > 1) path += '-' + std::to_string(n);  // (appended: g++ 12 -O3 warns falsely on "-" + string)
    path += ".txt";
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  std::string failed = sr ? "Ekran nije snimljen: " : "Screen not saved: ";
  if (fd < 0) return failed + reason(errno, language);
  bool ok = writeAll(fd, screen.dump() + std::string(below));
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(path.c_str());
    return failed + reason(err, language);
  }
  std::string said = savedTo(language);
  if (cp437(said + path).size() > static_cast<size_t>(Screen::kCols)) path = path.substr(prefix.size());
  return said + path;
}

std::string savedElsewhere(bool saved, std::string_view name, Language language) {
  if (saved) return savedTo(language) + std::string(name);
  return language == Language::Serbian ? "Ekran nije snimljen" : "Screen not saved";
}

Key KeyWaits::read(const Screen& shown, const Screen& saved) {
  Key k = terminal_.readKey(shown);
  while (!k.extended && k.code == kCtrlP) {
    const std::string said = host().saveScreen(saved, program_, language_, describeDesign(design_));
    Screen withMessage = shown;  // the message is the newest row: in view on any terminal
    statusRow(withMessage, said);
    k = terminal_.readKey(withMessage);
  }
  return k;
}

Key KeyWaits::next() { return read(screen_, screen_); }

Key KeyWaits::nextAtPause() {
  size_t back = 0;
  const char* hint = language_ == Language::Serbian
                         ? " Pregled unazad: PgUp PgDn strelice gore/dole; drugi taster - povratak"
                         : " Looking back: PgUp PgDn Up Down scroll; any other key returns";
  for (;;) {
    const size_t kept = screen_.scrolledOff().size();
    Key k;
    if (back == 0) {
      k = read(screen_, screen_);
      if (kept == 0 || !(isKey(k, scan::Up) || isKey(k, scan::PgUp))) return k;
    } else {
      // The hint goes first: on a terminal that shows part of the screen the
      // view's rows come before it.
      Screen shown = screen_;
      statusRow(shown, hint);
      drawBack(shown, screen_, back, Screen::kRows - 1);
      k = read(shown, lookBackView(screen_, back));
    }
    if (isKey(k, scan::Up))
      back = std::min(back + 1, kept);
    else if (isKey(k, scan::PgUp))
      back = std::min(back + kPage, kept);
    else if (isKey(k, scan::Down))
      back = back - 1;
    else if (isKey(k, scan::PgDn))
      back = back > kPage ? back - kPage : 0;
    else
      return k;  // back to the live screen, and the key does what it does there
  }
}

}  // namespace console
