// convertReal in both builds. A text that converts is correctly rounded to
// the build's format, and what the build's printer writes of it, at the most
// digits it writes, reads back to a value that prints the same and lies
// within the printed digits' rounding. A text of the number grammar inside
// the build's range converts; any other text fails with its value 0.
#include <cfloat>

#include "console/fuzz/exact.hpp"
#include "console/fuzz/fuzz_check.hpp"
#include "numeric/number_format.hpp"
#include "numeric/real48.hpp"

using numeric::NumberBuild;

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// The number grammar alone, without the range: the exponent's digits are
// returned so the caller can test its limit.
bool grammar(std::string_view t, bool ext, long& exponent) {
  size_t i = 0, n = t.size();
  exponent = 0;
  while (i < n && t[i] == ' ') ++i;
  if (ext && t.substr(i) == ".") return true;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && digit(t[i])) ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && digit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t e = 0;
    while (i < n && digit(t[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
      ++i, ++e;
    }
    if (e == 0) return false;
  }
  return i == n;
}

struct Build {
  NumberBuild build;
  int bits;          // significand bits
  int minStepExp;    // exponent of the smallest step (ext: subnormals)
  long maxExponent;  // largest exponent the grammar takes
  long double max;
  long double minNormal;  // below it the 6-byte build gives 0
  int width;              // the printer's widest scientific field
};

const Build kReal48{NumberBuild::Real48,
                    40,
                    -200,
                    63,
                    numeric::Real48::max().toLongDouble(),
                    numeric::Real48::minPositive().toLongDouble(),
                    17};
const Build kExtended{NumberBuild::Extended, 64, -16445, 4998, LDBL_MAX, 0, 26};

// v is the value of the text, rounded to nearest in the build's format.
void checkRounded(const Build& b, std::string_view text, long double v) {
  fuzz::Rational exact, value, half;
  fuzz::setDecimal(exact, text);
  fuzz::setExact(value, v);
  if (v == 0) {
    // Zero: the text is zero, or below the 6-byte range, or below half the
    // smallest extended subnormal.
    fuzz::Rational limit;
    if (b.build == NumberBuild::Real48)
      fuzz::setExact(limit, b.minNormal);
    else
      fuzz::setHalfUlp(limit, LDBL_TRUE_MIN, b.bits, b.minStepExp);
    FUZZ_CHECK(fuzz::within(exact, value, limit), "'%s' gave 0", fuzz::show(text).c_str());
    return;
  }
  fuzz::setHalfUlp(half, v, b.bits, b.minStepExp);
  FUZZ_CHECK(fuzz::within(exact, value, half), "'%s' gave %.21Lg, not the nearest value", fuzz::show(text).c_str(), v);
}

void check(const Build& b, std::string_view text) {
  bool ext = b.build == NumberBuild::Extended;
  numeric::RealConversion r = numeric::convertReal(text, b.build);
  int n = static_cast<int>(text.size());
  FUZZ_CHECK(r.errorPos >= 0 && r.errorPos <= n + 1, "'%s': error position %d", fuzz::show(text).c_str(), r.errorPos);
  long exponent = 0;
  bool syntax = grammar(text, ext, exponent);
  if (r.errorPos != 0) {
    FUZZ_CHECK(r.value == 0, "'%s' failed at %d with value %Lg", fuzz::show(text).c_str(), r.errorPos, r.value);
    if (syntax && exponent <= b.maxExponent) {
      // Only a value beyond the range may fail then.
      fuzz::Rational exact, max;
      fuzz::setDecimal(exact, text);
      mpq_abs(exact.q, exact.q);
      fuzz::setExact(max, b.max);
      FUZZ_CHECK(mpq_cmp(exact.q, max.q) > 0, "'%s' is a number in range but failed at %d", fuzz::show(text).c_str(),
                 r.errorPos);
    }
    return;
  }
  FUZZ_CHECK(syntax && exponent <= b.maxExponent, "'%s' converted but is no number", fuzz::show(text).c_str());
  long double v = r.value;
  FUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= b.max, "'%s' gave %Lg", fuzz::show(text).c_str(), v);
  if (!ext)
    FUZZ_CHECK(numeric::Real48(v).toLongDouble() == v, "'%s' gave %.21Lg, no 6-byte value", fuzz::show(text).c_str(),
               v);
  checkRounded(b, text, v);

  // The extended printer's 18 digits of the very largest values name a
  // number beyond the range, so those are not read back.
  if (ext && std::fabs(v) > 1.189731495357231765e4932L) return;
  std::string printed = numeric::formatScientific(v, b.width, b.build);
  numeric::RealConversion back = numeric::convertReal(printed, b.build);
  FUZZ_CHECK(back.errorPos == 0, "'%s' printed as '%s', which does not read back (error at %d)",
             fuzz::show(text).c_str(), printed.c_str(), back.errorPos);
  checkRounded(b, printed, back.value);
  std::string again = numeric::formatScientific(back.value, b.width, b.build);
  FUZZ_CHECK(again == printed, "'%s' printed as '%s', read back it prints '%s'", fuzz::show(text).c_str(),
             printed.c_str(), again.c_str());
  // The printed digits lie within 0.55 units of their last place of the value
  // (12 or 18 digits first, then the printed number of digits).
  long lastExp = 0;
  fuzz::Rational shown, value, bound, ten;
  fuzz::setDecimal(shown, printed, &lastExp);
  fuzz::setExact(value, v);
  mpz_t p;
  mpz_init(p);
  mpz_ui_pow_ui(p, 10, static_cast<unsigned long>(lastExp < 0 ? -lastExp : lastExp));
  mpq_set_z(bound.q, p);
  if (lastExp < 0) mpq_inv(bound.q, bound.q);
  mpq_set_ui(ten.q, 11, 20);
  mpq_mul(bound.q, bound.q, ten.q);
  mpz_clear(p);
  FUZZ_CHECK(fuzz::within(shown, value, bound), "'%s' = %.21Lg printed as '%s'", fuzz::show(text).c_str(), v,
             printed.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  check(kReal48, text);
  check(kExtended, text);
  return 0;
}
