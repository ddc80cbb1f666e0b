// What a program's console needs from the outside world: a place to show the
// Screen, keys as the PC keyboard delivered them, a tone and a delay.
#pragma once

#include <cstdint>
#include <optional>

#include "console/screen.hpp"

namespace console {

// A key as the PC keyboard delivered it: a character code, or an extended key
// (arrows, function keys, ...) given by its scan code.
struct Key {
  bool extended = false;
  uint8_t code = 0;
  friend bool operator==(Key a, Key b) { return a.extended == b.extended && a.code == b.code; }
};

// Scan codes of the extended keys the decoder produces.
namespace scan {
constexpr uint8_t ShiftTab = 15, F1 = 59, F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                  Down = 80, PgDn = 81, Ins = 82, Del = 83;
}

class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen, then waits for the next key. Ctrl-C arrives as code 3.
  // Throws EndOfInput when no key can come any more, Terminated on a signal.
  virtual Key readKey(const Screen& screen) = 0;
  // A key if one is waiting, without blocking.
  virtual std::optional<Key> pollKey(const Screen& screen) = 0;
  // Starts a continuous tone (frequency > 18 Hz) / stops it.
  virtual void sound(int hz) = 0;
  virtual void noSound() = 0;
  // Whether a key has already arrived and waits to be read (typed ahead, or
  // during a tone); false where that cannot be told.
  virtual bool keyWaiting() { return false; }
  // Shows the screen, then waits that long.
  virtual void delay(int ms, const Screen& screen) = 0;
  // The short standard beep of character 7.
  virtual void bell() = 0;
  // Brings the terminal up to date with the screen (at exit).
  virtual void present(const Screen& screen) = 0;
  // Hands the terminal to another program and takes it back afterwards
  // (modes as they were before this program started, then raw again and a
  // full redraw).
  virtual void suspend() {}
  virtual void resume() {}
  // Whether keys may be read from the terminal before they are asked for (so
  // that Ctrl-C acts behind any number of queued keys). A program that hands
  // the terminal on turns it off: keys typed ahead stay for the next one.
  virtual void setReadAhead(bool) {}
};

}  // namespace console
