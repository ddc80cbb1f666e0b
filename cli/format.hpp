// The output formats of the command line: text (every value with its unit
// and all its digits), json (one object per line and design), csv (a header,
// then one row per design or per table row) and screen (the dialogue's lines).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/report.hpp"

namespace cli {

enum class Format { Text, Json, Csv, Screen, Nec, Spice, Svg, SchematicSvg, S1p, S2p };

// The fewest digits that give back exactly the value of its number type.
std::string number(const Field& f);

// Text as a JSON string, quotes included.
std::string jsonQuoted(std::string_view text);

// A finite float's shortest text, as std::to_chars gives it (the web build's C++
// library has no to_chars for floating point).
std::string shortestFloat(float v);

// Text from outside (arguments, batch cells, a simulator's messages) made fit
// for a terminal: control characters and bytes that are not UTF-8 are shown
// as \xHH, so that no escape sequence in them reaches the terminal.
std::string shown(std::string_view text);
// The same, cut to its first kClippedLength characters ("..." after), for
// quoting a value of any length in a message.
inline constexpr size_t kClippedLength = 80;
std::string clipped(std::string_view value);

// The columns every design of one command has, for the csv header: fixed by
// what was asked (with --simulate its figures), never by the first design; a
// value a design lacks (a failed design's results) is an empty cell.
struct Columns {
  std::vector<Field> inputs, results, table;
};

class Writer {
 public:
  Writer(std::ostream& out, Format format, Columns columns)
      : out_(out), format_(format), columns_(std::move(columns)) {}
  void write(const Report& r);

 private:
  void text(const Report& r);
  void json(const Report& r);
  void csv(const Report& r);
  void screen(const Report& r);

  std::ostream& out_;
  Format format_;
  Columns columns_;
  int written_ = 0;
};

}  // namespace cli
