// The program registry: what the launcher lists, what main starts, what the
// tests and the benchmark run. Pure: no console, so anything may include it.
#pragma once

#include <array>
#include <string_view>

#include "console/language.hpp"

namespace programs {

enum class ConsoleKind { Text, Window };
enum class Numbers { Single, Real48, Extended };

struct Program {
  std::string_view name;
  ConsoleKind console;
  Numbers numbers;
  console::Language speaks;  // the original dialogue's language
  std::string_view summary;
  // A Serbian dialogue speaks English too, when the run asks for it.
  constexpr bool translated() const { return speaks != console::Language::English; }
};

inline constexpr std::array kPrograms = {
#define RFCALC_PROGRAM(name, kind, numbers, speaks, summary) \
  Program{#name, ConsoleKind::kind, Numbers::numbers, console::Language::speaks, summary},
#include "programs/programs.def"
#undef RFCALC_PROGRAM
};

// The registered program of that name, or nullptr.
constexpr const Program* find(std::string_view name) {
  for (const Program& p : kPrograms)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace programs
