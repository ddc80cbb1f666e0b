// What every key wait of a program offers besides the key itself: Ctrl-P
// saves the screen as a text file, and at a "press any key" wait after lines
// scrolled off the top, PgUp/PgDn and Up/Down look back over them.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "console/design_note.hpp"
#include "console/language.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace console {

constexpr uint8_t kCtrlP = 16;

class KeyWaits {
 public:
  KeyWaits(Terminal& terminal, Screen& screen) : terminal_(terminal), screen_(screen) {}

  // The program's name (for the saved file's name) and language.
  void identify(std::string_view program, Language language) {
    program_ = program;
    language_ = language;
  }

  // The design on the screen from now on (an empty note: none), written
  // below a saved screen's rows.
  void noteDesign(DesignNote note) { design_ = std::move(note); }

  // The next key of the program.
  Key next();
  // The next key at a wait where any key goes on: the look-back view first.
  Key nextAtPause();

 private:
  // The next key that is not Ctrl-P while `shown` is on the screen; Ctrl-P
  // saves `saved` and shows where until the next key.
  Key read(const Screen& shown, const Screen& saved);

  Terminal& terminal_;
  Screen& screen_;
  std::string program_ = "rfcalc";
  Language language_ = Language::English;
  DesignNote design_;
};

// The screen `back` lines before the live one: the kept scrolled-off lines,
// then the live rows (the cursor hidden).
Screen lookBackView(const Screen& live, size_t back);

// rfcalc-<program>-<yyyymmdd>-<hhmmss>: a saved screen's name, before any -2
// and the .txt.
std::string savedScreenStem(std::string_view program, std::time_t when);

// Writes the screen as 25 UTF-8 lines to rfcalc-<program>-<yyyymmdd>-<hhmmss>.txt
// (a -2, -3 ... before .txt if that name is taken) in dir, or the working
// directory when dir is empty. The one-line message that says where, or why not.
std::string saveScreen(const Screen& screen, std::string_view program, std::string_view dir, std::time_t when,
                       Language language, std::string_view below = {});

// The message for a screen saved elsewhere (a download of that name), or one
// that could not be.
std::string savedElsewhere(bool saved, std::string_view name, Language language);

}  // namespace console
