// Inductance formulas of tormelix: straight round wire, flat strap,
// single-layer coil and a transmission-line section standing for an
// inductance. Every stored value is single precision; each formula is
// evaluated in double with single-precision constants and rounded to float
// when its result is stored, so the digits match the original program.
#pragma once

#include <initializer_list>

#include "numeric/single.hpp"
#include "verdict/verdict.hpp"

namespace tormelix {

// Unit conversions of the dialogue: dimensions are entered in mm.
float mmToMils(float mm);  // thousandths of an inch
float diameterToRadiusInches(float diameterMm);
float mmToInches(float mm);
float milsToMm(float mils);
float mhzToHz(float mhz);
// pi as 4 x arctan(1), stored once in single precision.
float pi();

// Display rounding, as every single-precision program rounds.
using numeric::displayRound;

// Whether an inductance is one a component can have: above zero and finite.
// The wire and strap formulas fall below zero for a length much shorter than
// the cross-section.
bool realizable(float L);

// Dimensions, frequencies, impedances and wanted inductances are taken above
// zero; a number of turns or a line length in wavelengths is any number.
bool entryAccepted(float v);

// What a branch's result is: values to show, or why there are none.
enum class Outcome {
  Made,
  OutOfRange,    // overflow or underflow in single precision
  TooShort,      // the wire or strap formula below zero: a length much shorter than the cross-section
  NotReached,    // the length synthesis missed the wanted inductance
  NoInductance,  // the line section is not inductive at that length
};
verdict::Status statusOf(Outcome o);
// Values that overflowed or underflowed leave no number worth showing.
Outcome finiteOutcome(std::initializer_list<float> values);

// Wire of diameter d and length l (mils): inductance in nH.
float wireInductance(float d, float l);

// Result of a length synthesis: the length (mils), the inductance computed
// with it in the last pass (nH), and how many length steps were taken.
struct LengthSynthesis {
  float length = 0;
  float reached = 0;
  int passes = 0;
  bool met = false;  // reached is the wanted inductance (within 0.01 nH or 0.1 %)
};
// Iteration limits of the length synthesis.
inline constexpr int kMaxPasses = 500;

// An analysed wire or strap: its inductance must be one a component can have.
Outcome analysisOutcome(float L);
// A length synthesis, its length in mm.
Outcome synthesisOutcome(const LengthSynthesis& s, float lengthMm);

// Wire length (mils) for a wanted inductance L (nH) at diameter d (mils).
LengthSynthesis wireLength(float d, float L);

// A strap's two sides, the thinner first, as every strap formula takes them.
struct StrapSides {
  float t = 0;
  float w = 0;
};
StrapSides orderSides(float t, float w);

// Strap cross-section: sides in order (t <= w), side ratio r and shape term C.
struct StrapShape {
  float t = 0;
  float w = 0;
  float r = 0;
  float C = 0;
};
StrapShape strapShape(float t, float w);

// Strap of thickness t, width w and length l (mils) with shape term C: nH.
float strapInductance(float t, float w, float C, float l);
// Strap length (mils) for a wanted inductance L (nH).
LengthSynthesis strapLength(float t, float w, float C, float L);

// Single-layer coil of radius a and length b (inches) with N turns: uH.
float coilInductance(float a, float b, float N);
// Turns of that coil for a wanted inductance L (uH).
float coilTurns(float a, float b, float L);

// Shorted line section of impedance Z0 (ohm) at f (Hz) that stands for an
// inductance L (nH): reactance over Z0, length in wavelengths, shunt
// capacitance in pF.
struct LineFromInductance {
  float x = 0;
  float n = 0;
  float Cs = 0;
};
LineFromInductance lineFromInductance(float Z0, float f, float L);

// The same line from its length n (wavelengths): reactance (ohm),
// inductance (nH) and shunt capacitance (pF).
struct LineFromLength {
  float X = 0;
  float L = 0;
  float Cs = 0;
  // The line stands for an inductance: X above zero (below a quarter wave)
  // and not so near the quarter wave, where X tends to infinity, that the
  // single-precision length leaves its digits meaningless (X/Z0 above 1e5).
  bool inductive = false;
};
LineFromLength lineFromLength(float Z0, float f, float n);
Outcome lineOutcome(const LineFromLength& r);

}  // namespace tormelix
