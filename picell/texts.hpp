// Every text of picell, by language: the option menu and the new-frequency
// question are Serbian in the original and translated; the prompts and
// messages of the design were English in the original and are the same in
// both columns, but for the spelling of "intermediate" in English.
#pragma once

#include <array>

#include "console/language.hpp"

namespace picell {

enum class Text {
  ChooseOption,
  PiOption,
  PiLOption,
  EndOption,
  NewFrequency,
  NewFrequencyKeys,
  SourcePrompt,
  LoadPrompt,
  ReturnFor50,
  IntermediatePrompt,
  ReturnForDefault,
  QPrompt,
  FrequencyPrompt,
  LNetwork,
  NoSolution,
  LoadAboveSource,
  ChooseAnotherRi,
  C1Negative,
  C2Negative,
  AnyKey,
  kCount
};

using console::kKeys;
using console::kSame;
using console::within;
using T = console::Translation<Text>;

// The menu texts stand from column 28 inside the bar, which ends at column 46.
inline constexpr console::Fit kInBar = within(19);

inline constexpr std::array<T, static_cast<size_t>(Text::kCount)> kTexts{{
    {Text::ChooseOption, kInBar, {"Odaberite opciju:", "Choose an option:"}},
    {Text::PiOption, kInBar, {"1 - PI  celija", "1 - PI  cell"}},
    {Text::PiLOption, kInBar, {"2 - PI-L celija", "2 - PI-L cell"}},
    {Text::EndOption, kInBar, {"3 - Kraj ", "3 - Quit "}},
    // Row 25 from column 10, over the cell's warnings.
    {Text::NewFrequency, within(71), {"Nova frekvencija (D/n) ? ", "New frequency (Y/n) ? "}},
    // Enter answers yes too; the Serbian letter still answers in English.
    {Text::NewFrequencyKeys, kKeys, {"d", "yd"}},
    // From column 10, each followed by its field.
    {Text::SourcePrompt, kSame, {"What is the source resistance [ohms] ", "What is the source resistance [ohms] "}},
    {Text::LoadPrompt, kSame, {"What is the load resistance [ohms] ", "What is the load resistance [ohms] "}},
    {Text::ReturnFor50, kSame, {"<RETURN> for 50 ohms ", "<RETURN> for 50 ohms "}},
    {Text::IntermediatePrompt,
     kSame,
     {"What is the intermidiate resistance [ohms] ", "What is the intermediate resistance [ohms] "}},
    {Text::ReturnForDefault, kSame, {"<RETURN> for default ", "<RETURN> for default "}},
    {Text::QPrompt, kSame, {"Enter desired loaded Q ", "Enter desired loaded Q "}},
    {Text::FrequencyPrompt,
     kSame,
     {"Enter the frequency of operation [MHz]  ", "Enter the frequency of operation [MHz]  "}},
    // Row 25 from column 10; "No solution" also in place of the result line.
    {Text::LNetwork, within(71), {"L-network", "L-network"}},
    {Text::NoSolution, within(71), {"No solution", "No solution"}},
    {Text::LoadAboveSource,
     within(71),
     {"Source resistance lower than load resistance, no PI-L cell",
      "Source resistance lower than load resistance, no PI-L cell"}},
    {Text::ChooseAnotherRi,
     within(71),
     {"Choose another value of intermidiate resistance", "Choose another value of intermediate resistance"}},
    // In place of the result line: the design's capacitor that would be negative.
    {Text::C1Negative, within(76), {"Nema resenja: C1 bi bio negativan", "No solution: C1 would be negative"}},
    {Text::C2Negative, within(76), {"Nema resenja: C2 bi bio negativan", "No solution: C2 would be negative"}},
    // Row 24 from column 10, below a message that waits for a key.
    {Text::AnyKey, within(71), {"Pritisnite bilo koji taster", "Press any key"}},
}};
static_assert(console::inIdOrder(kTexts), "one row per Text, in the order of the enum");

using Texts = console::Texts<Text, kTexts.size()>;

}  // namespace picell
