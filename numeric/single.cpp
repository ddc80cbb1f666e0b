#include "numeric/single.hpp"

#include <cmath>
#include <limits>

namespace numeric {

float storeSingle(double v) {
  constexpr double kOverflow = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (std::fabs(v) >= kOverflow) return v > 0 ? kInf : -kInf;
  return static_cast<float>(v);
}

float displayRound(float v, double scale) {
  return storeSingle(std::floor(static_cast<double>(v) * scale + 0.5) / scale);
}

}  // namespace numeric
