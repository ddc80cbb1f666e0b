// Helpers that write result lines as the dialogues write them: the field-width
// numbers of the window console and the line output of the line console.
#pragma once

#include <string>
#include <string_view>

#include "console/text_console.hpp"
#include "numeric/number_format.hpp"
#include "numeric/real48.hpp"

namespace cli {

// A number as writeReal(v, width, decimals) shows it in the given build.
inline std::string fixed(numeric::Real48 v, int width, int decimals,
                         numeric::NumberBuild build = numeric::NumberBuild::Real48) {
  return numeric::formatFixed(v.toLongDouble(), width, decimals, build);
}
inline std::string fixedLong(long double v, int width, int decimals, numeric::NumberBuild build) {
  return numeric::formatFixed(v, width, decimals, build);
}

// Text that starts in screen column `column`.
inline std::string at(int column, std::string_view text) {
  return std::string(static_cast<size_t>(column - 1), ' ') + std::string(text);
}

// The line console's output (tabs, print zones, free-format numbers) caught
// as UTF-8 lines, blanks at the end of a line dropped.
class LineCatcher : public console::LineChannel {
 public:
  int column() const override { return column_; }
  std::vector<std::string> lines;

  // The last unfinished line, if any, is kept too; the empty lines that
  // lead into the rows on the screen are not the result's.
  std::vector<std::string> take() {
    if (column_ > 1) endLine();
    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    return std::move(lines);
  }

 protected:
  void put(uint8_t ch) override {
    console::appendUtf8(current_, ch);
    ++column_;
  }
  void endLine() override {
    size_t end = current_.find_last_not_of(' ');
    lines.push_back(end == std::string::npos ? std::string() : current_.substr(0, end + 1));
    current_.clear();
    column_ = 1;
  }

 private:
  std::string current_;
  int column_ = 1;
};

}  // namespace cli
