// FieldUnit::editField with any width, length, place, mode, pad and starting
// text, called again and again on its own result as a form does: the text it
// gives is never longer than L and never ends in the pad character, it is the
// text a model of the field's keys builds, the cells of the field show the
// model's text from the first visible place, no cell outside the field
// changes, the cursor is where the model puts it and every refusal beeps.
//
// Input: eight bytes of parameters, a starting text (its length first), then
// the bytes a terminal would send.
#include <array>
#include <deque>
#include <vector>

#include "console/fuzz/fuzz_check.hpp"
#include "console/halt.hpp"
#include "console/key_decoder.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "fieldentry/field_unit.hpp"

namespace {

struct Code {
  uint8_t code;
  bool scan;
};

enum Class { Nothing, Character, Backspace, Left, Right, Del, Ins, BeepKey, Done };

Class classify(bool extended, uint8_t code, char mode, bool& refused) {
  refused = false;
  if (extended) {
    switch (code) {
      case 75: return Left;
      case 77: return Right;
      case 83: return Del;
      case 82: return Ins;
      case 15:
      case 71:
      case 79: return BeepKey;
      default: return Nothing;
    }
  }
  if (code == 13 || code == 27) return Done;
  if (code == 8) return Backspace;
  bool numeric = (code >= '0' && code <= '9') || code == '-' || code == '.' || code == ' ';
  bool other = (code >= 33 && code <= 254) && !numeric;
  if (numeric) return Character;
  if (other && mode == 'N') {
    refused = true;
    return Nothing;
  }
  return other ? Character : Nothing;
}

struct Model {
  std::deque<Code> codes;
  int beeps = 0;
  int cursorCol = 1, cursorRow = 1;
  std::string shown;  // the L characters at the end, pads included
  int firstVisible = 1;

  std::optional<Code> read() {
    if (codes.empty()) return std::nullopt;
    Code c = codes.front();
    codes.pop_front();
    return c;
  }

  // One edit; nullopt when the keys end first or Ctrl-C stops it.
  std::optional<std::string> edit(std::string text, int w, int l, int x, int y, char mode, char pad) {
    l = std::max(l, 1);
    w = std::max(w, 1);
    text.resize(std::min(text.size(), size_t(l)));
    text.append(size_t(l) - text.size(), pad);
    int p = 1, v = 1;
    bool insert = true;
    for (;;) {
      shown = text;
      firstVisible = v;
      int c = x + p - v - (p - v == w ? 1 : 0), row = y;
      while (c > 80) c -= 80, ++row;
      if (c >= 1 && c <= 80 && row >= 1 && row <= 25) cursorCol = c, cursorRow = row;
      auto first = read();
      if (!first || (!first->scan && first->code == 3)) return std::nullopt;
      bool extended = first->code == 0;
      uint8_t code = first->code;
      if (extended) {
        auto second = read();
        if (!second || (!second->scan && second->code == 3)) return std::nullopt;
        code = second->code;
      }
      bool refused;
      Class k = classify(extended, code, mode, refused);
      if (refused) ++beeps;
      auto removeAt = [&](int at) {
        text.erase(size_t(at - 1), 1);
        text += pad;
      };
      switch (k) {
        case Character:
          if (text[size_t(l - 1)] != pad && (insert || p == l)) {
            ++beeps;
            break;
          }
          if (p == l) {
            text[size_t(l - 1)] = char(code);
          } else if (insert) {
            text.pop_back();
            text.insert(size_t(p - 1), 1, char(code));
          } else {
            text[size_t(p - 1)] = char(code);
          }
          if (p == v + w) ++v;
          if (p < l) ++p;
          break;
        case Backspace:
          if (p > 1) {
            --p;
            removeAt(p);
            if (v > 1) --v;
          } else {
            ++beeps;
          }
          break;
        case Left:
          if (p == 1) return finish(text, pad);
          --p;
          if (p < v) --v;
          break;
        case Right:
          if (text[size_t(p - 1)] == pad || p >= l) return finish(text, pad);
          ++p;
          if (p == v + w) ++v;
          break;
        case Del: removeAt(p); break;
        case Ins: insert = !insert; break;
        case BeepKey: ++beeps; break;
        case Done: return finish(text, pad);
        case Nothing: break;
      }
    }
  }

