#include "web/page_terminal.hpp"

#include <emscripten.h>

// The page's terminal: Module.rfcalcHost, an object the page gives each module.
// clang-format off
EM_JS(void, rf_write, (const char* p, int n), { Module.rfcalcHost.write(HEAPU8.slice(p, p + n)); });
EM_JS(int, rf_take, (unsigned char* p, int max), {
  const bytes = Module.rfcalcHost.takeInput(max);
  HEAPU8.set(bytes, p);
  return bytes.length;
});
EM_ASYNC_JS(void, rf_wait_input, (int ms), { await Module.rfcalcHost.waitInput(ms); });
EM_JS(double, rf_now, (), { return Module.rfcalcHost.now(); });
EM_JS(void, rf_sound, (int hz), { Module.rfcalcHost.sound(hz); });
EM_JS(void, rf_no_sound, (), { Module.rfcalcHost.noSound(); });
EM_JS(void, rf_bell, (), { Module.rfcalcHost.bell(); });
// clang-format on

namespace web {

using console::Key;
using console::KeyDecoder;
using console::Screen;

namespace {

int64_t nowMs() { return static_cast<int64_t>(rf_now()); }

}  // namespace

PageTerminal::PageTerminal() {
  // As on a real terminal: autowrap off, so the bottom-right cell cannot scroll.
  write("\x1b[?7l\x1b[0m\x1b[H\x1b[2J");
}

void PageTerminal::write(const std::string& bytes) {
  if (!bytes.empty()) rf_write(bytes.data(), static_cast<int>(bytes.size()));
}

void PageTerminal::take() {
  unsigned char buf[256];
  int n;
  while ((n = rf_take(buf, sizeof buf)) > 0) {
    int64_t now = nowMs();
    for (int i = 0; i < n; ++i) {
      if (buf[i] == 3) {
        // Ctrl-C acts at once, as on a real terminal: the keys queued before it are dropped.
        decoder_.clear();
        breakPending_ = true;
      }
      decoder_.feed(buf[i], now);
    }
  }
}

std::optional<Key> PageTerminal::nextKey() {
  std::optional<Key> k = decoder_.next(nowMs());
  if (k && !k->extended && k->code == 3) breakPending_ = false;
  return k;
}

Key PageTerminal::readKey(const Screen& screen) {
  for (;;) {
    take();
    if (auto k = nextKey()) return *k;
    present(screen);
    int64_t wait = decoder_.msUntilTimeout(nowMs());
    rf_wait_input(wait < 0 ? -1 : static_cast<int>(wait) + 1);
  }
}

std::optional<Key> PageTerminal::pollKey(const Screen& screen) {
  present(screen);
  take();
  if (auto k = nextKey()) return k;
  // Keys arrive only while the browser runs: a program that polls must let it.
  emscripten_sleep(0);
  take();
  return nextKey();
}

void PageTerminal::sound(int hz) { rf_sound(hz); }
void PageTerminal::noSound() { rf_no_sound(); }
void PageTerminal::bell() { rf_bell(); }

void PageTerminal::delay(int ms, const Screen& screen) {
  present(screen);
  // A delay (and a tone, which lasts one) ends at once after Ctrl-C; the
  // program reads the Ctrl-C next.
  const int64_t until = nowMs() + ms;
  for (;;) {
    take();
    const int64_t left = until - nowMs();
    if (breakPending_ || left <= 0) return;
    rf_wait_input(static_cast<int>(left));
  }
}

void PageTerminal::present(const Screen& screen) { write(renderer_.frame(screen)); }

void PageTerminal::suspend() { write("\x1b[?7h\x1b[0 q\x1b[?25h\x1b[0m\x1b[H\x1b[2J"); }

void PageTerminal::resume() {
  write("\x1b[?7l\x1b[0m\x1b[H\x1b[2J");
  renderer_.invalidate();
}

void PageTerminal::restore(const Screen& finalScreen) {
  present(finalScreen);
  write("\x1b[0m\x1b[?7h");
}

}  // namespace web
