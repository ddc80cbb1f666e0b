// The printer a program prints on: the system's default printer.
#pragma once

#include <memory>
#include <string_view>

#include "console/printer.hpp"

namespace console {

std::unique_ptr<Printer> makeSystemPrinter();

}  // namespace console
