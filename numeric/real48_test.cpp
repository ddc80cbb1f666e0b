#include "numeric/real48.hpp"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "console/halt.hpp"
#include "numeric/testing/stop_code.hpp"

namespace numeric {
namespace {

double two(int e) { return std::ldexp(1.0, e); }
Real48 exact(double v) {
  Real48 r(v);
  EXPECT_EQ(r.toDouble(), v) << "not a 6-byte value";
  return r;
}

TEST(Real48, RoundsTiesToEven) {
  const double ulp1 = two(-39);  // the spacing of values in [1, 2)
  EXPECT_EQ((exact(1) + exact(ulp1 / 2)).toDouble(), 1.0);
  EXPECT_EQ((exact(1 + ulp1) + exact(ulp1 / 2)).toDouble(), 1 + 2 * ulp1);
  EXPECT_EQ((exact(1) + exact(ulp1 / 2 + two(-79))).toDouble(), 1 + ulp1);
  EXPECT_EQ((exact(1) - exact(ulp1 / 4)).toDouble(), 1.0);  // exactly half an ulp below 1: tie to even
  EXPECT_EQ((exact(1) - exact(ulp1 / 4 + two(-80))).toDouble(), 1 - ulp1 / 2);
  // A double between two 6-byte values converts with one rounding, not two.
  EXPECT_EQ(Real48(1 + ulp1 / 2 + two(-52)).toDouble(), 1 + ulp1);
}

TEST(Real48, CarryIntoTheExponent) {
  Real48 justBelowTwo = exact(2 - two(-39));
  EXPECT_EQ((justBelowTwo + exact(two(-40))).toDouble(), 2.0);
  EXPECT_EQ((justBelowTwo * exact(1 + two(-39))).toDouble(), 2.0);
}

TEST(Real48, RangeLimits) {
  EXPECT_EQ(Real48::max().toDouble(), (two(40) - 1) * two(126 - 39));
  EXPECT_NEAR(Real48::max().toDouble(), 1.7014118346e38, 1e28);
  EXPECT_EQ(Real48::minPositive().toDouble(), two(-128));
  EXPECT_NEAR(Real48::minPositive().toDouble(), 2.9387358771e-39, 1e-48);
  EXPECT_EQ((Real48::minPositive() / Real48(2)).toDouble(), 0.0);
  EXPECT_EQ((Real48::minPositive() * exact(0.75)).toDouble(), 0.0);
  try {
    (void)(Real48::max() * Real48(2));
    FAIL() << "no overflow";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code, 205);
  }
  try {
    (void)(Real48::max() + Real48::max());
    FAIL() << "no overflow";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code, 205);
  }
  try {
    (void)Real48(1e39);
    FAIL() << "no overflow";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code, 205);
  }
}

TEST(Real48, ErrorsOfImpossibleOperations) {
  EXPECT_EQ(stopCode([] { (void)(Real48(1) / Real48(0)); }), 200);
  EXPECT_EQ(stopCode([] { (void)sqrt(Real48(-1)); }), 207);
  EXPECT_EQ(stopCode([] { (void)ln(Real48(0)); }), 207);
  EXPECT_EQ(stopCode([] { (void)round(Real48(3e9)); }), 207);
  EXPECT_EQ(round(Real48(2.5)), 3);
  EXPECT_EQ(round(Real48(-2.5)), -3);
  EXPECT_EQ(round(0.49_r), 0);
  EXPECT_EQ(trunc(Real48(-2.7)), -2);
}

TEST(Real48, ZeroHasNoSign) {
  EXPECT_FALSE(std::signbit((Real48(-1) * Real48(0)).toDouble()));
  EXPECT_FALSE(std::signbit((-Real48(0)).toDouble()));
  EXPECT_FALSE(std::signbit((Real48(2) - Real48(2)).toDouble()));
}

TEST(Real48, DecimalLiteralsRoundOnce) {
  // 6.28318530718 rounded to 6 bytes directly.
  mpq_class want("628318530718/100000000000");
  Real48 r = 6.28318530718_r;
  mpq_class got(r.toDouble());
  mpq_class ulp(two(-37));
  EXPECT_LE(abs(got - want), ulp / 2);
  EXPECT_EQ(0.5_r, Real48(0.5));
  EXPECT_EQ(Real48::fromDecimal("-3.25"), Real48(-3.25));
}

