// Every verdict of qelvo, through the dialogue and the command line. Its
// result pages come from the same page writers on both; here the verdicts.
#include "programs/testing/verdict_table.hpp"
#include "qelvo/dialogue.hpp"

namespace {

using programs::testing::VerdictCase;

TEST(QelvoVerdict, DialogueAndCommandLineAgree) {
  const VerdictCase cases[] = {
      {" 144\r16\r20\r1\rdD10\r6\r", "--freq 144 --elements 16 --boom 20 --type 1 --dipole 10 --element 6", 0},
      // Lengths beyond the thickness formula's pole, for the dipole and for the elements.
      {" 5760\r20\r1\r1\rdD16\r", "--freq 5760 --elements 20 --boom 1 --type 1 --dipole 16 --element 2", 2,
       "DUZINE ELEMENATA BEZ SMISLA"},
      // A diameter far from every class.
      {" 144\r16\r20\r1\rdD500\r", "--freq 144 --elements 16 --boom 20 --type 1 --dipole 500 --element 6", 2,
       "MENJAJ PARAMETRE!"},
      {" 144\r16\r20\r1\rdD10\r500\r", "--freq 144 --elements 16 --boom 20 --type 1 --dipole 10 --element 500", 2,
       "MENJAJ PARAMETRE!"},
      // Entries asked again.
      {" 144\r8\r", "--freq 144 --elements 8 --boom 20 --type 1 --dipole 10 --element 6", 2},
      {" 0\r", "--freq 0 --elements 16 --boom 20 --type 1 --dipole 10 --element 6", 2},
      {" 144\r16\r300\r", "--freq 144 --elements 16 --boom 300 --type 1 --dipole 10 --element 6", 2,
       "Precnik booma je prevelik"},
  };
  for (const VerdictCase& c : cases)
    programs::testing::checkVerdict<console::TextConsole>("qelvo", &qelvo::run, c, false);
}

}  // namespace
