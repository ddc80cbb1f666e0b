// The backend for a program whose input or output is not a terminal: keys are
// the bytes of standard input, decoded as a terminal's would be; the screen is
// written to standard output as 25 lines of text when the program ends or its
// input runs out. This makes every program scriptable.
#pragma once

#include <deque>

#include "console/key_decoder.hpp"
#include "console/terminal.hpp"

namespace console {

class PipeTerminal : public Terminal {
 public:
  PipeTerminal(int inFd, int outFd) : in_(inFd), out_(outFd) {}

  Key readKey(const Screen& screen) override;
  std::optional<Key> pollKey(const Screen& screen) override;
  // Nobody hears a pipe: tones are silent and delays take no time.
  void sound(int) override {}
  void noSound() override {}
  void delay(int, const Screen&) override {}
  void bell() override {}
  void present(const Screen&) override {}
  void setReadAhead(bool on) override { readAhead_ = on; }

  // Writes the screen as 25 lines, trailing blanks dropped. False when it
  // could not be written (errno tells why).
  bool dump(const Screen& screen);

 private:
  bool fill();  // false at the end of input

  int in_, out_;
  KeyDecoder decoder_;
  bool ended_ = false;
  bool lastWasCr_ = false;
  bool readAhead_ = true;
};

}  // namespace console
