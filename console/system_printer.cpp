#include "console/system_printer.hpp"

namespace console {

namespace {

// Until a print service is wired in, every printout is refused, so the
// programs say that no printer answered and go on.
class NoPrinter : public Printer {
 public:
  void begin(std::string_view) override {}
  void write(std::string_view) override {}
  bool end() override { return false; }
};

}  // namespace

std::unique_ptr<Printer> makeSystemPrinter() { return std::make_unique<NoPrinter>(); }

}  // namespace console
