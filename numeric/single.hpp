// The single-precision numbers of qelvo and tormelix: every kept value is a
// float; a formula is evaluated in double and rounded when it is stored.
#pragma once

namespace numeric {

// v rounded to single precision as the hardware stores it: beyond the
// largest float (plus half its last step) the stored value is infinite,
// never undefined.
float storeSingle(double v);

// Display rounding: floor(v * scale + 0.5) / scale, stored; scale 1, 10,
// 100 or 1000.
float displayRound(float v, double scale);

}  // namespace numeric
