// A small program on the window console for the terminal tests: it shows the
// code of every key it reads, one per row, until Ctrl-C ends it, or halts with
// the code typed after "h".
#include "console/app.hpp"
#include "console/halt.hpp"
#include "console/window_console.hpp"

int main() {
  return console::runProgram([](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, numeric::NumberBuild::Real48);
    con.textColor(14);
    con.textBackground(1);
    con.clrScr();
    con.writeln("keys:");
    for (;;) {
      uint8_t c = con.readKey();
      if (c == 'h') console::halt(7);
      if (c == 'r') console::runtimeError(106);
      con.writeInt(c);
      con.writeln();
    }
  });
}
