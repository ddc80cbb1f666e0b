// The schematic screen of the amplifier stage, the eight prompts below it,
// the result rows and the repeat question.
#pragma once

#include <array>
#include <string_view>

#include "console/language.hpp"
#include "console/window_console.hpp"
#include "vhfamp/design.hpp"

namespace vhfamp {

// The drawing of rows 1 to 12, each 69 characters, as UTF-8 source text,
// in Serbian (the title row and the rows that name Riz and Rul are texts of
// the program's table).
extern const std::array<std::string_view, 12> kSchematic;

// The result rows below the entries: the seven values (a note beside any
// below 0.5 pF or nH), or "Nema resenja: " and the reason. The dialogue's
// result rows, which the command line's screen format shows too.
void writeResults(console::WindowConsole& con, console::Language language, const MatchingResult& r);

// Runs calculations until the repeat question is answered with n or q.
void run(console::WindowConsole& con, console::Language language = console::Language::Serbian);

}  // namespace vhfamp
