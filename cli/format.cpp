#include "cli/format.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace cli {

namespace {

// The power of ten of a value's first digit.
int exponent10(double v) { return static_cast<int>(std::floor(std::log10(std::fabs(v)))); }

// `precision` significant digits: plain decimals for everyday magnitudes,
// an exponent only for very large or very small ones.
std::string general(double v, int precision, int exp10) {
  char buf[400];
  if (v == 0) return "0";
  // printf's conversions, exact in every C library the suite builds with
  // (not to_chars: the web build's library lacks it for floating point).
  if (exp10 < -5 || exp10 >= 16) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.*f", std::max(0, precision - 1 - exp10), v);
  std::string s(buf);
  // log10 may land one off near a power of ten: drop zeros it added.
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string general(double v, int precision) { return v == 0 ? "0" : general(v, precision, exponent10(v)); }

// The decimal digits of |v| rounded to `decimals` places, exactly (half to
// even, as the fixed notation rounds), for |v| = m * 2^e with e < 0 and
// decimals from 0 to 25; and whether they name the 6-byte value, that is lie
// within half a unit of its last place.
struct Rounded {
  uint64_t n;
  bool names;
};
__extension__ typedef unsigned __int128 u128;

Rounded roundExact(uint64_t m, int shift, int decimals) {
  u128 pow10 = 1;
  for (int i = 0; i < decimals; ++i) pow10 *= 10;
  const u128 x = u128(m) * pow10;  // |v| * 10^decimals * 2^shift
  u128 n = x >> shift;
  const u128 rest = x - (n << shift), half = u128(1) << (shift - 1);
  if (rest > half || (rest == half && (n & 1))) ++n;
  const u128 back = n << shift;
  const u128 err = back > x ? back - x : x - back;
  // Half a unit of the 40-bit significand is 2^(shift - 1) in these units
  // times 10^decimals / 2^shift: err < 10^decimals / 2.
  return {static_cast<uint64_t>(n), 2 * err < pow10};
}

// n with the decimal point `decimals` places from its right, zeros after the
// point dropped: the same text as General.
std::string placeDecimals(bool negative, uint64_t n, int decimals) {
  std::string d = std::to_string(n);
  if (static_cast<int>(d.size()) <= decimals) d.insert(0, static_cast<size_t>(decimals + 1) - d.size(), '0');
  std::string s = d.substr(0, d.size() - static_cast<size_t>(decimals));
  std::string frac = d.substr(d.size() - static_cast<size_t>(decimals));
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) s += "." + frac;
  return (negative && s != "0" ? "-" : "") + s;
}

// A 6-byte real has a 40-bit significand: the shortest decimal that lies
// within half a unit of its last place names it. Most computed values need
// 12 or 13 digits (at most 14), so the search starts there; everyday magnitudes take an
// exact integer path, the others the general one.
std::string shortestReal48(double v) {
  if (v == 0) return "0";
  int ex;
  const double f = std::frexp(std::fabs(v), &ex);
  const int exp10 = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  if (exp10 >= -12 && exp10 < 11 && ex - 40 < 0) {
    const uint64_t m = static_cast<uint64_t>(std::ldexp(f, 40));
    const int shift = 40 - ex;
    auto at = [&](int digits) { return roundExact(m, shift, std::max(0, digits - 1 - exp10)); };
    auto text = [&](int digits, uint64_t n) {
      return exp10 >= -5 ? placeDecimals(v < 0, n, std::max(0, digits - 1 - exp10)) : general(v, digits);
    };
    const Rounded twelve = at(12);
    if (!twelve.names) {
      // 40 bits take up to 14 digits: just below a power of two above a power of ten.
      const Rounded thirteen = at(13);
      return thirteen.names ? text(13, thirteen.n) : text(14, at(14).n);
    }
    Rounded best = at(11);
    if (!best.names) return text(12, twelve.n);
    int lo = 1, hi = 11;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      const Rounded r = at(mid);
      if (r.names) {
        hi = mid;
        best = r;
      } else {
        lo = mid + 1;
      }
    }
    return text(lo, best.n);
  }
  const double halfUlp = std::ldexp(1.0, ex - 41);
  auto names = [&](int digits) {
    std::string s = general(v, digits);
    // strtod, not from_chars: every C++ library the suite builds with has it
    // for doubles, and the "C" locale is never changed.
    const double back = std::strtod(s.c_str(), nullptr);
    return std::fabs(back - v) < halfUlp;
  };
  if (!names(12)) return names(13) ? general(v, 13) : general(v, 14);
  if (!names(11)) return general(v, 12);
  int lo = 1, hi = 11;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (names(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return general(v, lo);
}

std::string shortest(float v) { return shortestFloat(v); }

const Field* find(const std::vector<Field>& fields, const std::string& name) {
  for (const Field& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string jsonValue(const Field& f) {
  if (!f.word.empty()) return jsonString(f.word);
  if (f.absent) return "null";
  return number(f);
}

std::string csvCell(std::string_view s) {
  if (s.find_first_of(",\"\n") == std::string_view::npos) return std::string(s);
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csvValue(const Field* f) {
  if (!f || f->absent) return "";
  if (!f->word.empty()) return csvCell(f->word);
  return number(*f);
}

std::string heading(const Field& f) { return f.unit.empty() ? f.name : f.name + "[" + f.unit + "]"; }

std::string joined(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

}  // namespace

std::string jsonQuoted(std::string_view text) { return jsonString(text); }

std::string shortestFloat(float v) {
  if (v == 0) return std::signbit(v) ? "-0" : "0";
  // A value beyond the numbers never reaches a report (the runner makes such a
  // design no result); were one to, it is shown as a cell without a value.
  if (!std::isfinite(v)) return "-";
  // The fewest significant digits that read back as v; of the decimals with
  // that many digits, the nearest to v (printf's rounding, or a neighbour of
  // it where the float's interval is lopsided at a power of two).
  char buf[64];
  std::string digits;
  int exp10 = 0;
  for (int p = 1; p <= 9 && digits.empty(); ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, static_cast<double>(std::fabs(v)));
    const char* e = std::strchr(buf, 'e');
    std::string d;
    for (const char* c = buf; c < e; ++c)
      if (*c != '.') d += *c;
    const int x = std::atoi(e + 1);
    auto reads = [&](const std::string& candidate, int cx) {
      const std::string text = candidate.substr(0, 1) + "." + candidate.substr(1) + "e" + std::to_string(cx);
      return std::strtof(text.c_str(), nullptr) == std::fabs(v);
    };
    if (reads(d, x)) {
      digits = d;
      exp10 = x;
      break;
    }
    // The neighbours in the last digit, the nearer to v first.
    const uint64_t n = std::stoull(d);
    const double scale = std::pow(10.0, x - (p - 1));
    const double here = static_cast<double>(std::fabs(v)) / scale;
    for (uint64_t m : here > static_cast<double>(n) ? std::array<uint64_t, 2>{n + 1, n - 1}
                                                    : std::array<uint64_t, 2>{n - 1, n + 1}) {
      std::string c = std::to_string(m);
      int cx = x;
      if (c.size() > static_cast<size_t>(p)) {
        c.pop_back();
        ++cx;
      } else if (c.size() < static_cast<size_t>(p) || c == std::string(static_cast<size_t>(p), '0')) {
        continue;
      }
      if (reads(c, cx)) {
        digits = c;
        exp10 = cx;
        break;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  std::string fixed;
  if (exp10 >= n - 1) {
    // A whole number: its exact digits are as short as the padded ones, and
    // nearer (to_chars's tie rule).
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(std::fabs(v)));
    fixed = buf;
  } else if (exp10 >= 0) {
    fixed = digits.substr(0, static_cast<size_t>(exp10) + 1) + "." + digits.substr(static_cast<size_t>(exp10) + 1);
  } else {
    fixed = "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
  }
  std::snprintf(buf, sizeof buf, "e%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
  const std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + buf;
  // As to_chars's plain form: the shorter, fixed on a tie.
  const std::string& chosen = scientific.size() < fixed.size() ? scientific : fixed;
  return (v < 0 ? "-" : "") + chosen;
}

std::string shown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  auto escape = [&](unsigned char b) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  };
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (b < 0x20 || b == 0x7f)
        escape(b);
      else
        out += static_cast<char>(b);
      ++i;
      continue;
    }
    // A whole UTF-8 sequence of a printable character passes; C1 controls
    // (U+0080 to U+009F), overlong forms and stray bytes are escaped.
    const size_t length = b >= 0xc2 && b < 0xe0 ? 2 : b >= 0xe0 && b < 0xf0 ? 3 : b >= 0xf0 && b < 0xf5 ? 4 : 0;
    bool whole = length != 0 && i + length <= text.size();
    for (size_t k = 1; whole && k < length; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
    if (whole) {
      const auto b1 = static_cast<unsigned char>(text[i + 1]);
      if (length == 2 && b == 0xc2 && b1 < 0xa0) whole = false;
      if (length == 3 && b == 0xe0 && b1 < 0xa0) whole = false;
      if (length == 3 && b == 0xed && b1 >= 0xa0) whole = false;  // surrogates
      if (length == 4 && ((b == 0xf0 && b1 < 0x90) || (b == 0xf4 && b1 >= 0x90))) whole = false;
    }
    if (!whole) {
      escape(b);
      ++i;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string clipped(std::string_view value) {
  // Cut at a character's start, not inside a UTF-8 sequence.
  size_t end = 0;
  for (size_t chars = 0; end < value.size() && chars < kClippedLength; ++chars) {
    ++end;
    while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xc0) == 0x80) ++end;
  }
  return end < value.size() ? shown(value.substr(0, end)) + "..." : shown(value);
}

std::string number(const Field& f) {
  switch (f.digits) {
    case Digits::Float: return shortest(static_cast<float>(f.value));
    case Digits::Whole: return general(f.value, 17);
    case Digits::Simulated: return general(f.value, 6);
    case Digits::Double: {
      // Twelve digits at most: the design's values are 6-byte reals of about
      // twelve, and the last bits of a double analysis differ between the
      // native and the web build's libraries.
      for (int digits = 1; digits < 12; ++digits) {
        const std::string text = general(f.value, digits);
        if (std::strtod(text.c_str(), nullptr) == f.value) return text;
      }
      return general(f.value, 12);
    }
    case Digits::Real48: break;
  }
  return shortestReal48(f.value);
}

void Writer::write(const Report& r) {
  switch (format_) {
    case Format::Text: text(r); break;
    case Format::Json: json(r); break;
    case Format::Csv: csv(r); break;
    case Format::Screen: screen(r); break;
    case Format::Nec:
    case Format::Spice:
    case Format::S1p:
    case Format::S2p:
    case Format::Svg:
    case Format::SchematicSvg: break;  // the exports and the plot are written by the caller
  }
  ++written_;
}

void Writer::text(const Report& r) {
  if (written_) out_ << '\n';
  auto line = [&](const Field& f) {
    out_ << f.name << " = " << (f.word.empty() ? (f.absent ? std::string("-") : number(f)) : f.word);
    if (!f.unit.empty() && f.word.empty()) out_ << ' ' << f.unit;
    out_ << '\n';
  };
  for (const Field& f : r.inputs) line(f);
  if (!r.solved) {
    out_ << "no solution: " << r.failure << '\n';
  } else {
    for (const Field& f : r.results) line(f);
    if (!r.table.rows.empty()) {
      std::vector<std::string> head;
      for (const Field& c : columns_.table) head.push_back(heading(c));
      out_ << joined(head, "  ") << '\n';
      for (const auto& row : r.table.rows) {
        std::vector<std::string> cells;
        for (const Field& c : row) cells.push_back(c.absent ? "-" : number(c));
        out_ << joined(cells, "  ") << '\n';
      }
    }
  }
  for (const std::string& w : r.warnings) out_ << "warning: " << w << '\n';
}

void Writer::json(const Report& r) {
  auto object = [&](const std::vector<Field>& fields) {
    std::string s = "{";
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i) s += ",";
      s += jsonString(fields[i].name) + ":" + jsonValue(fields[i]);
    }
    return s + "}";
  };
  std::string units = "{";
  bool first = true;
  auto addUnits = [&](const std::vector<Field>& fields) {
    for (const Field& f : fields) {
      if (f.unit.empty()) continue;
      if (!first) units += ",";
      first = false;
      units += jsonString(f.name) + ":" + jsonString(f.unit);
    }
  };
  addUnits(r.inputs);
  addUnits(r.results);
  if (!r.table.rows.empty()) addUnits(columns_.table);
  units += "}";
  out_ << "{\"program\":" << jsonString(r.program);
  if (!r.command.empty()) out_ << ",\"command\":" << jsonString(r.command);
  out_ << ",\"inputs\":" << object(r.inputs) << ",\"solved\":" << (r.solved ? "true" : "false");
  if (!r.solved) out_ << ",\"failure\":" << jsonString(r.failure);
  out_ << ",\"results\":" << object(r.results);
  if (!r.table.rows.empty()) {
    out_ << ",\"rows\":[";
    for (size_t i = 0; i < r.table.rows.size(); ++i) {
      if (i) out_ << ",";
      out_ << object(r.table.rows[i]);
    }
    out_ << "]";
  }
  out_ << ",\"units\":" << units << ",\"warnings\":[";
  for (size_t i = 0; i < r.warnings.size(); ++i) out_ << (i ? "," : "") << jsonString(r.warnings[i]);
  out_ << "]}\n";
}

void Writer::csv(const Report& r) {
  if (!written_) {
    std::vector<std::string> head;
    for (const Field& f : columns_.inputs) head.push_back(csvCell(heading(f)));
    for (const Field& f : columns_.results) head.push_back(csvCell(heading(f)));
    for (const Field& f : columns_.table) head.push_back(csvCell(heading(f)));
    head.push_back("solved");
    head.push_back("warnings");
    out_ << joined(head, ",") << '\n';
  }
  std::vector<std::string> design;
  for (const Field& f : columns_.inputs) design.push_back(csvValue(find(r.inputs, f.name)));
  for (const Field& f : columns_.results) design.push_back(csvValue(r.solved ? find(r.results, f.name) : nullptr));
  std::vector<std::string> tail = {
      r.solved ? "yes" : "no",
      csvCell(r.solved ? joined(r.warnings, "; ") : joined(std::vector<std::string>{r.failure}, ""))};
  if (!r.solved && !r.warnings.empty()) tail[1] = csvCell(r.failure + "; " + joined(r.warnings, "; "));
  auto emit = [&](const std::vector<Field>* row) {
    std::vector<std::string> cells = design;
    for (const Field& c : columns_.table) cells.push_back(row ? csvValue(find(*row, c.name)) : "");
    cells.insert(cells.end(), tail.begin(), tail.end());
    out_ << joined(cells, ",") << '\n';
  };
  if (r.solved && !r.table.rows.empty()) {
    for (const auto& row : r.table.rows) emit(&row);
  } else {
    emit(nullptr);
  }
}

void Writer::screen(const Report& r) {
  if (written_) out_ << '\n';
  for (const std::string& l : r.screen) out_ << l << '\n';
}

}  // namespace cli
