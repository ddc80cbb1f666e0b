// The finished network over frequency, in closed form as a function of the
// normalised frequency x = f / F0, from the design's ratio R (>= 1) and Q.
// Far above the band the terms outgrow the 6-byte range or the reflection
// rounds to 1; such a value is absent rather than computed.
#pragma once

#include <string>

#include "numeric/real48.hpp"
#include "pimatch/guarded.hpp"

namespace pimatch {

using console::Real48;

// The normalised transmission factor Re + i Im (1 at a perfect match) and
// its slopes with respect to x.
Guarded ResponseRe(Real48 R, Real48 Q, Real48 x);
Guarded ResponseIm(Real48 R, Real48 Q, Real48 x);
Guarded ResponseReSlope(Real48 R, Real48 Q, Real48 x);
Guarded ResponseImSlope(Real48 R, Real48 Q, Real48 x);

// One row of the table at frequency f (Hz), for components of unloaded Q Qu.
struct SweepRow {
  Guarded MHz;    // f in MHz
  Guarded vswr;   // at the amplifier end
  Guarded delay;  // group delay normalised to the centre frequency
  Guarded loss;   // dissipation loss in dB
};
SweepRow ComputeRow(Real48 R, Real48 Q, Real48 F0, Real48 Qu, Real48 f);

// The sweep's table has columns of 12 cells with 3 decimals.
constexpr int kColumnWidth = 12;
// A value that cannot be computed or would not fit its column.
inline const std::string kNoValue = "    ********";
std::string ColumnText(Guarded v);

constexpr int kPageRows = 15;

}  // namespace pimatch
