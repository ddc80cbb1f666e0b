#include "coilhelix/dialogue.hpp"
#include "console/app.hpp"
#include "console/window_console.hpp"

int main() {
  return console::runProgram([](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, console::NumberBuild::Extended);
    coilhelix::Run(con);
  });
}
