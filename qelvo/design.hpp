// Long Yagi of the QELVO kind, 9 to 40 elements: element 1 the reflector,
// element 2 the dipole, elements 3 to N directors 1 to N - 2. Frequency in
// MHz, wavelength in m, lengths and diameters in mm, angles in degrees.
// Every named quantity is a float; a formula is evaluated in double from the
// float values and constants and rounded to float where its result is kept,
// so that the digits shown are those of single-precision arithmetic.
#pragma once

#include <array>

#include "numeric/single.hpp"
#include "verdict/verdict.hpp"

namespace qelvo {

constexpr int kMaxElements = 40;
constexpr int kClasses = 16;
constexpr int kDirectors = kMaxElements - 2;

// How the elements sit on the boom; it decides the boom correction.
enum class Construction { Insulated = 1, InsulatedThroughBoom = 2, ThroughBoom = 3 };

struct BasicInputs {
  float frequency = 0;     // F, MHz
  float elements = 0;      // N, kept as typed (a fraction counts as the whole number below)
  float boomDiameter = 0;  // mm
};

struct BasicDesign {
  float wavelength = 0;                   // lambda, m
  float boomRatio = 0;                    // boom diameter in wavelengths
  float boomCorrection = 0;               // BC, mm
  std::array<float, kMaxElements> gap{};  // gap[k] between elements k and k + 1, k = 1..gapCount
  int gapCount = 0;
  float boomLength = 0;       // B, electrical boom length, mm
  float boomWavelengths = 0;  // Lb
  float beamH = 0;            // horizontal beam width, degrees, in hundredths
  float beamV = 0;            // vertical beam width
  float stackH = 0;           // horizontal stacking distance, m
  float stackV = 0;           // vertical stacking distance, m
};

BasicDesign computeBasic(const BasicInputs& in);

// The boom is too thick when it is more than a tenth of the wavelength.
bool boomTooThick(float boomDiameter, float frequency);

// The frequencies the design can be computed for: above 0 and not so low
// that the wavelength and the longest boom overflow a float.
bool usableFrequency(float frequency);

// The other entries the dialogue accepts at its prompts: N from 9 to 40, a
// boom of 0 or more (0: no boom), a dipole or element diameter above 0.
bool elementCountAccepted(float elements);
bool boomAccepted(float boomDiameter);
bool diameterAccepted(float diameter);

// Nearest diameter class of an entered diameter d (mm) at wavelength lambda.
struct ClassPick {
  bool accepted = false;    // false: farther than 20 mm from every class diameter
  int cls = 0;              // 1..16
  float classDiameter = 0;  // mm
  float distance = 99;      // smallest |d - class diameter| found
};
ClassPick nearestClass(float d, float wavelength);

// A length coefficient K (wavelengths) that belongs to the class diameter,
// moved to the actual diameter d.
float correctThickness(float K, float wavelength, float classDiameter, float d);

struct DipoleResult {
  ClassPick pick;
  float length = 0;  // mm, without boom correction
};

// Whether lengths can be built: above zero, and no director longer than the
// reflector. The thickness correction has a pole near 5 GHz; beyond it thick
// elements give lengths that are finite but mean nothing.
bool realizable(const DipoleResult& dipole);
DipoleResult computeDipole(float dipoleDiameter, float wavelength);

struct ElementLengths {
  ClassPick pick;                                // the element diameter's class
  std::array<float, kMaxElements + 1> length{};  // length[i], element i = 1..count, mm
  int count = 0;
};
// Reflector and director lengths for the element diameter, with the boom
// correction of the construction added to every element, the dipole too.
ElementLengths computeElements(const BasicDesign& basic, float elements, Construction type, float dipoleLength,
                               float elementDiameter);
bool realizable(const ElementLengths& lengths);

// Why a dipole or element diameter is refused ("MENJAJ PARAMETRE!"): no
// diameter class within 20 mm of it, or lengths that cannot be built.
enum class DiameterRefusal { None, NoClass, LengthsMeaningless };
DiameterRefusal refusalOf(const DipoleResult& dipole);
DiameterRefusal refusalOf(const ElementLengths& lengths);

// What the user entered, as entered, and the design made from it.
struct Entry {
  float frequency = 0;
  float elements = 0;
  float boomDiameter = 0;
  Construction type = Construction::Insulated;
  float dipoleDiameter = 0;
  float elementDiameter = 0;
};

struct Design {
  BasicDesign basic;
  DipoleResult dipole;
  ElementLengths elements;
};

// Values computed only for display.
float gain(float boomWavelengths);            // dBd, in hundredths
float shownDipoleLength(float dipoleLength);  // 1.02 times the length, in tenths
float builtDipoleLength(float dipoleLength);  // the same 1.02 times, not rounded
float dipolePosition(float wavelength);       // mm from the reflector, in tenths
// Positions of directors 1..count (mm from the reflector, not rounded).
std::array<float, kDirectors + 1> directorPositions(float wavelength, int count);

// floor(v * scale + 0.5) / scale: the display rounding of every
// single-precision program.
inline float roundTo(float v, double scale) { return numeric::displayRound(v, scale); }
// floor(v * 1000) / 1000.
float truncateTo3(float v);

// Whole numbers of elements, directors and gaps that a typed N gives: the
// counters run while they are at most N, N - 2, N - 1.
int countUpTo(float limit);

// The design tables, as the program's working copies are loaded from them.
float spacingCoefficient(int k);  // k = 1..39
float thicknessCoefficient(int c);
float reflectorCoefficient(int c);
float dipoleCoefficient(int c);
float directorCoefficient(int c, int j);  // j = 1..38

}  // namespace qelvo
