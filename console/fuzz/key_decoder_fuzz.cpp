// KeyDecoder: no byte is lost and none invented. Every byte fed is accounted
// for, in order, by exactly one key: a plain key stands for one byte of the
// same code (byte 127, the terminal's Backspace, stands as the PC's 8), an
// extended key 3 for a NUL byte (Ctrl-@, as the PC keyboard gave it), and any
// other extended key for a whole escape sequence that encodes it (ESC [ ...
// final byte, ESC O digits letter, ESC [ [ letter). A known sequence whose
// bytes came without a pause of the Esc timeout is never split into plain
// keys (unless longer than any key can be), and once the timeout has passed
// nothing is held back.
//
// Input: pairs of (byte to feed, pause before it: 0 for codes below 200,
// else code - 200 milliseconds).
#include <vector>

#include "console/fuzz/fuzz_check.hpp"
#include "console/key_decoder.hpp"

using console::Key;
namespace scan = console::scan;

namespace {

struct Sequence {
  size_t length = 0;           // 0: the bytes from the Esc on are no complete sequence
  std::optional<uint8_t> key;  // the key it encodes, if one we know
  bool plainNumbers = true;    // parameters of at most 5 digits each
};

std::optional<uint8_t> letter(uint8_t c) {
  switch (c) {
    case 'A': return scan::Up;
    case 'B': return scan::Down;
    case 'C': return scan::Right;
    case 'D': return scan::Left;
    case 'H': return scan::Home;
    case 'F': return scan::End;
    case 'P': return scan::F1;
    case 'Q': return uint8_t(scan::F1 + 1);
    case 'R': return uint8_t(scan::F1 + 2);
    case 'S': return uint8_t(scan::F1 + 3);
    default: return std::nullopt;
  }
}

std::optional<uint8_t> tilde(long n) {
  static const std::pair<long, uint8_t> table[] = {
      {1, scan::Home}, {7, scan::Home}, {2, scan::Ins}, {3, scan::Del}, {4, scan::End}, {8, scan::End},
      {5, scan::PgUp}, {6, scan::PgDn}, {11, 59},       {12, 60},       {13, 61},       {14, 62},
      {15, 63},        {17, 64},        {18, 65},       {19, 66},       {20, 67},       {21, 68}};
  for (auto [code, key] : table)
    if (code == n) return key;
  return std::nullopt;
}

// The sequence that starts with the Esc at b[at].
Sequence sequenceAt(const std::vector<uint8_t>& b, size_t at) {
  Sequence s;
  size_t n = b.size(), i = at + 1;
  if (i >= n) return s;
  if (b[i] == 'O') {
    ++i;
    while (i < n && b[i] >= '0' && b[i] <= '9') ++i;
    if (i < n && letter(b[i])) s.length = i + 1 - at, s.key = letter(b[i]);
    return s;
  }
  if (b[i] != '[') return s;
  ++i;
  if (i < n && b[i] == '[') {
    if (i + 1 < n && b[i + 1] >= 'A' && b[i + 1] <= 'E')
      s.length = i + 2 - at, s.key = uint8_t(scan::F1 + b[i + 1] - 'A');
    return s;
  }
  size_t params = i;
  while (i < n && b[i] >= 0x30 && b[i] <= 0x3F) ++i;
  size_t paramsEnd = i;
  while (i < n && b[i] >= 0x20 && b[i] <= 0x2F) ++i;
  if (i >= n || b[i] < 0x40 || b[i] > 0x7E) return s;
  s.length = i + 1 - at;
  // Only digits and ';' make a key; the first number picks the ~ key.
  long first = 0;
  bool inFirst = true, digitsOnly = paramsEnd == i;
  int run = 0;
  for (size_t j = params; j < paramsEnd; ++j) {
    if (b[j] >= '0' && b[j] <= '9') {
      if (++run > 5) s.plainNumbers = false;
      if (inFirst && first < 100000) first = first * 10 + (b[j] - '0');
    } else if (b[j] == ';') {
      inFirst = false;
      run = 0;
    } else {
      digitsOnly = false;
    }
  }
  if (!digitsOnly) return s;
  if (b[i] == '~')
    s.key = tilde(first);
  else if (b[i] == 'Z')
    s.key = scan::ShiftTab;
  else
    s.key = letter(b[i]);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  console::KeyDecoder decoder;
  std::vector<uint8_t> fed;
  std::vector<int64_t> at;
  std::vector<Key> keys;
  int64_t now = 0;
  auto drain = [&] {
    while (auto k = decoder.next(now)) keys.push_back(*k);
    // Whatever is still held back waits for the rest of a sequence.
    if (!decoder.empty())
      FUZZ_CHECK(decoder.msUntilTimeout(now) > 0, "a key is held back after its timeout at %lld ms",
                 static_cast<long long>(now));
  };
  for (size_t i = 0; i + 1 < size; i += 2) {
    uint8_t pause = data[i + 1];
    now += pause < 200 ? 0 : pause - 200;
    drain();
    decoder.feed(data[i], now);
    fed.push_back(data[i]);
    at.push_back(now);
    drain();
  }
  now += console::KeyDecoder::kEscTimeoutMs;
  drain();
  FUZZ_CHECK(decoder.empty(), "%zu bytes fed, bytes still held after the timeout", fed.size());

  size_t pos = 0;
  for (size_t k = 0; k < keys.size(); ++k) {
    Key key = keys[k];
    FUZZ_CHECK(pos < fed.size(), "key %zu (%s %d) invented: all %zu bytes already accounted for", k,
               key.extended ? "extended" : "plain", key.code, fed.size());
    uint8_t b = fed[pos];
    if (!key.extended) {
      uint8_t expected = b == 127 ? 8 : b;
      FUZZ_CHECK(b != 0 && key.code == expected, "key %zu: plain %d for byte %d at %zu", k, key.code, b, pos);
      if (b == 27) {
        // A known sequence that came in time is not given as a lone Esc.
        Sequence s = sequenceAt(fed, pos);
        bool inTime = s.length > 0;
        for (size_t j = pos + 1; inTime && j < pos + s.length; ++j)
          inTime = at[j] - at[j - 1] < console::KeyDecoder::kEscTimeoutMs;
        // (One longer than any key is given back as text.)
        bool bounded = s.length <= console::KeyDecoder::kMaxSequence;
        FUZZ_CHECK(!(inTime && s.key && s.plainNumbers && bounded),
                   "key %zu: the sequence at byte %zu (%zu bytes) came as a lone Esc", k, pos, s.length);
      }
      ++pos;
      continue;
    }
    if (b == 0) {
      FUZZ_CHECK(key.code == 3, "key %zu: extended %d for a NUL byte", k, key.code);
      ++pos;
      continue;
    }
    FUZZ_CHECK(b == 27, "key %zu: extended %d from byte %d at %zu, no Esc", k, key.code, b, pos);
    Sequence s = sequenceAt(fed, pos);
    // (Numbers of many digits, which no terminal sends, may name any key.)
    FUZZ_CHECK(s.length > 0 && (!s.plainNumbers || (s.key && *s.key == key.code)),
               "key %zu: extended %d at byte %zu is not what the bytes there encode (%zu bytes, key %d)", k, key.code,
               pos, s.length, s.key ? *s.key : -1);
    pos += s.length;
  }
  FUZZ_CHECK(pos == fed.size(), "%zu of %zu bytes lost", fed.size() - pos, fed.size());
  return 0;
}
