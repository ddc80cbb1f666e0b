// The window console's line editor (readLine) through a scripted terminal,
// in a window of any size: each line it gives is the line a model of the
// editing keys builds from the same keys, never longer than 126 characters
// nor than the length asked for, made of characters of code 32 and above, and
// the cursor stays inside the window.
//
// Input: four bytes for the window, one for the maximum length, then the
// bytes a terminal would send.
#include <deque>
#include <vector>

#include "console/fuzz/fuzz_check.hpp"
#include "console/halt.hpp"
#include "console/key_decoder.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "console/window_console.hpp"

namespace {

// The codes the console's readKey gives: a character, or 0 and then the scan
// code. Ctrl-C from the keyboard ends the program.
struct Code {
  uint8_t code;
  bool scan;
};

struct Model {
  std::deque<Code> codes;
  std::string previous;
  bool stopped = false;  // Ctrl-C or the keys ran out

  std::optional<Code> read() {
    if (codes.empty()) return std::nullopt;
    Code c = codes.front();
    codes.pop_front();
    return c;
  }

  // The next line, or nullopt when the keys end first or Ctrl-C stops it.
  std::optional<std::string> line() {
    std::string s;
    for (;;) {
      auto c = read();
      if (!c || (!c->scan && c->code == 3)) return std::nullopt;
      if (c->code == 0) {
        auto second = read();
        if (!second || (!second->scan && second->code == 3)) return std::nullopt;
        continue;
      }
      switch (c->code) {
        case 13: previous = s; return s;
        case 8:
        case 19:
          if (!s.empty()) s.pop_back();
          break;
        case 27:
        case 1: s.clear(); break;
        case 4:
          if (s.size() < previous.size() && s.size() < 126) s += previous[s.size()];
          break;
        case 6:
          while (s.size() < previous.size() && s.size() < 126) s += previous[s.size()];
          break;
        default:
          if (c->code >= 32 && s.size() < 126) s += static_cast<char>(c->code);
          break;
      }
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2048) return 0;
  fuzz::Bytes in(data, size);
  int x1 = 1 + in.byte() % 80, y1 = 1 + in.byte() % 25;
  int x2 = x1 + in.byte() % (81 - x1), y2 = y1 + in.byte() % (26 - y1);
  int maxLength = in.byte();
  std::string_view bytes = in.rest();

  const std::vector<console::Key> keys = console::keysOf(bytes);

  console::Screen screen;
  console::ScriptedTerminal term;
  Model model;
  for (console::Key k : keys) {
    term.key(k);
    if (k.extended) {
      model.codes.push_back({0, false});
      model.codes.push_back({k.code, true});
    } else {
      model.codes.push_back({k.code, false});
    }
  }
  console::WindowConsole con(term, screen, numeric::NumberBuild::Real48);
  con.window(x1, y1, x2, y2);
  for (int n = 0;; ++n) {
    std::optional<std::string> want = model.line();
    std::string got;
    try {
      got = con.readLine(maxLength);
    } catch (console::ScriptExhausted&) {
      FUZZ_CHECK(!want, "line %d: the keys ran out, but the model has '%s'", n, fuzz::show(*want).c_str());
      break;
    } catch (console::Halt& h) {
      FUZZ_CHECK(!want && h.code == 255, "line %d: halt %d", n, h.code);
      break;
    }
    FUZZ_CHECK(want.has_value(), "line %d: '%s' without its Enter", n, fuzz::show(got).c_str());
    if (static_cast<int>(want->size()) > maxLength) want->resize(static_cast<size_t>(maxLength));
    FUZZ_CHECK(got == *want, "line %d: '%s', the keys make '%s'", n, fuzz::show(got).c_str(),
               fuzz::show(*want).c_str());
    FUZZ_CHECK(static_cast<int>(got.size()) <= std::min(126, maxLength), "line %d: %zu characters, at most %d", n,
               got.size(), std::min(126, maxLength));
    for (char c : got) FUZZ_CHECK(static_cast<uint8_t>(c) >= 32, "line %d: control character %d", n, c);
    FUZZ_CHECK(con.whereX() >= 1 && con.whereX() <= x2 - x1 + 1 && con.whereY() >= 1 && con.whereY() <= y2 - y1 + 1,
               "line %d: cursor at %d,%d outside the window", n, con.whereX(), con.whereY());
  }
  return 0;
}
