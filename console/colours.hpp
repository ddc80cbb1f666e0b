// The sixteen colours of the text screen and the attribute byte made of a
// foreground and a background colour (backgrounds 0 to 7).
#pragma once

#include <cstdint>

namespace console {

enum Colour : uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

// Added to a line-console foreground colour: the text blinks.
constexpr int kBlink = 16;

constexpr uint8_t attr(Colour fg, Colour bg) { return static_cast<uint8_t>(bg << 4 | fg); }

}  // namespace console
