// The schematic screen of the amplifier stage, the eight prompts below it,
// the result rows and the repeat question.
#pragma once

#include <array>
#include <string_view>

#include "console/language.hpp"
#include "console/window_console.hpp"

namespace vhfamp {

// The drawing of rows 1 to 12, each 69 characters, as UTF-8 source text,
// in Serbian (the title row and the rows that name Riz and Rul are texts of
// the program's table).
extern const std::array<std::string_view, 12> kSchematic;

// Runs calculations until the repeat question is answered with n or q.
void run(console::WindowConsole& con, console::Language language = console::Language::Serbian);

}  // namespace vhfamp
