// The dialogue of the pi matching designer: the input screen with its five
// fields, the result screen, the optional frequency sweep and the question
// whether to run again.
#pragma once

#include <cstdint>
#include <string>

#include "console/colours.hpp"
#include "console/window_console.hpp"
#include "numeric/checked.hpp"
#include "pimatch/design.hpp"
#include "pimatch/sweep.hpp"

namespace pimatch {

constexpr uint8_t kTextAttr = console::attr(console::LightMagenta, console::Blue);  // all text
constexpr uint8_t FieldAttr = console::attr(console::White, console::LightGray);    // every entry field

// The sweep's table: columns of 12 cells with 3 decimals, 15 rows a page.
constexpr int kColumnWidth = 12;
constexpr int kPageRows = 15;
// A value that cannot be computed or would not fit its column.
inline const std::string kNoValue = "    ********";
std::string columnText(numeric::Checked v);

// The result rows of a design (9 to 15), or why there is none: the
// dialogue's own, which the command line's screen format shows too.
void writeDesign(console::WindowConsole& con, const Design& d);
// The sweep's heading (row 2, from column 10) and one row's four cells (from
// column 4).
inline constexpr std::string_view kSweepHeading = "f [MHz]      VSWR      Norm. Delay   Loss [dB]";
std::string sweepRowText(const SweepRow& row);

// The whole program: designs until the user declines another run.
void run(console::WindowConsole& con);

}  // namespace pimatch
