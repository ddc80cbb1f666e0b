// convertInteger: a text of the grammar (blanks, sign, decimal digits or "$"
// and hex digits) whose value fits 32 bits converts to that value, anything
// else fails with value 0; a converted value written in decimal and in hex
// reads back to itself.
#include <cinttypes>
#include <optional>

#include "console/fuzz/fuzz_check.hpp"
#include "numeric/number_format.hpp"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value the text stands for, if it is one of the grammar and fits.
std::optional<int64_t> reference(std::string_view t) {
  size_t i = 0, n = t.size();
  while (i < n && t[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  int base = 10;
  if (i < n && t[i] == '$') base = 16, ++i;
  if (i == n) return std::nullopt;
  int64_t v = 0;
  for (; i < n; ++i) {
    int d = hexDigit(t[i]);
    if (d < 0 || d >= base) return std::nullopt;
    v = v * base + d;
    if (v > (int64_t(1) << 32)) v = int64_t(1) << 32;  // far out of range: stays so
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  numeric::IntConversion r = numeric::convertInteger(text);
  std::optional<int64_t> want = reference(text);
  int n = static_cast<int>(size);
  FUZZ_CHECK(r.errorPos >= 0 && r.errorPos <= n + 1, "'%s': error position %d", fuzz::show(text).c_str(), r.errorPos);
  if (!want) {
    FUZZ_CHECK(r.errorPos != 0 && r.value == 0, "'%s' gave %" PRId32 " at %d, but is no 32-bit whole number",
               fuzz::show(text).c_str(), r.value, r.errorPos);
    return 0;
  }
  FUZZ_CHECK(r.errorPos == 0 && r.value == *want, "'%s' gave %" PRId32 " (error at %d), not %" PRId64,
             fuzz::show(text).c_str(), r.value, r.errorPos, *want);
  int64_t v = r.value;
  char dec[32], hex[32];
  std::snprintf(dec, sizeof dec, "%" PRId64, v);
  std::snprintf(hex, sizeof hex, "%s$%" PRIX64, v < 0 ? "-" : "", v < 0 ? uint64_t(-v) : uint64_t(v));
  for (const char* form : {dec, hex}) {
    numeric::IntConversion back = numeric::convertInteger(form);
    FUZZ_CHECK(back.errorPos == 0 && back.value == r.value, "%" PRId64 " written '%s' reads back as %" PRId32, v, form,
               back.value);
  }
  return 0;
}
