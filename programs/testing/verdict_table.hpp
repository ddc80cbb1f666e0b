// One design typed into the dialogue and given to the command line: both
// must reach the same verdict, and the command line's screen format must
// give exactly the rows the dialogue shows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/testing/run_command_line.hpp"
#include "programs/testing/dialogue_fixture.hpp"

namespace programs::testing {

struct VerdictCase {
  std::string keys;        // typed into the dialogue, up to where it shows the verdict
  std::string args;        // the same design on the command line, after the program's name
  int exit;                // 0 a design (with warnings), 1 none or not buildable, 2 an entry refused
  std::string shows = {};  // text the dialogue's screen holds for this verdict, if any
  bool tone = false;       // the dialogue refuses with its tone
};

using CommandRun = cli::testing::Result;

inline CommandRun command(const std::string& program, const std::string& args, console::Language language) {
  return cli::testing::rfcalc(program + " " + args + " --format screen", "", language);
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  return lines;
}

// Whether the lines stand on the screen as consecutive rows.
inline bool onScreen(const console::Screen& screen, const std::vector<std::string>& lines) {
  if (lines.empty()) return false;
  for (int top = 1; top + static_cast<int>(lines.size()) - 1 <= console::Screen::kRows; ++top) {
    bool all = true;
    for (size_t i = 0; i < lines.size() && all; ++i) all = screen.rowUtf8(top + static_cast<int>(i)) == lines[i];
    if (all) return true;
  }
  return false;
}

inline std::string screenText(const console::Screen& screen) {
  std::string s;
  for (int r = 1; r <= console::Screen::kRows; ++r) s += screen.rowUtf8(r) + "\n";
  return s;
}

// Runs one case through a fresh dialogue and through the command line.
// `rows`: the command line's screen lines must be the dialogue's rows.
template <class Console, class Entry>
void checkVerdict(const std::string& program, Entry entry, const VerdictCase& c, bool rows = true,
                  console::Language language = console::Language::Serbian) {
  SCOPED_TRACE(program + " " + c.args);
  const CommandRun cmd = command(program, c.args, language);
  EXPECT_EQ(cmd.code, c.exit) << cmd.err;

  auto dialogue = [&] {
    if constexpr (std::is_invocable_v<Entry, Console&, console::Language>)
      return std::make_unique<Dialogue<Console>>(program, entry, language);
    else
      return std::make_unique<Dialogue<Console>>(program, entry);
  }();
  dialogue->runOut(c.keys);
  const std::string screen = screenText(dialogue->screen);
  if (!c.shows.empty()) {
    EXPECT_NE(screen.find(c.shows), std::string::npos) << screen;
  }
  if (c.tone) {
    EXPECT_GT(dialogue->refusals(), 0) << screen;
  }
  if (c.exit == 2) {
    EXPECT_EQ(cmd.out, "");
    return;
  }
  if (rows) {
    EXPECT_TRUE(onScreen(dialogue->screen, linesOf(cmd.out))) << cmd.out << "\non\n" << screen;
  }
}

}  // namespace programs::testing
