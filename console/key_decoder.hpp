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
  // How long a lone Esc waits for the rest of a sequence.
  static constexpr int64_t kEscTimeoutMs = 30;

  void feed(uint8_t byte, int64_t nowMs);
  // The next complete key, if any. A prefix of a sequence is held back until
  // it completes or kEscTimeoutMs pass without another byte.
  std::optional<Key> next(int64_t nowMs);
  // Milliseconds until next() may give a held-back Esc; -1 when nothing waits.
  int64_t msUntilTimeout(int64_t nowMs) const;
  bool empty() const { return buf_.empty(); }

 private:
  std::deque<uint8_t> buf_;
  int64_t lastByteMs_ = 0;
};

}  // namespace console
