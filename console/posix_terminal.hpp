// The real terminal: raw mode over termios, VT/xterm sequences out, the key
// decoder in. Every mode it changes is undone on the way out.
#pragma once

#include <string>
#include <vector>

#include "console/key_decoder.hpp"
#include "console/renderer.hpp"
#include "console/terminal.hpp"

struct termios;

namespace console {

class PosixTerminal : public Terminal {
 public:
  PosixTerminal(int inFd, int outFd);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  Key readKey(const Screen& screen) override;
  std::optional<Key> pollKey(const Screen& screen) override;
  void sound(int hz) override;
  void noSound() override {}
  void delay(int ms, const Screen& screen) override;
  void bell() override;
  void present(const Screen& screen) override;
  void suspend() override;
  void resume() override;

  // Shows the final screen, leaves the cursor below it and undoes every mode.
  // Safe to call more than once.
  void restore(const Screen* finalScreen);

  // Installs the SIGTERM, SIGHUP, SIGINT and SIGWINCH handlers (they only set flags).
  static void installSignalHandlers();

 private:
  void render(const Screen& screen);
  void writeAll(const std::string& bytes);
  // Reads what the terminal has sent, waiting at most timeoutMs (-1: forever).
  void fill(int timeoutMs);
  void checkSignals();
  bool sizeOk();
  void waitForSize();
  int64_t nowMs() const;

  int in_, out_;
  void enterRawMode();
  termios* saved_ = nullptr;
  bool restored_ = false;
  KeyDecoder decoder_;
  Renderer renderer_;
  std::vector<std::string> undo_;  // sequences that undo output modes, newest last
};

}  // namespace console
