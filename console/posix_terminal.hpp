// The real terminal: raw mode over termios, VT/xterm sequences out, the key
// decoder in. Every mode it changes is undone on the way out.
#pragma once

#include <string>
#include <vector>

#include "console/key_decoder.hpp"
#include "console/renderer.hpp"
#include "console/terminal.hpp"
#include "console/viewport.hpp"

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
  int64_t nowMs() const;

  // Terminal size: a smaller terminal is asked once to grow to 80x25 and
  // given back the size found at exit; while it stays smaller the screen
  // shows through a window, and below the window's least size a notice waits.
  struct TermSize {
    int cols, rows;
    bool operator==(const TermSize&) const = default;
  };
  TermSize termSize() const;
  void askForFullSize();
  void giveBackFoundSize();
  TermSize fitToTerminal();
  void waitWhileTooSmall();
  void showFinalScreen(const Screen& screen);

  int in_, out_;
  void enterRawMode();
  termios* saved_ = nullptr;
  bool restored_ = false;
  KeyDecoder decoder_;
  Renderer renderer_;
  std::vector<std::string> undo_;  // sequences that undo output modes, newest last
  Viewport view_;
  uint64_t seenWrites_ = 0;  // the screen's write count when the last key was read
  TermSize found_{0, 0};     // the size at start, when it was asked to grow
};

}  // namespace console
