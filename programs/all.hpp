// Every registered program with its dialogue's entry point, for the tests
// that run them all. Links every program's dialogue.
#pragma once

#include <array>
#include <type_traits>

#include "programs/dialogues.hpp"  // generated from programs.def: each <name>/dialogue.hpp
#include "programs/run.hpp"

namespace programs {

struct Registered {
  const Program& program;
  Entry run;
};

#define RFCALC_PROGRAM(name, console, numbers, language, summary)                                                     \
  static_assert(std::is_same_v<decltype(&name::Run), TextEntry> == (ConsoleKind::console == ConsoleKind::Text), \
                #name "::Run takes the console its registry line names");
#include "programs/programs.def"
#undef RFCALC_PROGRAM

inline const std::array<Registered, kPrograms.size()> kRegistered = {{
#define RFCALC_PROGRAM(name, console, numbers, language, summary) {*find(#name), Entry{&name::Run}},
#include "programs/programs.def"
#undef RFCALC_PROGRAM
}};

}  // namespace programs
