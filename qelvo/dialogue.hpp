// qelvo's main line: the title screen, the data entry with its checks, the
// confirmation, the diameter prompts and the closing page with restart or end.
#pragma once

#include "console/language.hpp"
#include "console/text_console.hpp"

namespace qelvo {

// Runs the program until the user ends it with K (or, in English, Q) on the
// closing page.
void run(console::TextConsole& con, console::Language language = console::Language::Serbian);

}  // namespace qelvo
