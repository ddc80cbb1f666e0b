// Every verdict of coilhelix's coil and helix, through the dialogue and the
// command line.
#include "coilhelix/dialogue.hpp"
#include "programs/testing/verdict_table.hpp"

namespace {

using programs::testing::VerdictCase;

TEST(CoilhelixVerdict, DialogueAndCommandLineAgree) {
  const VerdictCase cases[] = {
      {"100\rc1000\r10\r20\r", "coil --freq 100 --inductance 1000 --diameter 10 --length 20", 0, "Coil Qu ="},
      {"144\rh100\r20\r30\r", "helix --freq 144 --inductance 100 --diameter 20 --length 30", 0,
       "Square Helix Shield: Helix  Qu ="},
      // Geometries the formulas cannot wind.
      {"100\rc1000\r10000\r1\r", "coil --freq 100 --inductance 1000 --diameter 10000 --length 1", 1,
       "Coil Too Short For Its Diam. !"},
      {"144\rh100\r20\r5\r", "helix --freq 144 --inductance 100 --diameter 20 --length 5", 1,
       "Shield Inner Length Must Exceed Diam./2 !"},
      // Entries refused and asked again.
      {"0\r", "coil --freq 0 --inductance 1000 --diameter 10 --length 20", 2,
       "Working Frequency Must Be Above 0 MHz !"},
      {"100\rc0\r10\r20\r", "coil --freq 100 --inductance 0 --diameter 10 --length 20", 2,
       "Coil Inductance Must Be Above 0 nH !"},
      {"100\rc1000\r0\r20\r", "coil --freq 100 --inductance 1000 --diameter 0 --length 20", 2,
       "Coil Inner Diam. Must Be Above 0 mm !"},
      {"144\rh0\r20\r30\r", "helix --freq 144 --inductance 0 --diameter 20 --length 30", 2,
       "Helix Inductance Must Be Above 0 nH !"},
      {"100\rc2e12\r", "coil --freq 100 --inductance 2e12 --diameter 10 --length 20", 2, "Coil Inductance (nH) = 2e12"},
  };
  for (const VerdictCase& c : cases)
    programs::testing::checkVerdict<console::WindowConsole>("coilhelix", &coilhelix::run, c);
}

}  // namespace
