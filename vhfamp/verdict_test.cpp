// Every verdict of vhfamp, through the dialogue and the command line.
#include "programs/testing/verdict_table.hpp"
#include "vhfamp/dialogue.hpp"

namespace {

using programs::testing::VerdictCase;

const std::string kEntries = "--rul 50 --rb 5 --riz 50 --vcc 12 --po 10 ";

TEST(VhfampVerdict, DialogueAndCommandLineAgree) {
  const VerdictCase cases[] = {
      {"50\r5\r50\r12\r10\r144\r30\r5\r", kEntries + "--freq 144 --cout 30 --q 5", 0, "C1 = 17 pF"},
      // A part below 0.5 pF or nH can be built: every value stays, with a note.
      {"50\r5\r50\r12\r10\r99999\r30\r5\r", kEntries + "--freq 99999 --cout 30 --q 5", 0,
       "C1 = 0 pF           C1 je manji od 0.5 pF"},
      {"50\r5\r50\r12\r10\r144\r1e9\r5\r", kEntries + "--freq 144 --cout 1e9 --q 5", 0,
       "L3 = 0 nH           L3 je manji od 0.5 nH"},
      // No design from these entries.
      {"50\r5\r5\r12\r10\r144\r30\r5\r", "--rul 50 --rb 5 --riz 5 --vcc 12 --po 10 --freq 144 --cout 30 --q 5", 1,
       "Nema resenja: Riz mora biti veci od Rc"},
      {"50\r5\r50\r12\r0\r144\r30\r5\r", "--rul 50 --rb 5 --riz 50 --vcc 12 --po 0 --freq 144 --cout 30 --q 5", 1,
       "Nema resenja: Po ne sme biti nula!"},
      {"50\r5\r50\r12\r10\r0\r30\r5\r", kEntries + "--freq 0 --cout 30 --q 5", 1, "Nema resenja: F ne sme biti nula!"},
      {"50\r5\r50\r12\r10\r-1\r30\r5\r", kEntries + "--freq -1 --cout 30 --q 5", 1,
       "Nema resenja: F mora biti veci od nule!"},
      {"50\r50\r50\r12\r10\r144\r30\r5\r", "--rul 50 --rb 50 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 5", 1,
       "Nema resenja: za ovaj Q je C2 beskonacan!"},
      {"50\r5\r50\r1e30\r10\r144\r30\r5\r", "--rul 50 --rb 5 --riz 50 --vcc 1e30 --po 10 --freq 144 --cout 30 --q 5", 1,
       "Nema resenja: vrednosti su van opsega!"},
      // A component that cannot be built.
      {"50\r100\r50\r12\r10\r144\r30\r1\r", "--rul 50 --rb 100 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 1", 1,
       "Nema resenja: C2 je negativan!"},
      {"50\r5\r50\r12\r10\r1e-9\r30\r5\r", kEntries + "--freq 1e-9 --cout 30 --q 5", 1,
       "Nema resenja: C1 je van opsega!"},
      {"50\r5\r50\r0\r10\r144\r30\r5\r", "--rul 50 --rb 5 --riz 50 --vcc 0 --po 10 --freq 144 --cout 30 --q 5", 1,
       "Nema resenja: C4 je beskonacan!"},
  };
  for (const VerdictCase& c : cases) programs::testing::checkVerdict<console::WindowConsole>("vhfamp", &vhfamp::run, c);
}

TEST(VhfampVerdict, SmallPartsInEnglish) {
  const VerdictCase c{"50\r5\r50\r12\r10\r99999\r30\r5\r", kEntries + "--freq 99999 --cout 30 --q 5", 0,
                      "C1 = 0 pF           C1 is below 0.5 pF"};
  programs::testing::checkVerdict<console::WindowConsole>("vhfamp", &vhfamp::run, c, true, console::Language::English);
}

}  // namespace
