// Every text qelvo shows or prints that is not the same in every language:
// Serbian, the original, and English. A row's Fit says how its translation
// keeps the layout: the prompts keep their 47 columns, labels end before
// their value's column.
#pragma once

#include <array>
#include <string>

#include "console/language.hpp"

namespace qelvo {

enum class Text {
  // Title screen and restart point
  Banner, Purpose, Source, Author, Adaptation, Adapter, CreditRule, AnyKeyToGoOn,
  // Data entry
  FrequencyPrompt, CountPrompt, BoomPrompt, BoomTooThick, ConstructionQuestion, ConstructionMenu1,
  ConstructionMenu2, ConstructionMenu3, ChoicePrompt,
  // Confirmation page
  ChosenData, ConfirmFrequency, BoomDiameter, ElementCount, ConfirmConstruction1, ConfirmConstruction2,
  NotInsulated, DataCorrect, YesKeys, NoKeys,
  // Basic data page and the question below it
  BasicData, Frequency, Wavelength, BasicBoomLength, BoomWavelengths, Gain, HorizontalAngle, BasicVerticalAngle,
  StackingColon, BasicStackH, BasicStackV, GoOnQuestion,
  // Diameters
  DipolePrompt, ElementPrompt, ChangeData, LengthsMeaningless,
  // Summary page, printout labels
  SummaryTitle, DipoleDiameter, ElementDiameter, SummaryConstruction1, InsulatedThroughBoom, BoomLength,
  VerticalAngle, SummaryStackH, SummaryStackV, PageKey,
  // Element and spacing tables
  LengthHeader, PositionHeader, Reflector, Dipole, Director, ToDipole, ToFirstDirector, ToDirector,
  SpacingTitle,
  // Notes page
  NotesTitle, Note1a, Note1b, Note1c, Note2a, Note2b, Note3a, Note3b, Note4, Note5a, Note5b, GoodLuck,
  Signature,
  // Printing and re-display
  PrintQuestion, SwitchPrinterOn, NoPrinter, PrinterPaused, AgainQuestion, PrintoutConstruction1, PrintStacking,
  PrintStackH, PrintStackV, PrintTableHeader, PrintSpacingTitle,
  // Closing page
  ClosingTitle, ClosingCredit, RestartOrEnd, RestartKeys, EndKeys,
  kCount
};

using console::kKeys;
using console::kLine;
using console::kNoLonger;
using console::kSame;
using console::within;
// A label whose value is tabbed to column 40.
inline constexpr console::Fit kLabel = within(39);
inline constexpr console::Fit kToColumn35 = within(22);
using T = console::Translation<Text>;

inline constexpr std::array<T, static_cast<size_t>(Text::kCount)> kTexts{{
    {Text::Banner, kSame,
     {"*****************************  PROGRAM QELVO  ********************************",
      "*****************************  PROGRAM QELVO  ********************************"}},
    {Text::Purpose, kLine,
     {"          PROGRAM OMOGUCAVA PRORACUN QELVO ANTENA SA 9 DO 40 ELEMENATA",
      "            DESIGN OF QELVO LONG YAGI ANTENNAS WITH 9 TO 40 ELEMENTS"}},
    {Text::Source, kLine,
     {"                        Prema casopisu HAM RADIO 1986",
      "                        Based on HAM RADIO magazine, 1986"}},
    {Text::Author, kLine,
     {"                        Program: projekat rfcalc", "                        Program: the rfcalc project"}},
    {Text::Adaptation, kLine,
     {"                 Prilagodjeno za savremene terminale, 2026",
      "                 Adapted for today's terminals, 2026"}},
    {Text::Adapter, kLine, {"                        rfcalc - RF kalkulatori", "                        rfcalc - RF calculators"}},
    {Text::CreditRule, kSame,
     {"*************  rfcalc 2026  -  RF kalkulatori za radio-amatere  **************",
      "************  rfcalc 2026  -  RF calculators for radio amateurs  *************"}},
    {Text::AnyKeyToGoOn, kLine, {"Za nastavak bilo koji taster", "Press any key to continue"}},

    {Text::FrequencyPrompt, kSame,
     {"SREDNJA FREKVENCIJA  ( MHz )                   ", "CENTRE FREQUENCY  ( MHz )                      "}},
    {Text::CountPrompt, kSame,
     {"BROJ ELEMENATA  ( 9 - 40 )                     ", "NUMBER OF ELEMENTS  ( 9 - 40 )                 "}},
    {Text::BoomPrompt, kSame,
     {"PRECNIK BOOMA  ( mm )                          ", "BOOM DIAMETER  ( mm )                          "}},
    {Text::BoomTooThick, kLine,
     {"Precnik booma je prevelik za izabranu frekvenciju - izaberi manji",
      "Boom diameter too large for this frequency - choose a smaller one"}},
    {Text::ConstructionQuestion, kLine,
     {"KAKVU KONSTRUKCIJU ANTENE ZELITE:", "WHICH KIND OF CONSTRUCTION DO YOU WANT?"}},
    // In English each construction type has one name on every page and on
    // the printout, where the Serbian words vary from page to page.
    {Text::ConstructionMenu1, kLine,
     {"     1. Elementi POTPUNO IZOLOVANI od booma ili je boom od nemetala",
      "     1. Elements FULLY INSULATED from the boom, or on an insulating boom"}},
    {Text::ConstructionMenu2, kLine,
     {"     2. Elementi IZOLOVANI i prolaze kroz metalni boom",
      "     2. Elements INSULATED from a metal boom they pass through"}},
    {Text::ConstructionMenu3, kLine,
     {"     3. Elementi NISU IZOLOVANI i prolaze kroz metalni boom",
      "     3. Elements NOT INSULATED from a metal boom they pass through"}},
    {Text::ChoicePrompt, kSame,
     {"Vas izbor   ( 1  -  2  -  3 )                  ", "Your choice ( 1  -  2  -  3 )                  "}},

    {Text::ChosenData, kLine, {"IZABRANE KARAKTERISTIKE ANTENE", "THE ANTENNA YOU HAVE CHOSEN"}},
    {Text::ConfirmFrequency, kLabel, {"Frekvencija   ( MHz )", "Frequency   ( MHz )"}},
    {Text::BoomDiameter, kLabel, {"Precnik booma  ( mm )", "Boom diameter  ( mm )"}},
    {Text::ElementCount, kLabel, {"Broj elemenata", "Number of elements"}},
    {Text::ConfirmConstruction1, kLine,
     {"Elementi POTPUNO IZOLOVANI od booma ili je boom izolator",
      "Elements FULLY INSULATED from the boom, or on an insulating boom"}},
    {Text::ConfirmConstruction2, kLine,
     {"Elementi IZOLOVANI i prolaze kroz metalni boom", "Elements INSULATED from a metal boom they pass through"}},
    {Text::NotInsulated, kLine,
     {"Elementi NISU IZOLOVANI i prolaze kroz metalni boom",
      "Elements NOT INSULATED from a metal boom they pass through"}},
    {Text::DataCorrect, kLine, {"Da li su podaci ispravni ?     ( D / N )", "Are these values correct?      ( Y / N )"}},
    // The Serbian letters still answer an English question.
    {Text::YesKeys, kKeys, {"d", "yd"}},
    {Text::NoKeys, kKeys, {"n", "n"}},

    {Text::BasicData, kLine, {"OSNOVNI PODACI O ANTENI", "BASIC ANTENNA DATA"}},
    {Text::Frequency, kLabel, {"Frekvencija  ( MHz )", "Frequency  ( MHz )"}},
    {Text::Wavelength, kLabel, {"Talasna duzina  ( m )", "Wavelength  ( m )"}},
    {Text::BasicBoomLength, kLabel, {"Elektricna duzina booma ( mm )", "Electrical boom length ( mm )"}},
    {Text::BoomWavelengths, kLabel, {"Duzina booma u talasnim duzinama", "Boom length in wavelengths"}},
    {Text::Gain, kLabel, {"Maksimalno pojacanje  ( dBD )", "Maximum gain  ( dBd )"}},
    {Text::HorizontalAngle, kLabel, {"Horizontalni ugao zracenja  ( ° )", "Horizontal beam width  ( ° )"}},
    {Text::BasicVerticalAngle, kLabel, {"Vertikalni ugao zracenja ( ° )", "Vertical beam width ( ° )"}},
    {Text::StackingColon, kLine, {"Rastojanja za stakiranje:", "Stacking distances:"}},
    {Text::BasicStackH, kLabel, {"             - Horizontalno  ( m )", "             - Horizontal  ( m )"}},
    {Text::BasicStackV, kLabel, {"             - Vertikalno  ( m )", "             - Vertical  ( m )"}},
    {Text::GoOnQuestion, kLine,
     {"Nastavljas sa ovom antenom ?      ( D / N )", "Continue with this antenna?        ( Y / N )"}},

    {Text::DipolePrompt, kSame,
     {"PRECNIK DIPOLA   ( mm )                        ", "DIPOLE DIAMETER   ( mm )                       "}},
    {Text::ElementPrompt, kSame,
     {"PRECNIK ELEMENATA    ( mm )                    ", "ELEMENT DIAMETER    ( mm )                     "}},
    {Text::ChangeData, kLine, {"MENJAJ PARAMETRE!", "CHANGE THE PARAMETERS!"}},
    {Text::LengthsMeaningless, kLine,
     {"DUZINE ELEMENATA BEZ SMISLA - PRECNIK PREVELIK ZA OVU FREKVENCIJU",
      "ELEMENT LENGTHS MEANINGLESS - DIAMETER TOO LARGE FOR THIS FREQUENCY"}},

    {Text::SummaryTitle, kLine, {"LONG YAGI ANTENA PO QELVO", "QELVO LONG YAGI ANTENNA"}},
    {Text::DipoleDiameter, kLabel, {"Precnik dipola  ( mm )", "Dipole diameter  ( mm )"}},
    {Text::ElementDiameter, kLabel, {"Precnik elemenata  ( mm )", "Element diameter  ( mm )"}},
    {Text::SummaryConstruction1, kLine,
     {"Elementi su IZOLOVANI od booma ili je boom izolator",
      "Elements FULLY INSULATED from the boom, or on an insulating boom"}},
    {Text::InsulatedThroughBoom, kLine,
     {"Elementi su IZOLOVANI i prolaze kroz metalni boom", "Elements INSULATED from a metal boom they pass through"}},
    {Text::BoomLength, kLabel, {"Elektricna duzina booma  ( mm )", "Electrical boom length  ( mm )"}},
    {Text::VerticalAngle, kLabel, {"Vertikalni ugao zracenja  ( ° )", "Vertical beam width  ( ° )"}},
    {Text::SummaryStackH, kLabel, {"               - Horizontalno  ( m )", "               - Horizontal  ( m )"}},
    {Text::SummaryStackV, kLabel, {"               - Vertikalno  ( m )", "               - Vertical  ( m )"}},
    {Text::PageKey, kLine, {"Bilo koja tipka za nastavak", "Press any key to continue"}},

    // The headers stand over the columns of the rows below them; a spacing
    // row's second element stands from column 13, its value after column 35.
    {Text::LengthHeader, kNoLonger, {"DUZINA ELEM. (mm)", "ELEM. LENGTH (mm)"}},
    {Text::PositionHeader, within(45), {"RAST. OD REFL. (mm)", "DIST. FROM REFL. (mm)"}},
    {Text::Reflector, within(12), {"REFLEKTOR", "REFLECTOR"}},
    {Text::Dipole, within(12), {"DIPOL", "DIPOLE"}},
    {Text::Director, kSame, {"DIREKTOR", "DIRECTOR"}},
    {Text::ToDipole, kToColumn35, {"- DIPOL", "- DIPOLE"}},
    {Text::ToFirstDirector, kToColumn35, {"- DIREKTOR 1", "- DIRECTOR 1"}},
    {Text::ToDirector, kSame, {"- DIREKTOR", "- DIRECTOR"}},
    {Text::SpacingTitle, kLine, {"RASTOJANJE IZMEDJU ELEMENATA  (mm)", "SPACING BETWEEN ELEMENTS  (mm)"}},

    {Text::NotesTitle, kLine,
     {"                   N E K O L I K O   N A P O M E N A", "                         A   F E W   N O T E S"}},
    {Text::Note1a, kLine,
     {" 1. Dimenzije su u svim slucajevima od centra do centra. To na primer znaci",
      " 1. All dimensions are from centre to centre. This means, for example, that"}},
    {Text::Note1b, kLine,
     {"    da nosac (boom) treba biti nesto duzi kako bi reflektor i poslednji",
      "    the boom has to be somewhat longer, so that the reflector and the last"}},
    {Text::Note1c, kLine, {"    direktor mogli da budu montirani.", "    director can be mounted."}},
    {Text::Note2a, kLine,
     {" 2. Ukoliko je potrbna sirokopojasna antena preporucuje se upotreba savijenog",
      " 2. Where a broadband antenna is needed, a folded dipole is recommended as"}},
    {Text::Note2b, kLine, {"    dipola kao zraceceg elementa.", "    the driven element."}},
    {Text::Note3a, kLine,
     {" 3. Odstupanje dimenzija pri izradi treba biti ispod 1 mm za frekvencije",
      " 3. Dimensions should be held within 1 mm for frequencies above 400 MHz"}},
    {Text::Note3b, kLine,
     {"    preko 400 MHz i ispod 1.5 mm za frekvencije ispod 400 MHz.",
      "    and within 1.5 mm for frequencies below 400 MHz."}},
    {Text::Note4, kLine,
     {" 4. Simetrija elemenata u odnosu na nosac treba biti ± 0.5 mm.",
      " 4. The elements should be centred on the boom within ± 0.5 mm."}},
    {Text::Note5a, kLine,
     {" 5. Posebnu paznju pri izradi posvetiti na zarceci element, reflektor,",
      " 5. Take special care in building the driven element, the reflector,"}},
    {Text::Note5b, kLine,
     {"    prvi direktor i poslednji direktor.", "    the first director and the last director."}},
    {Text::GoodLuck, kLine,
     {"           Mnogo uspeha u gradnji i dobre rezultate u radu zeli Vam",
      "           Good luck with the building and good results on the air"}},
    {Text::Signature, kLine,
     {"                                                  projekat rfcalc, 2026",
      "                                                  the rfcalc project, 2026"}},

    {Text::PrintQuestion, kLine, {"Stampanje rezultata  ( D / N )", "Print the results?  ( Y / N )"}},
    {Text::SwitchPrinterOn, kLine,
     {"Kada ukljucite printer, pritisnite bilo koju tipku !", "Switch the printer on, then press any key!"}},
    {Text::NoPrinter, kLine,
     {"Stampac nije dostupan - pritisnite bilo koji taster", "Printer not available - press any key"}},
    {Text::PrinterPaused, kLine,
     {"Stampac je pauziran, posao ceka u redu - pritisnite bilo koji taster",
      "The printer is paused; the job is waiting in its queue - press any key"}},
    {Text::AgainQuestion, kLine, {"Ponovni prikaz rezultata  ( D / N )", "Show the results again?  ( Y / N )"}},
    {Text::PrintoutConstruction1, kLine,
     {"Elementi su POTPUNO IZOLOVANI od booma",
      "Elements FULLY INSULATED from the boom, or on an insulating boom"}},
    {Text::PrintStacking, kLine, {"Rastojanja za stakiranje", "Stacking distances"}},
    {Text::PrintStackH, kLabel, {"          - Horizontalno  ( m )", "          - Horizontal  ( m )"}},
    {Text::PrintStackV, kLabel, {"          - Vertikalno  ( m )", "          - Vertical  ( m )"}},
    {Text::PrintTableHeader, kLine,
     {"               DUZINA ELEM.(mm)    RAST.OD REFL.(mm)", "               ELEM. LENGTH(mm)    DIST.FROM REFL.(mm)"}},
    {Text::PrintSpacingTitle, kLine,
     {"RASTOJANJE IZMEDJU ELEMENATA  ( mm )", "SPACING BETWEEN ELEMENTS  ( mm )"}},

    {Text::ClosingTitle, kLine,
     {"                 PRORACUN LONG-YAGI ANTENA PREMA QELVO ALGORITMU",
      "                 LONG YAGI ANTENNA DESIGN BY THE QELVO ALGORITHM"}},
    {Text::ClosingCredit, kLine,
     {"          Prema casopisu HAM RADIO 1986, program pripremio projekat rfcalc",
      "          Based on HAM RADIO magazine, 1986; program by the rfcalc project"}},
    {Text::RestartOrEnd, kSame,
     {"              R - Restart                                  K - Kraj",
      "              R - Restart                                  Q - Quit"}},
    {Text::RestartKeys, kKeys, {"r", "r"}},
    {Text::EndKeys, kKeys, {"k", "qk"}},
}};
static_assert(console::inIdOrder(kTexts), "one row per Text, in the order of the enum");

using Texts = console::Texts<Text, kTexts.size()>;

// A one-character key among the letters (either case) of a Keys text.
inline bool isKey(const Texts& t, const std::string& key, Text letters) {
  return key.size() == 1 && t.answers(letters, key[0]);
}

}  // namespace qelvo
