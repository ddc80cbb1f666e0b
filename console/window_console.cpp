#include "console/window_console.hpp"

#include <utility>

#include "console/halt.hpp"

namespace console {

using numeric::convertInteger;
using numeric::convertReal;
using numeric::defaultRealWidth;
using numeric::formatFixed;
using numeric::formatScientific;

WindowConsole::WindowConsole(Terminal& terminal, Screen& screen, NumberBuild build)
    : terminal_(terminal), screen_(screen), build_(build), keys_(terminal, screen) {
  startAttr_ = std::as_const(screen_).at(screen_.cursorCol(), screen_.cursorRow()).attr & 0x7F;
  attr_ = startAttr_;
}

void WindowConsole::window(int x1, int y1, int x2, int y2) {
  if (!(1 <= x1 && x1 <= x2 && x2 <= Screen::kCols && 1 <= y1 && y1 <= y2 && y2 <= Screen::kRows)) return;
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  screen_.setCursor(x1_, y1_);
}

void WindowConsole::clrScr() {
  screen_.fill(x1_, y1_, x2_, y2_, Cell{' ', attr_});
  screen_.setCursor(x1_, y1_);
}

void WindowConsole::clrEol() {
  screen_.fill(screen_.cursorCol(), screen_.cursorRow(), x2_, screen_.cursorRow(), Cell{' ', attr_});
}

void WindowConsole::gotoXY(int x, int y) {
  int col = x1_ + x - 1, row = y1_ + y - 1;
  if (x < 1 || y < 1 || col > x2_ || row > y2_) return;
  screen_.setCursor(col, row);
}

int WindowConsole::whereX() const { return screen_.cursorCol() - x1_ + 1; }
int WindowConsole::whereY() const { return screen_.cursorRow() - y1_ + 1; }

void WindowConsole::textColor(int c) {
  attr_ = static_cast<uint8_t>((attr_ & 0x70) | (c & 0x0F) | (c > 15 ? 0x80 : 0));
}

void WindowConsole::textBackground(int c) { attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((c & 7) << 4)); }

void WindowConsole::breakProgram() {
  pendingScan_ = -1;
  write("^C");
  writeln();
  throw Halt{255};
}

uint8_t WindowConsole::readKey() {
  if (pendingScan_ >= 0) {
    auto c = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
    return c;
  }
  Key k = keys_.next();
  if (k.extended) {
    pendingScan_ = k.code;
    return 0;
  }
  if (k.code == 3) breakProgram();
  return k.code;
}

Key WindowConsole::readWholeKey() {
  const uint8_t c = readKey();
  if (c != 0) return Key{false, c};
  return Key{true, readKey()};
}

Key WindowConsole::readAnyKey() {
  if (pendingScan_ >= 0) return readWholeKey();
  Key k = keys_.nextAtPause();
  if (!k.extended && k.code == 3) breakProgram();
  return k;
}

void WindowConsole::sound(int hz) {
  if (hz <= 18) return;
  terminal_.present(screen_);  // what the tone answers is on the screen first
  terminal_.sound(hz);
}

void WindowConsole::delay(int ms) { terminal_.delay(ms, screen_); }
void WindowConsole::noSound() { terminal_.noSound(); }

void WindowConsole::lineFeed() {
  if (screen_.cursorRow() == y2_) {
    screen_.scrollUp(x1_, y1_, x2_, y2_, attr_);
  } else {
    screen_.setCursor(screen_.cursorCol(), screen_.cursorRow() + 1);
  }
}

