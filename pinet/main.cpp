#include "console/app.hpp"
#include "console/window_console.hpp"
#include "pinet/dialogue.hpp"

int main() {
  return console::runProgram([](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, console::NumberBuild::Real48);
    pinet::Run(con);
  });
}
