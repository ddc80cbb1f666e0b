#include "console/system_printer.hpp"

#include <cups/cups.h>

#include <string>

#include "console/screen.hpp"

namespace console {

namespace {

// One printout is one plain-text job on the system's default destination. The
// lines are kept until the printout ends, so a printout that cannot be sent
// leaves nothing half-printed.
class CupsPrinter : public Printer {
 public:
  void begin(std::string_view title) override {
    title_ = title;
    text_.clear();
  }

  void write(std::string_view bytes) override {
    // The program's bytes are CP437; today's printers take UTF-8 text.
    for (char c : bytes) {
      auto b = static_cast<uint8_t>(c);
      if (b == '\r' || b == '\n' || b == '\f')
        text_ += c;
      else
        appendUtf8(text_, b);
    }
  }

  bool end() override {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) return false;
    std::string name = dest->name;
    cupsFreeDests(1, dest);
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title_.c_str(), 0, nullptr);
    if (job == 0) return false;
    bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title_.c_str(), CUPS_FORMAT_TEXT, 1) ==
              HTTP_STATUS_CONTINUE;
    if (ok) ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, text_.data(), text_.size()) == HTTP_STATUS_CONTINUE;
    ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str());
    if (!ok || static_cast<int>(status) >= 0x0100) {  // not a successful-ok status
      cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
      return false;
    }
    return true;
  }

 private:
  std::string title_;
  std::string text_;
};

}  // namespace

std::unique_ptr<Printer> makeSystemPrinter() { return std::make_unique<CupsPrinter>(); }

}  // namespace console
