#include "console/app.hpp"
#include "console/system_printer.hpp"
#include "console/text_console.hpp"
#include "tormelix/dialogue.hpp"

int main() {
  return console::runProgram([](console::Terminal& t, console::Screen& s) {
    auto printer = console::makeSystemPrinter();
    console::TextConsole con(t, s, *printer);
    tormelix::Run(con);
  });
}
