#include "console/pipe_terminal.hpp"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/halt.hpp"

namespace console {

bool PipeTerminal::fill() {
  if (ended_) return false;
  // Without read-ahead one byte at a time: a program started from this one
  // (the launcher's calculators) must find the rest of the input unread.
  unsigned char buf[4096];
  ssize_t n;
  do {
    n = ::read(in_, buf, readAhead_ ? sizeof buf : 1);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  for (ssize_t i = 0; i < n; ++i) {
    unsigned char c = buf[i];
    // A script's line ends are Enter: "\n" alone or "\r\n" as one key.
    bool cr = c == '\r';
    if (c == '\n') {
      bool pairedWithCr = lastWasCr_;
      lastWasCr_ = false;
      if (pairedWithCr) continue;
      c = '\r';
    }
    lastWasCr_ = cr;
    decoder_.feed(c, 0);
  }
  return true;
}

Key PipeTerminal::readKey(const Screen&) {
  for (;;) {
    if (auto k = decoder_.next(0)) return *k;
    if (!fill()) {
      // No more bytes can come: a held-back Esc is a key of its own.
      if (auto k = decoder_.next(KeyDecoder::kEscTimeoutMs)) return *k;
      throw EndOfInput{};
    }
  }
}

std::optional<Key> PipeTerminal::pollKey(const Screen& screen) {
  // A pipe's bytes are all there is to wait for: read the next key.
  return readKey(screen);
}

bool PipeTerminal::dump(const Screen& screen) {
  std::string text = screen.dump();
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(out_, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace console
