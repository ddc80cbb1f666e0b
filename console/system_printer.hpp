// The printer a program prints on: the system's default printer, through
// the program's host (console/host.hpp).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/host.hpp"
#include "console/printer.hpp"

namespace console {

std::unique_ptr<Printer> makeSystemPrinter();

// One plain-text job on the default destination, handed to the print helper
// beside this executable (or in the suite's libexec folder): it has 10 s for
// the whole printout, and Ctrl-C or a signal gives it up.
PrintOutcome printThroughHelper(const std::string& title, const std::string& text);

}  // namespace console
