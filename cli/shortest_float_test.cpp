// Against the native C++ library's to_chars, which the web build lacks.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cli/format.hpp"

namespace {

// The web build's shortest float text is the native to_chars's, character for
// character: over random bit patterns and the values around powers of two and ten.
TEST(Number, ShortestFloatIsToCharsPlainForm) {
  std::mt19937 random(12345);
  std::vector<float> values;
  for (int i = 0; i < 200000; ++i) {
    const uint32_t bits = static_cast<uint32_t>(random());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  for (int e = -45; e <= 38; ++e) {
    const float p = std::pow(10.0f, static_cast<float>(e));
    values.insert(values.end(),
                  {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity())});
  }
  for (int e = -149; e <= 127; ++e) {
    const float p = std::ldexp(1.0f, e);
    values.insert(values.end(),
                  {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity()), -p});
  }
  values.insert(values.end(), {104.82908f, 0.1f, 1e-7f, 123456789.0f, 1e21f, 3.4028235e38f, 0.0f});
  for (float v : values) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    ASSERT_EQ(cli::shortestFloat(v), std::string(buf, r.ptr)) << std::hexfloat << v;
  }
}

}  // namespace
