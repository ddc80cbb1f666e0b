// The coil and helix formulas. Each expression is evaluated in 80-bit
// extended precision and rounded into a 6-byte real where a quantity is
// stored; the values shown but never stored (wire ranges, the hint, the
// square-shield Qu) stay extended (held in a long double), as they were
// written straight from the expression.
#pragma once

#include "numeric/real48.hpp"
#include "verdict/verdict.hpp"

namespace coilhelix {

using numeric::Real48;

// Why a design cannot be made from accepted entries. A zero entry is named,
// and so is a geometry that the formula cannot wind (a coil far shorter than
// its diameter, a shield no longer than half its diameter); anything else
// that leaves the 6-byte range or would divide by zero is OutOfRange.
enum class Fault { None, ZeroInductance, ZeroDiameter, ZeroLength, CoilTooShort, ShortShield, OutOfRange };

// Every entry is taken from 0 to 1e12, compared before it is stored.
bool entryAccepted(long double v);
// A zero entry that a design names is refused like an out-of-range one, and
// asked again; the other faults leave accepted entries without a design.
bool refusedEntry(Fault f);
verdict::Status statusOf(Fault f);

// F (Hz) from the entered working frequency in MHz.
Real48 workingFrequency(Real48 MHz);
// Every loss and every Qu would be 0 at no frequency: F must be above 0.
bool frequencyAccepted(Real48 F);

// Single-layer air-core coil. F in Hz; inductance entered in nH; inner
// diameter D and winding length len in mm. r and l are in inches, N in
// turns, the pitch p in mm per turn.
struct CoilInputs {
  Real48 F, nH, D, len;
};

struct CoilResults {
  Fault fault = Fault::None;
  bool shortCoil = false;  // D / len > 3: the r * (9 - r / (5 l)) form
  Real48 L, r, l, N, p, Qu;
  long double wireSpacedMin = 0;  // p / 2, mm
  long double wireSpacedMax = 0;  // p / 1.6, mm
};

CoilResults coilDesign(const CoilInputs& in);

// Helix in a round shield of inner diameter D, or a square one of inner side
// D, and inner length H (mm). d is the helix mean diameter, b its winding
// length, tau the pitch (mm per turn).
struct HelixInputs {
  Real48 F, nH, D, H;
};

struct HelixResults {
  Fault fault = Fault::None;
  Real48 L, d, b, N, tau, Qu;
  long double wireMin = 0;   // tau / 2, mm
  long double wireMax = 0;   // tau / 1.6, mm
  long double QuSquare = 0;  // Qu * 1.2
};

// The shortest shield the length prompt suggests: D * 1.1 (mm).
long double shieldLengthHint(Real48 D);

HelixResults helixDesign(const HelixInputs& in);

}  // namespace coilhelix
