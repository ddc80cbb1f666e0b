// The Terminal of a program in the web page: the renderer's bytes go to the
// page's terminal emulator unchanged, and the bytes it sends for keys go
// through the same key decoder as a real terminal's. Waits for keys and
// delays give the browser back its thread (Asyncify) until they end.
#pragma once

#include "console/key_decoder.hpp"
#include "console/renderer.hpp"
#include "console/terminal.hpp"

namespace web {

class PageTerminal : public console::Terminal {
 public:
  PageTerminal();

  console::Key readKey(const console::Screen& screen) override;
  std::optional<console::Key> pollKey(const console::Screen& screen) override;
  void sound(int hz) override;
  void noSound() override;
  void delay(int ms, const console::Screen& screen) override;
  void bell() override;
  void present(const console::Screen& screen) override;
  void suspend() override;
  void resume() override;

  // The final screen, then the emulator's modes as they were.
  void restore(const console::Screen& finalScreen);

 private:
  void write(const std::string& bytes);
  void take();  // what the page has received for this program
  std::optional<console::Key> nextKey();

  console::KeyDecoder decoder_;
  console::Renderer renderer_;
  bool breakPending_ = false;  // Ctrl-C received, not yet read
};

}  // namespace web