// Short decimals take an integer path; the same value written with more
// digits than it holds takes the general one, and both must agree.
TEST(Real48, ShortDecimalsConvertAsLongOnes) {
  std::mt19937_64 rng(20);
  for (int i = 0; i < 200000; ++i) {
    const int digits = 1 + static_cast<int>(rng() % 19);
    std::string m;
    for (int d = 0; d < digits; ++d) m += static_cast<char>('0' + rng() % 10);
    const int point = static_cast<int>(rng() % (digits + 1));
    std::string text = (rng() % 2 ? "-" : "") + m.substr(0, point) + "." + m.substr(point);
    const int exp = static_cast<int>(rng() % 41) - 20;
    const std::string e = "E" + std::to_string(exp);
    try {
      const Real48 shortForm = Real48::fromDecimal(text + e);
      const Real48 longForm = Real48::fromDecimal(text + "00000000000000000000" + e);
      ASSERT_EQ(shortForm.toDouble(), longForm.toDouble()) << text << e;
    } catch (const console::RuntimeError&) {
      EXPECT_THROW(Real48::fromDecimal(text + "00000000000000000000" + e), console::RuntimeError) << text << e;
    }
  }
  EXPECT_EQ(Real48::fromDecimal("0.0012").toDouble(), Real48::fromDecimal("0.00120000000000000000000").toDouble());
  EXPECT_EQ(Real48::fromDecimal("1E-39").toDouble(), 0.0);
}

TEST(Real48, BytesRoundTrip) {
  for (double v : {1.0, -1.0, 0.1, 1e38, -2.9e-39, 12345.678}) {
    uint8_t b[6];
    Real48 r(v);
    r.toBytes(b);
    EXPECT_EQ(Real48::fromBytes(b), r) << v;
  }
  uint8_t one[6];
  Real48(1).toBytes(one);
  EXPECT_EQ(one[0], 129);  // exponent bias 129
  EXPECT_EQ(one[5], 0);
}

// Every operation against exact rational arithmetic: the result must be a
// 6-byte value no farther from the exact value than its neighbours, ties to
// the even significand.
class ExactOracle {
 public:
  static bool isNearest(const mpq_class& x, double r) {
    if (r == 0) return true;  // checked separately: only underflow gives 0
    int ex;
    double f = std::frexp(std::fabs(r), &ex);
    auto m = static_cast<uint64_t>(std::ldexp(f, 40));
    mpq_class ulp(two(ex - 40));
    mpq_class ulpBelow = m == (uint64_t(1) << 39) ? mpq_class(ulp / 2) : ulp;
    mpq_class ar(std::fabs(r));
    mpq_class ax = abs(x);
    mpq_class lo = ar - ulpBelow / 2, hi = ar + ulp / 2;
    if (ax > lo && ax < hi) return true;
    bool even = (m & 1) == 0;
    return even && (ax == lo || ax == hi);
  }
};

TEST(Real48, OperationsAgainstExactArithmetic) {
  std::mt19937_64 rng(4801);
  auto operand = [&](int spread) {
    uint64_t m = (rng() & ((uint64_t(1) << 39) - 1)) | (uint64_t(1) << 39);
    if (rng() % 8 == 0) m = (uint64_t(1) << 39) | (rng() % 4);  // near a power of two
    int e = static_cast<int>(rng() % (2 * spread + 1)) - spread;
    double v = std::ldexp(static_cast<double>(m), e - 39);
    return Real48((rng() & 1) ? -v : v);
  };
  for (int i = 0; i < 100000; ++i) {
    // Sums with exponents far apart exercise the sticky bit.
    Real48 a = operand(40), far = operand(i % 2 ? 3 : 100), b = operand(40);
    mpq_class qa(a.toDouble()), qf(far.toDouble()), qb(b.toDouble());
    ASSERT_TRUE(ExactOracle::isNearest(qa + qf, (a + far).toDouble())) << a.toDouble() << " + " << far.toDouble();
    ASSERT_TRUE(ExactOracle::isNearest(qa - qf, (a - far).toDouble())) << a.toDouble() << " - " << far.toDouble();
    if ((a + far).toDouble() == 0) {
      ASSERT_EQ(qa + qf, 0);
    }
    ASSERT_TRUE(ExactOracle::isNearest(qa * qb, (a * b).toDouble())) << a.toDouble() << " * " << b.toDouble();
    ASSERT_TRUE(ExactOracle::isNearest(qa / qb, (a / b).toDouble())) << a.toDouble() << " / " << b.toDouble();
    Real48 s = sqrt(abs(a));
    // sqrt: the midpoints around the result bracket the argument.
    mpq_class qs(s.toDouble());
    int ex;
    std::frexp(s.toDouble(), &ex);
    mpq_class ulp(two(ex - 40));
    mpq_class lo = qs - ulp / 2, hi = qs + ulp / 2;
    mpq_class arg = abs(qa);
    ASSERT_TRUE(lo * lo < arg && arg < hi * hi) << "sqrt " << a.toDouble();
  }
}

}  // namespace
}  // namespace numeric
