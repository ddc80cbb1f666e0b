#include "numeric/exact_decimal.hpp"

#include <algorithm>
#include <vector>

namespace numeric {

namespace {

// A natural number as 32-bit words, least significant first, no top zeros.
struct Big {
  std::vector<uint32_t> w;

  bool zero() const { return w.empty(); }
  void trim() {
    while (!w.empty() && w.back() == 0) w.pop_back();
  }
  void mulAdd(uint32_t factor, uint32_t add) {
    uint64_t carry = add;
    for (uint32_t& x : w) {
      uint64_t t = uint64_t(x) * factor + carry;
      x = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) w.push_back(static_cast<uint32_t>(carry));
  }
  // Divides in place; returns the remainder.
  uint32_t divSmall(uint32_t d) {
    uint64_t rem = 0;
    for (size_t i = w.size(); i-- > 0;) {
      uint64_t t = (rem << 32) | w[i];
      w[i] = static_cast<uint32_t>(t / d);
      rem = t % d;
    }
    trim();
    return static_cast<uint32_t>(rem);
  }
  void shiftLeft(int n) {
    if (zero() || n <= 0) return;
    size_t words = static_cast<size_t>(n) / 32;
    int bits = n % 32;
    w.insert(w.begin(), words, 0u);
    if (bits != 0) {
      uint32_t carry = 0;
      for (size_t i = words; i < w.size(); ++i) {
        uint32_t x = w[i];
        w[i] = (x << bits) | carry;
        carry = x >> (32 - bits);
      }
      if (carry != 0) w.push_back(carry);
    }
  }
  void shiftRight1() {
    for (size_t i = 0; i < w.size(); ++i) w[i] = (w[i] >> 1) | (i + 1 < w.size() ? w[i + 1] << 31 : 0);
    trim();
  }
  int bitLength() const {
    if (w.empty()) return 0;
    return static_cast<int>(32 * (w.size() - 1)) + (32 - __builtin_clz(w.back()));
  }
  bool bit(int i) const {
    size_t word = static_cast<size_t>(i) / 32;
    return word < w.size() && ((w[word] >> (i % 32)) & 1) != 0;
  }
  // The bits [from, from + count) as a number (count <= 128).
  u128 bits(int from, int count) const {
    u128 r = 0;
    for (int i = from + count - 1; i >= from; --i) r = (r << 1) | u128(i >= 0 && bit(i));
    return r;
  }
  bool anyBelow(int n) const {
    for (int i = 0; i < n; ++i)
      if (bit(i)) return true;
    return false;
  }
};

int compare(const Big& a, const Big& b) {
  if (a.w.size() != b.w.size()) return a.w.size() < b.w.size() ? -1 : 1;
  for (size_t i = a.w.size(); i-- > 0;)
    if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
  return 0;
}

void subtract(Big& a, const Big& b) {  // a >= b
  int64_t borrow = 0;
  for (size_t i = 0; i < a.w.size(); ++i) {
    int64_t t = int64_t(a.w[i]) - (i < b.w.size() ? b.w[i] : 0) - borrow;
    borrow = t < 0;
    a.w[i] = static_cast<uint32_t>(t + (borrow << 32));
  }
  a.trim();
}

Big power(uint32_t base, int n) {
  Big p;
  p.w.push_back(1);
  uint32_t big = base == 10 ? 1000000000u : 1220703125u;  // 10^9, 5^13
  int step = base == 10 ? 9 : 13;
  for (; n >= step; n -= step) p.mulAdd(big, 0);
  for (; n > 0; --n) p.mulAdd(base, 0);
  return p;
}

Big multiply(const Big& x, const Big& y) {
  Big p;
  p.w.assign(x.w.size() + y.w.size(), 0);
  for (size_t a = 0; a < x.w.size(); ++a) {
    uint64_t carry = 0;
    for (size_t b = 0; b < y.w.size(); ++b) {
      uint64_t t = uint64_t(x.w[a]) * y.w[b] + p.w[a + b] + carry;
      p.w[a + b] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    p.w[a + y.w.size()] = static_cast<uint32_t>(carry);
  }
  p.trim();
  return p;
}

// The top of a big number: at least kKeep bits, the rest as sticky.
constexpr int kKeep = 72;

BinaryValue topBits(const Big& n, int e) {
  BinaryValue v;
  int len = n.bitLength();
  int drop = len > kKeep ? len - kKeep : 0;
  v.mag = n.bits(drop, len - drop);
  v.e = e + drop;
  v.sticky = n.anyBelow(drop);
  return v;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

BinaryValue decimalToBinary(std::string_view text) {
  size_t i = 0, n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  Big digits;
  long exp10 = 0;
  bool any = false;
  long count = 0;  // significant digits
  auto addDigit = [&](char c) {
    if (digits.zero() && c == '0') return;
    digits.mulAdd(10, static_cast<uint32_t>(c - '0'));
    ++count;
  };
  while (i < n && isDigit(text[i])) addDigit(text[i++]), any = true;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) addDigit(text[i++]), --exp10, any = true;
  }
  if (!any) return {};
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negExp = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
    long x = 0;
    while (i < n && isDigit(text[i])) {
      if (x < 100000) x = x * 10 + (text[i] - '0');
      ++i;
    }
    exp10 += negExp ? -x : x;
  }
  BinaryValue v;
  v.negative = negative;
  if (digits.zero()) return v;
  // Far outside every real's range: zero, or a token magnitude beyond it.
  if (exp10 + count < -6000) return v;
  if (exp10 + count > 6000) {
    digits.w = {1};
    exp10 = 6000;
  }
  if (exp10 >= 0) {
    Big scale = power(10, static_cast<int>(exp10));
    Big product = multiply(digits, scale);
    BinaryValue top = topBits(product, 0);
    v.mag = top.mag;
    v.e = top.e;
    v.sticky = top.sticky;
  } else {
    // digits / 10^-exp10: a quotient of kKeep bits, the remainder as sticky.
    Big divisor = power(10, static_cast<int>(-exp10));
    int shift = divisor.bitLength() - digits.bitLength() + kKeep;
    Big num = digits;
    if (shift >= 0)
      num.shiftLeft(shift);
    else
      divisor.shiftLeft(-shift);  // many digits: the quotient is still kKeep bits
    int qbits = num.bitLength() - divisor.bitLength() + 1;
    u128 q = 0;
    Big d = divisor;
    d.shiftLeft(qbits - 1);
    for (int b = qbits - 1; b >= 0; --b, d.shiftRight1()) {
      q <<= 1;
      if (compare(num, d) >= 0) {
        subtract(num, d);
        q |= 1;
      }
    }
    v.mag = q;
    v.e = -shift;
    v.sticky = !num.zero();
  }
  return v;
}

void binaryToDecimal(u128 m, int e, std::string& digits, int& exp10) {
  digits.clear();
  exp10 = 0;
  if (m == 0) return;
  while ((m & 1) == 0) {
    m >>= 1;
    ++e;
  }
  Big n;
  for (int i = 0; i < 4; ++i) n.w.push_back(static_cast<uint32_t>(m >> (32 * i)));
  n.trim();
  if (e >= 0) {
    n.shiftLeft(e);
  } else {
    // m / 2^k = m x 5^k / 10^k
    n = multiply(n, power(5, -e));
    exp10 = e;
  }
  std::string s;
  while (!n.zero()) {
    uint32_t chunk = n.divSmall(1000000000u);
    for (int d = 0; d < 9; ++d) {
      s += static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  while (!s.empty() && s.back() == '0') s.pop_back();
  std::reverse(s.begin(), s.end());
  size_t trailing = s.size() - 1 - s.find_last_not_of('0');
  s.resize(s.size() - trailing);
  exp10 += static_cast<int>(trailing);
  digits = s;
}

}  // namespace numeric