  std::string finish(const std::string& text, char pad) {
    shown = text;
    size_t last = text.find_last_not_of(pad);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2048) return 0;
  fuzz::Bytes in(data, size);
  int w = in.byte() % 90, l = in.byte() % 100;  // 0 is taken as 1
  int x = 1 + in.byte() % 80, y = 1 + in.byte() % 25;
  char mode = (in.byte() & 1) ? 'N' : 'T';
  int fg = in.byte() % 16, bg = in.byte() % 8;
  static const char pads[] = {fieldentry::kPad, ' ', '_', '0'};
  char pad = pads[in.byte() % 4];
  std::string text;
  for (int n = in.byte() % 110; n > 0; --n) text += static_cast<char>(in.byte());
  std::string_view bytes = in.rest();

  const std::vector<console::Key> keys = console::keysOf(bytes);

  console::Screen screen;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) screen.at(c, r) = console::Cell{uint8_t('a' + (r * 80 + c) % 26), 0x1E};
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
  fieldentry::FieldUnit unit(con);
  int start = (y - 1) * 80 + (x - 1);
  for (int n = 0;; ++n) {
    std::array<console::Cell, 2000> before = screen.cells();
    std::optional<std::string> want = model.edit(text, w, l, x, y, mode, pad);
    try {
      const fieldentry::Accept accept = mode == 'N' ? fieldentry::Accept::Numeric : fieldentry::Accept::Any;
      text = unit.editField(text, {x, y, w, l, accept, static_cast<uint8_t>(bg * 16 + fg), pad});
    } catch (console::ScriptExhausted&) {
      FUZZ_CHECK(!want, "edit %d: the keys ran out, but the model has '%s'", n, fuzz::show(*want).c_str());
      break;
    } catch (console::Halt& h) {
      FUZZ_CHECK(!want && h.code == 255, "edit %d: halt %d", n, h.code);
      break;
    }
    FUZZ_CHECK(want.has_value(), "edit %d: ended with '%s' where the model reads on", n, fuzz::show(text).c_str());
    FUZZ_CHECK(text == *want, "edit %d: '%s', the keys make '%s'", n, fuzz::show(text).c_str(),
               fuzz::show(*want).c_str());
    FUZZ_CHECK(static_cast<int>(text.size()) <= std::max(l, 1), "edit %d: %zu characters in a field of %d", n,
               text.size(), l);
    FUZZ_CHECK(text.empty() || text.back() != pad, "edit %d: ends in the pad", n);
    FUZZ_CHECK(screen.cursorCol() == model.cursorCol && screen.cursorRow() == model.cursorRow,
               "edit %d: cursor at %d,%d, the model puts it at %d,%d", n, screen.cursorCol(), screen.cursorRow(),
               model.cursorCol, model.cursorRow);
    std::string_view view = std::string_view(model.shown).substr(size_t(model.firstVisible - 1));
    int cells = std::min<int>(std::max(w, 1), static_cast<int>(view.size()));
    auto attr = static_cast<uint8_t>(bg * 16 + fg);
    for (int i = 0; i < 2000; ++i) {
      console::Cell now = screen.cells()[size_t(i)];
      int k = i - start;
      if (k >= 0 && k < cells) {
        FUZZ_CHECK(now == (console::Cell{uint8_t(view[size_t(k)]), attr}), "edit %d: field cell %d shows %d, not %d", n,
                   k, now.ch, uint8_t(view[size_t(k)]));
      } else if (k < 0 || k >= std::max(w, 1)) {
        FUZZ_CHECK(now == before[size_t(i)], "edit %d: cell %d,%d outside the field changed", n, i % 80 + 1,
                   i / 80 + 1);
      }
    }
  }
  int tones = 0;
  for (const console::Tone& t : term.tones) {
    FUZZ_CHECK(t.hz == 600 && t.ms == 250, "a tone of %d Hz for %d ms", t.hz, t.ms);
    ++tones;
  }
  FUZZ_CHECK(tones == model.beeps, "%d beeps, the model gives %d", tones, model.beeps);
  return 0;
}
