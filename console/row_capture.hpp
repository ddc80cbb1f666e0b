// The rows a window-console writer puts on a blank screen. The command
// line's screen format runs the dialogue's own result writer on such a
// screen, so the two cannot show different lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/window_console.hpp"

namespace console {

// From the first row written to the last (blank rows between them kept), as
// UTF-8 without trailing blanks. The writer must not wait for a key.
std::vector<std::string> capturedRows(numeric::NumberBuild build, const std::function<void(WindowConsole&)>& write);

}  // namespace console