void WindowConsole::putChar(uint8_t ch) {
  switch (ch) {
    case 7: terminal_.bell(); return;
    case 8:
      if (screen_.cursorCol() > x1_) screen_.setCursor(screen_.cursorCol() - 1, screen_.cursorRow());
      return;
    case 10: lineFeed(); return;
    case 13: screen_.setCursor(x1_, screen_.cursorRow()); return;
    default: break;
  }
  screen_.at(screen_.cursorCol(), screen_.cursorRow()) = Cell{ch, attr_};
  if (screen_.cursorCol() == x2_) {
    screen_.setCursor(x1_, screen_.cursorRow());
    lineFeed();
  } else {
    screen_.setCursor(screen_.cursorCol() + 1, screen_.cursorRow());
  }
}

void WindowConsole::write(std::string_view text, int width) {
  for (int i = static_cast<int>(text.size()); i < width; ++i) putChar(' ');
  for (char c : text) putChar(static_cast<uint8_t>(c));
}

void WindowConsole::writeChar(char c, int width) { write(std::string_view(&c, 1), width); }

void WindowConsole::writeInt(int32_t v, int width) { write(std::to_string(v), width); }

void WindowConsole::writeReal(long double v, int width, int decimals) {
  write(formatFixed(v, width, decimals, build_));
}

void WindowConsole::writeReal(long double v, int width) {
  write(formatScientific(v, width == 0 ? defaultRealWidth(build_) : width, build_));
}

void WindowConsole::writeln(std::string_view text) {
  write(text);
  putChar(13);
  putChar(10);
}

// The keyboard line editor: Backspace or Ctrl-S removes the last character,
// Esc or Ctrl-A the whole line, Ctrl-D and Ctrl-F bring back characters of the
// previous line; at most 126 characters; Enter ends the line.
std::string WindowConsole::editLine() {
  constexpr size_t kMax = 126;
  std::string line;
  auto rubOut = [&] {
    line.pop_back();
    putChar(8);
    putChar(' ');
    putChar(8);
  };
  auto append = [&](char c) {
    if (line.size() >= kMax) return;
    line += c;
    putChar(static_cast<uint8_t>(c));
  };
  for (;;) {
    const Key key = readWholeKey();
    if (key.extended) continue;  // an extended key is no editing key: ignored
    const uint8_t c = key.code;
    switch (c) {
      case 13:
        putChar(13);
        putChar(10);
        previousLine_ = line;
        return line;
      case 8:
      case 19:
        if (!line.empty()) rubOut();
        break;
      case 27:
      case 1:
        while (!line.empty()) rubOut();
        break;
      case 4:
        if (line.size() < previousLine_.size()) append(previousLine_[line.size()]);
        break;
      case 6:
        while (line.size() < previousLine_.size() && line.size() < kMax) append(previousLine_[line.size()]);
        break;
      default:
        if (c >= 32) append(static_cast<char>(c));
        break;
    }
  }
}

std::string WindowConsole::readLine(int maxLength) {
  std::string line;
  if (haveInput_) {
    line = input_.substr(inputPos_, input_.size() - inputPos_ - 1);
    haveInput_ = false;
  } else {
    line = editLine();
  }
  if (maxLength >= 0 && static_cast<int>(line.size()) > maxLength) line.resize(static_cast<size_t>(maxLength));
  return line;
}

int WindowConsole::peekInput() {
  if (!haveInput_) {
    input_ = editLine() + '\r';
    inputPos_ = 0;
    haveInput_ = true;
  }
  return static_cast<uint8_t>(input_[inputPos_]);
}

long double WindowConsole::readNumber() {
  // Blanks, control characters and line ends before the word are passed over.
  while (peekInput() <= 32) {
    if (++inputPos_ >= input_.size()) haveInput_ = false;
  }
  std::string word;
  while (inputPos_ < input_.size() - 1 && static_cast<uint8_t>(input_[inputPos_]) > 32) {
    if (word.size() < 64) word += input_[inputPos_];
    ++inputPos_;
  }
  RealConversion r = val(word);
  if (r.errorPos != 0) runtimeError(106);
  return r.value;
}

void WindowConsole::skipLine() {
  if (!haveInput_) editLine();
  haveInput_ = false;
}

}  // namespace console
