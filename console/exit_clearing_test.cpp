// The bytes the real terminal writes after the final frame (native only: the
// page's terminal keeps its own screen).
#include <gtest/gtest.h>

#include "console/posix_terminal.hpp"

namespace console {
namespace {

TEST(ExitClearing, ClearsBlankRowsAndEverythingBelowTheTextInTheTerminalsColours) {
  Screen s;
  s.fill(1, 1, 80, 25, Cell{' ', 0x70});  // a grey screen, as pinet leaves it
  s.at(1, 2) = Cell{'A', 0x70};
  s.at(80, 5) = Cell{'B', 0x1F};
  s.at(3, 4) = Cell{255, 0x70};  // the field pad shows as a blank
  EXPECT_EQ(exitClearing(s), "\x1b[0m\x1b[1;1H\x1b[2K\x1b[3;1H\x1b[2K\x1b[4;1H\x1b[2K\x1b[6;1H\x1b[J");
  s.at(1, 25) = Cell{'Z', 0x07};
  EXPECT_TRUE(exitClearing(s).ends_with("\x1b[24;1H\x1b[2K\x1b[25;1H\r\n"));
  EXPECT_EQ(exitClearing(Screen{}), "\x1b[0m\x1b[1;1H\x1b[J");
}

}  // namespace
}  // namespace console
