// The real terminal: raw mode over termios, VT/xterm sequences out, the key
// decoder in. Every mode it changes is undone on the way out.
#pragma once

#include <string>
#include <vector>

#include "console/charset.hpp"
#include "console/interrupts.hpp"
#include "console/key_decoder.hpp"
#include "console/renderer.hpp"
#include "console/terminal.hpp"
#include "console/viewport.hpp"

struct termios;

namespace console {

// What follows the final frame at exit, so the terminal stays readable in any
// theme: blank rows and everything below the last row of text cleared in the
// terminal's own colours, the cursor left below the text.
// Through the window the terminal shows (terminal rows, not screen rows).
std::string exitClearing(const Screen& finalScreen, const Viewport& view = {});

class PosixTerminal : public Terminal, private StopHandler {
 public:
  PosixTerminal(int inFd, int outFd);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  Key readKey(const Screen& screen) override;
  std::optional<Key> pollKey(const Screen& screen) override;
  bool keyWaiting() override;
  void sound(int hz) override;
  void noSound() override {}
  void delay(int ms, const Screen& screen) override;
  void bell() override;
  void present(const Screen& screen) override;
  void suspend() override;
  void resume() override;
  void setReadAhead(bool on) override { readAhead_ = on; }

  // Shows the final screen, leaves the cursor below it and undoes every mode.
  // Safe to call more than once.
  void restore(const Screen* finalScreen);

  // Why this terminal cannot show the screens (a dumb terminal), or "".
  static std::string unusable(const char* term);

 private:
  void render(const Screen& screen);
  // Writes everything; a signal that ends the program ends a blocked write.
  void writeAll(const std::string& bytes);
  // The same on the way out: gives up instead of blocking or throwing.
  void writeBestEffort(const std::string& bytes);
  // Reads what the terminal has sent, waiting at most timeoutMs (-1: forever);
  // false when nothing came.
  bool fill(int timeoutMs);
  // Takes everything already typed, so that Ctrl-C is seen behind any number
  // of queued keys.
  void drain();
  void take(const unsigned char* bytes, size_t n);
  void checkSignals(const Screen* screen);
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

  // Job control: a stopped program gives the terminal back as it was.
  void waitForForeground();
  void beforeStop() override;
  void afterContinue() override;
  bool breakTyped() override;

  int in_, out_;
  // The terminal of the program that started this one in the same process
  // (the menu): a stop gives the terminal back through it too.
  StopHandler* outer_ = nullptr;
  void enterRawMode();
  termios* saved_ = nullptr;
  bool restored_ = false;
  bool breakPending_ = false;  // Ctrl-C typed, not yet read
  bool redraw_ = false;        // the terminal may show anything: draw it all
  bool outputBlocked_ = false;
  bool handedOver_ = false;  // another program has the terminal
  bool readAhead_ = true;
  Charset charset_ = Charset::Utf8;
  InputCharset input_{Charset::Utf8};
  KeyDecoder decoder_;
  Renderer renderer_;
  std::vector<std::string> undo_;  // sequences that undo output modes, newest last
  Viewport view_;
  uint64_t seenWrites_ = 0;  // the screen's write count when the last key was read
  TermSize found_{0, 0};     // the size at start, when it was asked to grow
};

}  // namespace console
