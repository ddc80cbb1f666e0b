// The design a program shows at a moment, as the command line that
// recomputes it: what Ctrl-P writes below the saved screen's rows, so that a
// saved screen says what was designed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace console {

// One entry as the dialogue took it: a number of the program's number build
// (printed with the digits that give it back), or a choice.
struct NotedEntry {
  NotedEntry(std::string option, double value, bool single = false)
      : option(std::move(option)), value(value), single(single) {}
  static NotedEntry choice(std::string option, std::string word) {
    NotedEntry e(std::move(option), 0);
    e.word = std::move(word);
    return e;
  }
  std::string option;  // the command line's option name, without "--"
  double value = 0;
  bool single = false;  // a float entry (qelvo, tormelix), else a 6-byte one
  std::string word;     // a choice ("pil", "round") in place of the number
};

struct DesignNote {
  std::string program;
  std::string command;  // "" for a program without subcommands
  std::vector<NotedEntry> entries;
  bool empty() const { return program.empty(); }
};

// The command line of a design: "rfcalc pinet --rs 2000 --rl 50 ...".
std::string commandLineOf(const DesignNote& note);

// What a saved screen carries below its rows: the command line, and where
// the command line is built in (installed by it), its full-digit results.
using DesignDescriber = std::string (*)(const DesignNote& note);
void installDesignDescriber(DesignDescriber describer);
std::string describeDesign(const DesignNote& note);

}  // namespace console
