// Turns the bytes a terminal sends into PC keys. Pure: bytes and the time they
// arrived go in, keys come out, so tests need no sleeps.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "console/terminal.hpp"

namespace console {

class KeyDecoder {
 public:
  // How long a lone Esc waits for the rest of a sequence by default: long
  // enough for an arrow key split across two packets of a slow link.
  static constexpr int64_t kEscTimeoutMs = 100;
  // A sequence longer than this is no key: its bytes are given back as text,
  // so an endless one cannot make decoding quadratic.
  static constexpr size_t kMaxSequence = 64;

  explicit KeyDecoder(int64_t escTimeoutMs = kEscTimeoutMs) : escTimeoutMs_(escTimeoutMs) {}
  // The Esc wait an ESCDELAY value (milliseconds, as ncurses reads it) asks
  // for; the default when it is unset or not a number.
  static int64_t escTimeoutFrom(const char* escDelay);

  void feed(uint8_t byte, int64_t nowMs);
  // The next complete key, if any. A prefix of a sequence is held back until
  // it completes or the Esc wait passes without another byte.
  std::optional<Key> next(int64_t nowMs);
  // Milliseconds until next() may give a held-back Esc; -1 when nothing waits.
  int64_t msUntilTimeout(int64_t nowMs) const;
  bool empty() const { return buf_.empty(); }
  // Forgets every byte not yet taken as a key.
  void clear() { buf_.clear(); }

 private:
  std::deque<uint8_t> buf_;
  int64_t lastByteMs_ = 0;
  int64_t escTimeoutMs_;
};

}  // namespace console
