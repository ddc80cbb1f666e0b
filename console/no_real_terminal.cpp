// A build without the real terminal's backend (WebAssembly): every program
// outside the page runs on the pipe backend.
#include "console/app.hpp"

namespace console {

bool runOnRealTerminal(const ProgramBody&, int*) { return false; }

}  // namespace console
