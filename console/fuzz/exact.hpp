// Exact rational arithmetic for the conversion targets: the value a decimal
// text stands for, and whether a binary value is its nearest neighbour.
#pragma once

#include <gmp.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

struct Rational {
  mpq_t q;
  Rational() { mpq_init(q); }
  ~Rational() { mpq_clear(q); }
  Rational(const Rational&) = delete;
  Rational& operator=(const Rational&) = delete;
};

// The exact value of a finite long double.
inline void setExact(Rational& r, long double v) {
  mpq_set_ui(r.q, 0, 1);
  if (v == 0) return;
  int ex;
  long double f = std::frexp(std::fabs(v), &ex);
  auto m = static_cast<uint64_t>(std::ldexp(f, 64));
  mpz_t z;
  mpz_init(z);
  mpz_import(z, 1, 1, sizeof m, 0, 0, &m);
  mpq_set_z(r.q, z);
  mpz_clear(z);
  if (ex - 64 >= 0)
    mpq_mul_2exp(r.q, r.q, static_cast<mp_bitcnt_t>(ex - 64));
  else
    mpq_div_2exp(r.q, r.q, static_cast<mp_bitcnt_t>(64 - ex));
  if (v < 0) mpq_neg(r.q, r.q);
}

// The exact value of a number text of the console's grammar: blanks, sign,
// digits with an optional point, an optional E or e exponent. The exponent of
// the printed result (the power of ten of the last digit) goes to lastDigitExp.
inline void setDecimal(Rational& r, std::string_view text, long* lastDigitExp = nullptr) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  long frac = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      if (point) ++frac;
    } else if (c == '.') {
      point = true;
    } else {
      break;
    }
  }
  long ex = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negExp = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
      if (ex < 100000) ex = ex * 10 + (text[i] - '0');
    if (negExp) ex = -ex;
  }
  if (digits.empty()) digits = "0";
  long scale = ex - frac;
  if (lastDigitExp) *lastDigitExp = scale;
  mpz_t num, pow;
  mpz_inits(num, pow, nullptr);
  mpz_set_str(num, digits.c_str(), 10);
  mpz_ui_pow_ui(pow, 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
  if (scale >= 0) {
    mpz_mul(num, num, pow);
    mpz_set_ui(pow, 1);
  }
  mpq_set_num(r.q, num);
  mpq_set_den(r.q, pow);
  mpq_canonicalize(r.q);
  if (negative) mpq_neg(r.q, r.q);
  mpz_clears(num, pow, nullptr);
}

// |a - b| <= bound
inline bool within(const Rational& a, const Rational& b, const Rational& bound) {
  Rational d;
  mpq_sub(d.q, a.q, b.q);
  mpq_abs(d.q, d.q);
  return mpq_cmp(d.q, bound.q) <= 0;
}

// Half a unit in the last place of a nonzero v with the given significand
// bits, never below half the smallest step minStepExp (2^minStepExp).
inline void setHalfUlp(Rational& r, long double v, int bits, int minStepExp) {
  int ex;
  std::frexp(std::fabs(v), &ex);
  int e = ex - bits;
  if (e < minStepExp) e = minStepExp;
  e -= 1;
  mpq_set_ui(r.q, 1, 1);
  if (e >= 0)
    mpq_mul_2exp(r.q, r.q, static_cast<mp_bitcnt_t>(e));
  else
    mpq_div_2exp(r.q, r.q, static_cast<mp_bitcnt_t>(-e));
}

}  // namespace fuzz
