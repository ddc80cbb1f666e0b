// Every registered program with its dialogue's entry point: the suite's one
// executable, which is each of them by name, and the tests that run them all.
// Links every program's dialogue.
#pragma once

#include <array>
#include <string_view>
#include <type_traits>

#include "programs/dialogues.hpp"  // generated from programs.def: each <name>/dialogue.hpp
#include "programs/run.hpp"

namespace programs {

struct Registered {
  const Program& program;
  Entry run;
};

template <typename F>
constexpr bool kTextEntry = std::is_same_v<F, TextEntry> || std::is_same_v<F, TranslatedTextEntry>;
template <typename F>
constexpr bool kTranslatedEntry = std::is_same_v<F, TranslatedTextEntry> || std::is_same_v<F, TranslatedWindowEntry>;

#define RFCALC_PROGRAM(name, kind, numbers, speaks, summary)                                  \
  static_assert(kTextEntry<decltype(&name::run)> == (ConsoleKind::kind == ConsoleKind::Text), \
                #name "::run takes the console its registry line names");                     \
  static_assert(kTranslatedEntry<decltype(&name::run)> == find(#name)->translated(),          \
                #name "::run takes a language if and only if its registry line speaks Serbian");
#include "programs/programs.def"
#undef RFCALC_PROGRAM

inline const std::array<Registered, kPrograms.size()> kRegistered = {{
#define RFCALC_PROGRAM(name, kind, numbers, speaks, summary) {*find(#name), Entry{&name::run}},
#include "programs/programs.def"
#undef RFCALC_PROGRAM
}};

// The program an executable started as argv0 is: the registered one named by
// argv0's last path component (a link such as /usr/bin/pinet), or nullptr.
inline const Registered* startedAs(std::string_view argv0) {
  const std::string_view name = argv0.substr(argv0.rfind('/') + 1);
  for (const Registered& r : kRegistered)
    if (r.program.name == name) return &r;
  return nullptr;
}

}  // namespace programs
