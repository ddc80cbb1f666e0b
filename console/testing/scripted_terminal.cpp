#include "console/testing/scripted_terminal.hpp"

namespace console {

std::vector<Key> keysOf(std::string_view bytes) {
  std::vector<Key> keys;
  KeyDecoder d;
  for (char c : bytes) {
    d.feed(static_cast<uint8_t>(c), 0);
    while (auto k = d.next(0)) keys.push_back(*k);
  }
  while (auto k = d.next(KeyDecoder::kEscTimeoutMs)) keys.push_back(*k);
  return keys;
}

ScriptedTerminal& ScriptedTerminal::keys(std::string_view bytes) {
  for (Key k : keysOf(bytes)) key(k);
  return *this;
}

ScriptedTerminal& ScriptedTerminal::pasted(std::string_view bytes) {
  for (Key k : keysOf(bytes)) {
    queue_.push_back(k);
    ahead_.push_back(true);
  }
  return *this;
}

ScriptedTerminal& ScriptedTerminal::key(Key k) {
  queue_.push_back(k);
  ahead_.push_back(false);
  return *this;
}

Key ScriptedTerminal::readKey(const Screen& screen) {
  if (onRead) onRead(screen);
  if (queue_.empty()) throw ScriptExhausted{};
  Key k = queue_.front();
  queue_.pop_front();
  ahead_.pop_front();
  ++keysRead;
  return k;
}

std::optional<Key> ScriptedTerminal::pollKey(const Screen& s) {
  if (queue_.empty()) return std::nullopt;
  return readKey(s);
}

void ScriptedTerminal::sound(int hz) {
  if (hz <= 18) return;
  if (toneHz_ != 0) noSound();
  toneHz_ = hz;
  toneStart_ = clockMs;
}

void ScriptedTerminal::noSound() {
  if (toneHz_ == 0) return;
  tones.push_back({toneHz_, static_cast<int>(clockMs - toneStart_)});
  toneHz_ = 0;
}

void ScriptedTerminal::delay(int ms, const Screen&) {
  if (ms > 0) clockMs += ms;
}

}  // namespace console
