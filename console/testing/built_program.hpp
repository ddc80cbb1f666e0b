// Where the tests find the programs of this build: $RFCALC_BIN_DIR/bin.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

namespace console {

inline std::string builtProgram(std::string_view name) {
  const char* dir = std::getenv("RFCALC_BIN_DIR");
  return std::string(dir ? dir : ".") + "/bin/" + std::string(name);
}

}  // namespace console
