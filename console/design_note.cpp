#include "console/design_note.hpp"

#include <cstdio>

namespace console {

namespace {

DesignDescriber installed = nullptr;

}  // namespace

std::string commandLineOf(const DesignNote& note) {
  std::string line = "rfcalc " + note.program + (note.command.empty() ? "" : " " + note.command);
  for (const NotedEntry& e : note.entries) {
    line += " --" + e.option + " ";
    if (!e.word.empty()) {
      line += e.word;
      continue;
    }
    // Enough digits to give the same number back: a typed entry of a 6-byte
    // real has at most twelve, a float nine.
    char text[40];
    std::snprintf(text, sizeof text, e.single ? "%.9g" : "%.12g", e.value);
    line += text;
  }
  return line;
}

void installDesignDescriber(DesignDescriber describer) { installed = describer; }

std::string describeDesign(const DesignNote& note) {
  if (note.empty()) return "";
  return installed ? installed(note) : commandLineOf(note) + "\n";
}

}  // namespace console
