// Soak runs: a program's dialogue fed thousands of random keys, restarted
// each time it ends, until the key budget is spent. A run fails on a hang (no
// key taken for several seconds), on "inf" or "nan" anywhere on the screen,
// on an exception the program does not mean to end with, or on a run-time
// error the program is not meant to stop with. Fixed seeds: a failure
// replays with the same seed.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

#include "console/screen.hpp"
#include "console/terminal.hpp"

namespace soak {

struct Plan {
  uint64_t seed = 1;
  int keys = 4000;
  // The letters the program answers to; both cases are typed.
  std::string letters;
  // A run that takes no key for this long has hung.
  int hangMs = 5000;
  // Run-time errors the program stops with on purpose (vhfamp: 106).
  std::set<int> expectedRuntimeErrors;
  // Builds the program's console on the terminal and screen and runs it.
  std::function<void(console::Terminal&, console::Screen&)> program;
};

struct Report {
  int starts = 0;
  int keysTaken = 0;
  std::map<int, int> halts;          // exit code -> how often
  std::map<int, int> runtimeErrors;  // error number -> how often
  std::string failure;               // empty: none
  std::string lastScreen;            // when the keys ran out
};

// A plan of 4000 keys for a program answering to the letters, ending with the given
// run-time errors on purpose.
Plan plan(std::string letters, std::function<void(console::Terminal&, console::Screen&)> program,
          std::set<int> expectedRuntimeErrors = {});

// Runs the plan in a worker thread; a hang ends the whole process with a
// message (the stuck thread cannot be stopped).
Report run(const Plan& plan);

// Runs the plan once for each seed and fails the current test on any finding,
// naming the seed; prints what the programs did with the keys (and with
// SOAK_SHOW set, the screen when the keys ran out). SOAK_SEEDS=N runs the
// seeds 1 to N instead, for a longer hunt.
void expectSurvives(Plan plan, std::initializer_list<uint64_t> seeds);

// "inf" or "nan" in any case as a word of its own on the screen, or "".
std::string badNumberOnScreen(const console::Screen& screen);

}  // namespace soak
