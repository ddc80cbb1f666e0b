#include "console/key_decoder.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace console {

namespace {

enum class Match { Key, Incomplete, None };

struct Result {
  Match match = Match::None;
  Key key{};
  size_t length = 0;
};

std::optional<uint8_t> tildeKey(int n) {
  switch (n) {
    case 1:
    case 7: return scan::Home;
    case 2: return scan::Ins;
    case 3: return scan::Del;
    case 4:
    case 8: return scan::End;
    case 5: return scan::PgUp;
    case 6: return scan::PgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return uint8_t(scan::F1 + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return uint8_t(scan::F1 + 5 + (n - 17));
    default: return std::nullopt;
  }
}

std::optional<uint8_t> letterKey(uint8_t c) {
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

// Parses an escape sequence at the front of buf (buf[0] is Esc).
Result parse(const std::deque<uint8_t>& buf) {
  // Only the first kMaxSequence bytes can be a key; a sequence still open
  // there, with more bytes behind it, is none.
  size_t n = std::min(buf.size(), KeyDecoder::kMaxSequence);
  const Result incomplete{buf.size() > n ? Match::None : Match::Incomplete};
  if (n < 2) return incomplete;
  uint8_t intro = buf[1];
  if (intro == 'O') {  // SS3: ESC O x, as application-mode keypads send
    if (n < 3) return incomplete;
    // Modified forms such as ESC O 5 A: digits, then the final letter.
    size_t i = 2;
    while (i < n && buf[i] >= '0' && buf[i] <= '9') ++i;
    if (i == n) return incomplete;
    if (auto k = letterKey(buf[i])) return {Match::Key, Key{true, *k}, i + 1};
    return {Match::None};
  }
  if (intro != '[') return {Match::None};
  if (n < 3) return incomplete;
  if (buf[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
    if (n < 4) return incomplete;
    if (buf[3] >= 'A' && buf[3] <= 'E') return {Match::Key, Key{true, uint8_t(scan::F1 + (buf[3] - 'A'))}, 4};
    return {Match::None};
  }
  // CSI: parameter bytes, intermediate bytes, one final byte.
  size_t i = 2;
  while (i < n && buf[i] >= 0x30 && buf[i] <= 0x3F) ++i;
  while (i < n && buf[i] >= 0x20 && buf[i] <= 0x2F) ++i;
  if (i == n) return incomplete;
  uint8_t final = buf[i];
  if (final < 0x40 || final > 0x7E) return {Match::None};
  std::vector<int> params;
  std::string cur;
  bool plain = true;
  for (size_t j = 2; j < i; ++j) {
    uint8_t c = buf[j];
    if (c >= '0' && c <= '9') {
      cur += static_cast<char>(c);
    } else if (c == ';') {
      params.push_back(cur.empty() ? 0 : std::stoi(cur.substr(0, 6)));
      cur.clear();
    } else {
      plain = false;
    }
  }
  params.push_back(cur.empty() ? 0 : std::stoi(cur.substr(0, 6)));
  Result r{Match::None, {}, i + 1};
  if (!plain) return r;
  if (final == '~') {
    if (auto k = tildeKey(params[0])) r = {Match::Key, Key{true, *k}, i + 1};
  } else if (final == 'Z') {
    r = {Match::Key, Key{true, scan::ShiftTab}, i + 1};
  } else if (auto k = letterKey(final)) {
    r = {Match::Key, Key{true, *k}, i + 1};
  }
  return r;
}

}  // namespace

int64_t KeyDecoder::escTimeoutFrom(const char* escDelay) {
  if (escDelay == nullptr || *escDelay == '\0') return kEscTimeoutMs;
  char* end = nullptr;
  long ms = std::strtol(escDelay, &end, 10);
  if (*end != '\0' || ms < 0) return kEscTimeoutMs;
  return std::min(ms, 10000L);  // a key must come eventually
}

void KeyDecoder::feed(uint8_t byte, int64_t nowMs) {
  buf_.push_back(byte);
  lastByteMs_ = nowMs;
}

std::optional<Key> KeyDecoder::next(int64_t nowMs) {
  if (buf_.empty()) return std::nullopt;
  uint8_t b = buf_.front();
  if (b == 27) {
    Result r = parse(buf_);
    if (r.match == Match::Incomplete && nowMs - lastByteMs_ < escTimeoutMs_) return std::nullopt;
    if (r.match == Match::Key) {
      buf_.erase(buf_.begin(), buf_.begin() + static_cast<long>(r.length));
      return r.key;
    }
    // A lone Esc, or a sequence we do not know: the Esc is a key of its own and
    // the bytes behind it are given back as they came.
    buf_.pop_front();
    return Key{false, 27};
  }
  buf_.pop_front();
  // Terminals send DEL for the Backspace key; the PC keyboard sent 8.
  if (b == 127) return Key{false, 8};
  // Ctrl-Space and Ctrl-@ send NUL; the PC keyboard gave that key as extended
  // key 3, and a plain 0 would make the next key its scan code.
  if (b == 0) return Key{true, 3};
  return Key{false, b};
}

int64_t KeyDecoder::msUntilTimeout(int64_t nowMs) const {
  if (buf_.empty()) return -1;
  if (buf_.front() != 27) return 0;
  int64_t left = escTimeoutMs_ - (nowMs - lastByteMs_);
  return left < 0 ? 0 : left;
}

}  // namespace console
