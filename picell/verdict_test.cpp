// Every verdict of picell's two cells, through the dialogue and the command line.
#include "picell/dialogue.hpp"
#include "programs/testing/verdict_table.hpp"

namespace {

using programs::testing::VerdictCase;

const std::string kPiL = "\x1b[B\r";  // the bar down to the Pi-L cell

TEST(PicellVerdict, DialogueAndCommandLineAgree) {
  const VerdictCase cases[] = {
      {"\r2000\r50\r12\r7\r", "pi --rs 2000 --rl 50 --q 12 --freq 7", 0, "C1 =   120.94 pF"},
      {"\r1000\r50\r4.36\r3.5\r", "pi --rs 1000 --rl 50 --q 4.36 --freq 3.5", 0, "L-network"},
      {kPiL + "2000\r50\r500\r12\r14\r", "pil --rs 2000 --rl 50 --ri 500 --q 12 --freq 14", 0, "L2 ="},
      {kPiL + "2000\r50\r\r12\r7\r", "pil --rs 2000 --rl 50 --q 12 --freq 7", 0, "L2 ="},
      // A shunt capacitor that would be negative.
      {"\r1000\r50\r4.3\r7\r", "pi --rs 1000 --rl 50 --q 4.3 --freq 7", 1, "Nema resenja: C2 bi bio negativan"},
      {"\r600\r50\r3.3\r7\r", "pi --rs 600 --rl 50 --q 3.3 --freq 7", 1, "Nema resenja: C2 bi bio negativan"},
      {"\r50\r600\r3.3\r7\r", "pi --rs 50 --rl 600 --q 3.3 --freq 7", 1, "Nema resenja: C1 bi bio negativan"},
      // No cell at all: no frequency is asked.
      {"\r50\r1000\r4\r", "pi --rs 50 --rl 1000 --q 4 --freq 7", 1, "No solution"},
      {kPiL + "2000\r50\r50\r12\r", "pil --rs 2000 --rl 50 --ri 50 --q 12 --freq 7", 1, "No solution"},
      {kPiL + "2000\r50\r500\r3\r", "pil --rs 2000 --rl 50 --ri 500 --q 3 --freq 7", 1, "No solution"},
      // Entries refused: with the tone, or with a message and a key.
      {"\r0\r", "pi --rs 0 --q 12 --freq 7", 2, "", true},
      {"\r2000\r50\r-12\r", "pi --rs 2000 --q -12 --freq 7", 2, "", true},
      {kPiL + "50\r2000\r", "pil --rs 50 --rl 2000 --q 12 --freq 7", 2,
       "Source resistance lower than load resistance, no PI-L cell"},
      {kPiL + "2000\r50\r3000\r", "pil --rs 2000 --rl 50 --ri 3000 --q 12 --freq 7", 2,
       "Choose another value of intermidiate resistance"},
  };
  for (const VerdictCase& c : cases) programs::testing::checkVerdict<console::WindowConsole>("picell", &picell::run, c);
}

}  // namespace
