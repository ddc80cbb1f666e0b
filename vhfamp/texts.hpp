// Every text vhfamp shows that is not the same in every language: Serbian,
// the original, and English. A row's Fit says how its translation keeps the
// layout: the title stays inside its box, the drawing's labels in their
// columns.
#pragma once

#include <array>

#include "console/language.hpp"

namespace vhfamp {

enum class Text {
  TitleRow,
  RizRow,
  RulRow,
  RulPrompt,
  RbPrompt,
  RizPrompt,
  VccPrompt,
  PoPrompt,
  FPrompt,
  CoutPrompt,
  QPrompt,
  NoSolution,
  ZeroF,
  NegativeF,
  ZeroPo,
  RizNotAboveRc,
  NegativePo,
  ZeroCout,
  ZeroRul,
  RvBelowRul,
  QEqualsK,
  IsInfinite,
  IsOutOfRange,
  IsNegative,
  IsBelowHalf,
  OutOfRange,
  AnotherRun,
  AgainKeys,
  EndKeys,
  kCount
};

using console::kKeys;
using console::kLine;
using console::kSame;
using T = console::Translation<Text>;

inline constexpr std::array<T, static_cast<size_t>(Text::kCount)> kTexts{{
    // Row 2 of the drawing: the title in its box.
    {Text::TitleRow,
     kSame,
     {"                   │ Proracun VHF pojacavaca               │         ",
      "                   │ VHF amplifier matching                │         "}},
    // Rows 9 and 10: the output and input resistances beside their arrows;
    // English names them Rout and Rin, as the prompts explain them.
    {Text::RizRow,
     kSame,
     {"            ↑        │         ↑  │└┐    Cout               │    Riz ",
      "            ↑        │         ↑  │└┐    Cout               │   Rout "}},
    {Text::RulRow,
     kSame,
     {"           Rul      ═╪═C2      Rb   └─┐                     │        ",
      "           Rin      ═╪═C2      Rb   └─┐                     │        "}},
    {Text::RulPrompt, kLine, {"Unesi Rul pojacavaca (Ω)?", "What is Rin, the input resistance of the amplifier (Ω)?"}},
    {Text::RbPrompt, kLine, {"Unesi Rb tranzistora (Ω)?", "What is Rb, the base resistance of the transistor (Ω)?"}},
    {Text::RizPrompt,
     kLine,
     {"Unesi Riz pojacavaca (Ω)?", "What is Rout, the output resistance of the amplifier (Ω)?"}},
    {Text::VccPrompt, kLine, {"Unesi Vcc (V)?", "What is Vcc, the supply voltage (V)?"}},
    {Text::PoPrompt, kLine, {"Unesi Po (W)?", "What is Po, the output power (W)?"}},
    {Text::FPrompt, kLine, {"Unesi F, radnu frekvenciju (MHz)?", "What is F, the working frequency (MHz)?"}},
    {Text::CoutPrompt, kLine, {"Unesi Cout (pF)?", "What is Cout, the output capacitance of the transistor (pF)?"}},
    {Text::QPrompt, kLine, {"Unesi Q faktor?", "What is the Q factor?"}},
    // Row 16: "Nema resenja: " and one reason.
    {Text::NoSolution, kLine, {"Nema resenja: ", "No solution: "}},
    {Text::ZeroF, kLine, {"F ne sme biti nula!", "F must not be zero!"}},
    {Text::NegativeF, kLine, {"F mora biti veci od nule!", "F must be greater than zero!"}},
    {Text::ZeroPo, kLine, {"Po ne sme biti nula!", "Po must not be zero!"}},
    {Text::RizNotAboveRc,
     kLine,
     {"Riz mora biti veci od Rc = Vcc*Vcc/(2*Po)!", "Rout must be greater than Rc = Vcc*Vcc/(2*Po)!"}},
    {Text::NegativePo, kLine, {"Po mora biti veci od nule!", "Po must be greater than zero!"}},
    {Text::ZeroCout, kLine, {"Cout ne sme biti nula!", "Cout must not be zero!"}},
    {Text::ZeroRul, kLine, {"Rul ne sme biti nula!", "Rin must not be zero!"}},
    {Text::RvBelowRul, kLine, {"Rb*(Q*Q+1)/Rul mora biti najmanje 1!", "Rb*(Q*Q+1)/Rin must be at least 1!"}},
    {Text::QEqualsK, kLine, {"za ovaj Q je C2 beskonacan!", "C2 is infinite for this Q!"}},
    // After a component's name.
    {Text::IsInfinite, kLine, {" je beskonacan!", " is infinite!"}},
    {Text::IsOutOfRange, kLine, {" je van opsega!", " is out of range!"}},
    {Text::IsNegative, kLine, {" je negativan!", " is negative!"}},
    // Then the component's unit, beside the component's value.
    {Text::IsBelowHalf, kLine, {" je manji od 0.5", " is below 0.5"}},
    {Text::OutOfRange, kLine, {"vrednosti su van opsega!", "the values are out of range!"}},
    {Text::AnotherRun, kLine, {"Jos jedan proracun (Y,N)?", "Another run (Y,N)?"}},
    // Either case, in every language.
    {Text::AgainKeys, kKeys, {"y", "y"}},
    {Text::EndKeys, kKeys, {"nq", "nq"}},
}};
static_assert(console::inIdOrder(kTexts), "one row per Text, in the order of the enum");

using Texts = console::Texts<Text, kTexts.size()>;

}  // namespace vhfamp
