#include "console/app.hpp"
#include "launcher/launcher.hpp"

int main() {
  return console::runProgram([](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, numeric::NumberBuild::Real48);
    launcher::Run(con, launcher::StartBeside);
  });
}
