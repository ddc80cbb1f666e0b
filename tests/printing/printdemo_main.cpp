// Prints one short printout through the system printer, then says whether it
// went out, and waits for a key.
#include "console/app.hpp"
#include "console/system_printer.hpp"
#include "console/text_console.hpp"

int main() {
  auto printer = console::makeSystemPrinter();
  return console::runProgram([&](console::Terminal& t, console::Screen& s) {
    console::TextConsole con(t, s, *printer);
    con.cls();
    con.line("printing");
    con.beginPrintout("printdemo 144 MHz");
    con.printer().text("Frekvencija   ( MHz )");
    con.printer().tab(40);
    con.printer().number(144);
    con.printer().newline();
    con.printer().text(console::cp437("Ugao  ±5°"));
    con.printer().newline();
    con.line(con.endPrintout() ? "printed" : "no printer");
    con.waitKey();
    con.line("after");
  });
}
