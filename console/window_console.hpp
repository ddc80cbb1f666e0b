// The window console of pimatch, coilhelix, picell, pinet and vhfamp: a text
// attribute, an output window to which positions are relative, single-key
// reads with extended keys and Ctrl-Break, tone and delay, numbers in fields
// of given width, line input, word-wise number reads and the run-time error
// stop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/key_waits.hpp"
#include "console/screen.hpp"
#include "console/terminal.hpp"
#include "numeric/number_format.hpp"
#include "numeric/real48.hpp"

namespace console {

// The numbers of the window console's interface.
using numeric::NumberBuild;
using numeric::Real48;
using numeric::RealConversion;

class WindowConsole {
 public:
  // Start-up: the start attribute is the one of the cell under the cursor
  // (blink cleared), the window is the whole screen, the screen is not cleared.
  WindowConsole(Terminal& terminal, Screen& screen, NumberBuild build);

  Screen& screen() { return screen_; }
  Terminal& terminal() { return terminal_; }
  NumberBuild build() const { return build_; }
  // The program's name and language, for the screen save and the look-back view.
  void identify(std::string_view program, Language language) { keys_.identify(program, language); }
  // The design the screen shows now, for a saved screen (see KeyWaits).
  void noteDesign(DesignNote note) { keys_.noteDesign(std::move(note)); }

  void window(int x1, int y1, int x2, int y2);
  void clrScr();
  void clrEol();
  void gotoXY(int x, int y);
  int whereX() const;
  int whereY() const;
  int windowLeft() const { return x1_; }
  int windowTop() const { return y1_; }

  void textColor(int c);
  void textBackground(int c);
  void setTextAttr(uint8_t a) { attr_ = a; }
  uint8_t textAttr() const { return attr_; }
  uint8_t startAttr() const { return startAttr_; }

  // A character code; 0 and then the scan code for an extended key; Ctrl-C
  // (Ctrl-Break) ends the program with "^C" and exit code 255.
  uint8_t readKey();
  // One whole key: a character, or an extended key with its scan code (the
  // two reads of readKey at once), so that no scan code is left behind to
  // answer the next question.
  Key readWholeKey();
  // The same at a wait where any key goes on: the look-back view is offered
  // first (PgUp, Up) when lines have scrolled off the top.
  Key readAnyKey();

  // Whether a key is already there to be read.
  bool keyWaiting() { return pendingScan_ >= 0 || terminal_.keyWaiting(); }

  void sound(int hz);  // 18 Hz and below are ignored
  void delay(int ms);
  void noSound();

  void write(std::string_view cp437Text, int width = 0);
  void writeChar(char c, int width = 0);
  void writeInt(int32_t v, int width = 0);
  // Fixed notation with d decimals; scientific notation when written without
  // decimals (width 0: the build's default width).
  void writeReal(long double v, int width, int decimals);
  void writeReal(long double v, int width = 0);
  void writeReal(Real48 v, int width, int decimals) { writeReal(v.toLongDouble(), width, decimals); }
  void writeReal(Real48 v, int width = 0) { writeReal(v.toLongDouble(), width); }
  void writeln(std::string_view cp437Text = "");

  // ReadLn of a text: the rest of the current input line, or a newly typed one.
  std::string readLine(int maxLength = 255);
  // Read of a real: the next word of the input; not a number: run-time error 106.
  long double readNumber();
  // ReadLn: discards the rest of the current input line.
  void skipLine();

  RealConversion val(std::string_view text) const { return numeric::convertReal(text, build_); }

 private:
  void putChar(uint8_t ch);
  void lineFeed();
  std::string editLine();
  int peekInput();
  [[noreturn]] void breakProgram();

  Terminal& terminal_;
  Screen& screen_;
  NumberBuild build_;
  KeyWaits keys_;
  uint8_t attr_;
  uint8_t startAttr_;
  int x1_ = 1, y1_ = 1, x2_ = Screen::kCols, y2_ = Screen::kRows;
  int pendingScan_ = -1;
  std::string previousLine_;
  std::string input_;  // the current input line, with its line end
  size_t inputPos_ = 0;
  bool haveInput_ = false;
};

}  // namespace console
