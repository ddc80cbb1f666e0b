// The finished network over frequency, in closed form as a function of the
// normalised frequency x = f / F0, from the design's ratio R (>= 1) and Q.
// Far above the band the terms outgrow the 6-byte range or the reflection
// rounds to 1; such a value is absent rather than computed.
#pragma once

#include "numeric/checked.hpp"
#include "numeric/real48.hpp"
#include "pimatch/design.hpp"

namespace pimatch {

using numeric::Checked;
using numeric::Real48;

// The normalised transmission factor Re + i Im (1 at a perfect match) and
// its slopes with respect to x.
Checked responseRe(Real48 R, Real48 Q, Real48 x);
Checked responseIm(Real48 R, Real48 Q, Real48 x);
Checked responseReSlope(Real48 R, Real48 Q, Real48 x);
Checked responseImSlope(Real48 R, Real48 Q, Real48 x);

// One row of the table at frequency f (Hz), for components of unloaded Q Qu.
struct SweepRow {
  Checked MHz;    // f in MHz
  Checked vswr;   // at the amplifier end
  Checked delay;  // group delay normalised to the centre frequency
  Checked loss;   // dissipation loss in dB
};
SweepRow computeRow(Real48 R, Real48 Q, Real48 F0, Real48 Qu, Real48 f);

// A sweep as entered: start and step in MHz, the number of steps and the
// unloaded Q of the components.
struct SweepInputs {
  Real48 startMHz, stepMHz;
  int steps = 0;
  Real48 Qu;
};

// The rows of a sweep over the design, one at a time: f (Hz) starts at the
// start frequency and advances by one step before each row, in 6-byte steps.
class Sweep {
 public:
  Sweep(const Design& d, const SweepInputs& in);
  SweepRow next();

 private:
  const Design& d_;
  Real48 Qu_, step_, f_;
};

}  // namespace pimatch
