// The dialogue of the pi matching designer: the input screen with its five
// fields, the result screen, the optional frequency sweep and the question
// whether to run again.
#pragma once

#include <cstdint>

#include "console/window_console.hpp"

namespace pimatch {

constexpr uint8_t kTextAttr = 0x1D;  // light magenta on blue, for all text
constexpr uint8_t FieldAttr = 0x7F;  // white on light grey, every entry field

// The whole program: designs until the user declines another run.
void Run(console::WindowConsole& con);

}  // namespace pimatch
