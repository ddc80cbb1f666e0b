#include "console/printer.hpp"

namespace console {

std::vector<std::string> CapturePrinter::lines() const {
  std::vector<std::string> out;
  if (jobs.empty()) return out;
  const std::string& b = jobs.back().bytes;
  size_t start = 0;
  while (start < b.size()) {
    size_t end = b.find("\r\n", start);
    if (end == std::string::npos) {
      out.push_back(b.substr(start));
      break;
    }
    out.push_back(b.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

}  // namespace console
