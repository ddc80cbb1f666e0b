#include "console/system_printer.hpp"

#include <cups/cups.h>
#include <dlfcn.h>

#include <string>

#include "console/screen.hpp"

namespace console {

namespace {

// The print service's library is loaded when the first printout goes out, not
// at start: a program that never prints neither waits for it nor holds it.
struct Cups {
  decltype(&cupsGetNamedDest) getNamedDest = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
  decltype(&cupsCreateJob) createJob = nullptr;
  decltype(&cupsStartDocument) startDocument = nullptr;
  decltype(&cupsWriteRequestData) writeRequestData = nullptr;
  decltype(&cupsFinishDocument) finishDocument = nullptr;
  decltype(&cupsCancelJob2) cancelJob = nullptr;

  // Null when the library is not on this machine.
  static const Cups* load() {
    static const Cups* loaded = [] () -> const Cups* {
      void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
      if (lib == nullptr) return nullptr;
      static Cups c;
      bool ok = bind(lib, "cupsGetNamedDest", c.getNamedDest) && bind(lib, "cupsFreeDests", c.freeDests) &&
                bind(lib, "cupsCreateJob", c.createJob) && bind(lib, "cupsStartDocument", c.startDocument) &&
                bind(lib, "cupsWriteRequestData", c.writeRequestData) &&
                bind(lib, "cupsFinishDocument", c.finishDocument) && bind(lib, "cupsCancelJob2", c.cancelJob);
      return ok ? &c : nullptr;
    }();
    return loaded;
  }

 private:
  template <typename F>
  static bool bind(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
  }
};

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
    const Cups* cups = Cups::load();
    if (cups == nullptr) return false;
    cups_dest_t* dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) return false;
    std::string name = dest->name;
    cups->freeDests(1, dest);
    int job = cups->createJob(CUPS_HTTP_DEFAULT, name.c_str(), title_.c_str(), 0, nullptr);
    if (job == 0) return false;
    bool ok = cups->startDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title_.c_str(), CUPS_FORMAT_TEXT, 1) ==
              HTTP_STATUS_CONTINUE;
    if (ok) ok = cups->writeRequestData(CUPS_HTTP_DEFAULT, text_.data(), text_.size()) == HTTP_STATUS_CONTINUE;
    ipp_status_t status = cups->finishDocument(CUPS_HTTP_DEFAULT, name.c_str());
    if (!ok || static_cast<int>(status) >= 0x0100) {  // not a successful-ok status
      cups->cancelJob(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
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
