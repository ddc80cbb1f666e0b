#include "console/text_console.hpp"

#include <optional>
#include <utility>
#include <vector>

#include "console/halt.hpp"
#include "numeric/number_format.hpp"

namespace console {

using numeric::formatFree;
using numeric::parsePromptNumber;
using numeric::parsePromptString;

void LineChannel::text(std::string_view t) {
  for (char c : t) put(static_cast<uint8_t>(c));
}

void LineChannel::number(float v) { text(formatFree(v)); }

void LineChannel::zone() {
  int col = column();
  int next = ((col - 1) / 14 + 1) * 14 + 1;
  if (next > 71 || col > 80) {
    newline();
    return;
  }
  while (column() < next) put(' ');
}

void LineChannel::tab(int n) {
  if (n < 1) n = 1;
  if (n > 80) n = 80;
  int col = column();
  if (col > n) {
    newline();
    col = 1;
  }
  while (column() < n) put(' ');
}

void LineChannel::newline() { endLine(); }

TextConsole::TextConsole(Terminal& terminal, Screen& screen, Printer& printer)
    : terminal_(terminal), screen_(screen), printerDevice_(printer), printerChannel_(printer), keys_(terminal, screen) {
  screen_.setCursorShape(CursorShape::Hidden);
}

uint8_t TextConsole::attr() const { return static_cast<uint8_t>((fg_ & 0x0F) | (fg_ > 15 ? 0x80 : 0)); }

void TextConsole::textMode() { cls(); }

void TextConsole::cls() {
  screen_.fill(1, 1, Screen::kCols, Screen::kRows, Cell{' ', static_cast<uint8_t>(fg_ & 0x0F)});
  screen_.setCursor(1, 1);
  pendingWrap_ = false;
}

void TextConsole::clearRows(int from, int to) {
  screen_.fill(1, from, Screen::kCols, to, Cell{' ', static_cast<uint8_t>(fg_ & 0x0F)});
}

void TextConsole::locate(int row, int col) {
  screen_.setCursor(col, row);
  pendingWrap_ = false;
}

void TextConsole::color(int fg) { fg_ = fg & 31; }

int TextConsole::column() const { return pendingWrap_ ? Screen::kCols + 1 : screen_.cursorCol(); }

void TextConsole::lineFeed() {
  int row = screen_.cursorRow();
  if (row == Screen::kRows) {
    screen_.scrollUp(1, 1, Screen::kCols, Screen::kRows, attr() & 0x7F);
  } else {
    ++row;
  }
  screen_.setCursor(1, row);
  pendingWrap_ = false;
}

void TextConsole::put(uint8_t ch) {
  if (pendingWrap_) lineFeed();
  int col = screen_.cursorCol();
  screen_.at(col, screen_.cursorRow()) = Cell{ch, attr()};
  if (col == Screen::kCols)
    pendingWrap_ = true;
  else
    screen_.setCursor(col + 1, screen_.cursorRow());
}

void TextConsole::endLine() { lineFeed(); }

void TextConsole::breakProgram() {
  text("^C");
  newline();
  throw Halt{255};
}

std::string TextConsole::keyText(Key k) {
  if (k.extended) return std::string(1, '\0') + static_cast<char>(k.code);
  if (k.code == 3) breakProgram();
  char c = static_cast<char>(k.code);
  if (upperCase_ && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return std::string(1, c);
}

std::string TextConsole::inkey() {
  std::optional<Key> k = terminal_.pollKey(screen_);
  if (!k) return "";
  return keyText(*k);
}

std::string TextConsole::waitKey() { return keyText(keys_.nextAtPause()); }

// One typed line with echo: Backspace removes the last character, Esc the
// whole line, Enter ends it; extended keys are ignored.
std::string TextConsole::readLine() {
  constexpr size_t kMaxLine = 255;
  std::string line;
  std::vector<std::pair<int, int>> cells;  // where each echoed character stands
  CursorShape saved = screen_.cursorShape();
  screen_.setCursorShape(CursorShape::Underline);
  auto eraseLast = [&] {
    auto [col, row] = cells.back();
    cells.pop_back();
    line.pop_back();
    if (row < 1) return;  // scrolled off the top
    screen_.at(col, row) = Cell{' ', attr()};
    screen_.setCursor(col, row);
    pendingWrap_ = false;
  };
  for (;;) {
    Key k = keys_.next();
    if (k.extended) continue;
    if (k.code == 3) {
      screen_.setCursorShape(saved);
      breakProgram();
    }
    if (k.code == 13) break;
    if (k.code == 8) {
      if (!line.empty()) eraseLast();
      continue;
    }
    if (k.code == 27) {
      while (!line.empty()) eraseLast();
      continue;
    }
    if (k.code < 32 || line.size() >= kMaxLine) continue;
    std::string c = keyText(k);
    int rowBefore = screen_.cursorRow();
    bool scrolls = pendingWrap_ && rowBefore == Screen::kRows;
    put(static_cast<uint8_t>(c[0]));
    if (scrolls)
      for (auto& cell : cells) --cell.second;
    int col = pendingWrap_ ? Screen::kCols : screen_.cursorCol() - 1;
    cells.emplace_back(col, screen_.cursorRow());
    line += c;
  }
  newline();
  screen_.setCursorShape(saved);
  return line;
}

float TextConsole::inputNumber(std::string_view prompt) {
  for (;;) {
    text(prompt);
    if (std::optional<float> v = parsePromptNumber(readLine())) return *v;
    line("Redo from start");
  }
}

std::string TextConsole::inputString(std::string_view prompt) {
  for (;;) {
    text(prompt);
    if (std::optional<std::string> s = parsePromptString(readLine())) return *s;
    line("Redo from start");
  }
}

void TextConsole::beginPrintout(std::string_view title) {
  printerChannel_.reset();
  printerDevice_.begin(title);
}

bool TextConsole::endPrintout() { return printerDevice_.end(); }

void TextConsole::PrinterChannel::put(uint8_t ch) {
  if (col_ > Screen::kCols) endLine();
  printer_.write(std::string(1, static_cast<char>(ch)));
  ++col_;
}

void TextConsole::PrinterChannel::endLine() {
  printer_.write("\r\n");
  col_ = 1;
}

}  // namespace console
