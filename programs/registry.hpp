// The program registry: what the launcher lists, what main starts, what the
// tests and the benchmark run. Pure: no console (only its language names),
// so anything may include it.
#pragma once

#include <array>
#include <string_view>

#include "console/language.hpp"

namespace programs {

enum class ConsoleKind { Text, Window };
enum class Numbers { Single, Real48, Extended };
using console::Language;

struct Program {
  std::string_view name;
  ConsoleKind console;
  Numbers numbers;
  Language language;  // of the program's screens
  std::string_view summary;
};

inline constexpr std::array kPrograms = {
#define RFCALC_PROGRAM(name, console, numbers, language, summary) \
  Program{#name, ConsoleKind::console, Numbers::numbers, Language::language, summary},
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
