#include "numeric/elementary.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>

#include "numeric/real48.hpp"
#include "numeric/runtime_error.hpp"
#include "numeric/testing/stop_code.hpp"

namespace numeric {
namespace {

// The 6-byte library functions against the true values (35 digits, from bc).
TEST(Real48Functions, CorrectlyRoundedValues) {
  struct Case {
    const char* what;
    Real48 got;
    const char* want;
  };
  const Real48 two100 = Real48(std::ldexp(1.0, 100));
  const Case cases[] = {
      {"ln 10", ln(10), "2.30258509299404568401799145468436420"},
      {"ln 1", ln(1), "0"},
      {"ln 2^-100", ln(Real48(std::ldexp(1.0, -100))), "-69.3147180559945309417232121458176568"},
      {"exp 1", exp(1), "2.71828182845904523536028747135266249"},
      {"exp -1", exp(-1), ".36787944117144232159552377016146086"},
      {"exp 88", exp(88), "165163625499400185552832979626485876706.96"},
      {"arctan 1", arctan(1), ".78539816339744830961566084581987572"},
      {"arctan -1e10", arctan(Real48(-1e10)), "-1.5707963266948966192313216916397514"},
      {"sin 1", sin(1), ".84147098480789650665250232163029899"},
      {"cos 1", cos(1), ".54030230586813971740093660744297660"},
      {"sin 100", sin(100), "-.50636564110975879365655761045978543"},
      {"cos -100", cos(-100), ".86231887228768393410193851395084253"},
      {"sin 2^100", sin(two100), "-.87218360541826730978071977821347055"},
      {"cos 2^100", cos(two100), ".48917865697472144990578930875134568"},
      {"sin 0", sin(0), "0"},
      {"cos 0", cos(0), "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, Real48::fromDecimal(c.want)) << c.what;
}

TEST(Real48Functions, RangeStops) {
  EXPECT_EQ(stopCode([] { (void)ln(Real48(-1)); }), 207);
  EXPECT_EQ(stopCode([] { (void)exp(89); }), 205);
  EXPECT_EQ(stopCode([] { (void)exp(Real48(1e30)); }), 205);
  EXPECT_EQ(exp(-89), Real48());
  EXPECT_EQ(exp(Real48(-1e30)), Real48());
}

#if LDBL_MANT_DIG == 64
// On the x87: the same 6-byte results as the C library's extended functions.
TEST(Real48FunctionsOnTheX87, MatchTheExtendedLibrary) {
  std::mt19937_64 rng(48);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 4000; ++i) {
    double scale = std::ldexp(1.0, static_cast<int>(rng() % 60) - 30);
    if (i % 10 == 0) scale = std::ldexp(1.0, static_cast<int>(rng() % 120));
    Real48 x = Real48(unit(rng) * scale);
    long double v = x.toLongDouble();
    if (v > 0) {
      ASSERT_EQ(ln(x), Real48(std::log(v))) << static_cast<double>(v);
    }
    if (std::fabs(v) < 80) {
      ASSERT_EQ(exp(x), Real48(std::exp(v))) << static_cast<double>(v);
    }
    ASSERT_EQ(arctan(x), Real48(std::atan(v))) << static_cast<double>(v);
    ASSERT_EQ(sin(x), Real48(std::sin(v))) << static_cast<double>(v);
    ASSERT_EQ(cos(x), Real48(std::cos(v))) << static_cast<double>(v);
  }
}
#endif

}  // namespace
}  // namespace numeric
