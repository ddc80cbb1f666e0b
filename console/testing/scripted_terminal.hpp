// A terminal for tests: keys come from a queue, time is a virtual clock, tones
// are recorded. When the queue runs dry it throws ScriptExhausted, so that a
// dialogue that keeps asking fails instead of hanging and the test can look at
// the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "console/key_decoder.hpp"
#include "console/terminal.hpp"

namespace console {

struct ScriptExhausted {};

// The keys a terminal's bytes stand for, as the decoder gives them when the
// bytes arrive at once ("\x1b[A" is Up; a lone Esc stays Esc).
std::vector<Key> keysOf(std::string_view bytes);

struct Tone {
  int hz;
  int ms;
  friend bool operator==(Tone a, Tone b) { return a.hz == b.hz && a.ms == b.ms; }
};

class ScriptedTerminal : public Terminal {
 public:
  // Keys as a user types them: each byte is a key; "\x1b[A" and the like are
  // decoded as a terminal would send them.
  ScriptedTerminal& keys(std::string_view bytes);
  ScriptedTerminal& key(Key k);
  ScriptedTerminal& extended(uint8_t scanCode) { return key(Key{true, scanCode}); }
  // Keys that have all arrived before the program asks for them (a paste):
  // keyWaiting() is true while one of them is next.
  ScriptedTerminal& pasted(std::string_view bytes);
  bool keyWaiting() override { return !queue_.empty() && ahead_.front(); }

  Key readKey(const Screen& screen) override;
  std::optional<Key> pollKey(const Screen& screen) override;
  void sound(int hz) override;
  void noSound() override;
  void delay(int ms, const Screen& screen) override;
  void bell() override { ++bells; }
  void present(const Screen&) override { ++presents; }

  size_t pending() const { return queue_.size(); }

  // Called with the screen shown at each key wait.
  std::function<void(const Screen&)> onRead;

  std::vector<Tone> tones;  // finished tones: frequency and how long it sounded
  int bells = 0;
  int presents = 0;
  int keysRead = 0;
  int64_t clockMs = 0;

 private:
  std::deque<Key> queue_;
  std::deque<bool> ahead_;  // beside each queued key: whether it has arrived
  int toneHz_ = 0;
  int64_t toneStart_ = 0;
};

}  // namespace console
