// rfcalc-print TITLE: sends standard input as one plain-text job to the
// system's default destination. Exit status 0 when the job was accepted, 1
// when there is no destination or the print service refused it.
//
// The calculators start it for each printout, so that they themselves never
// load the print service's library.
#include <cups/cups.h>
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
  std::string title = argc > 1 ? argv[1] : "rfcalc";
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(STDIN_FILENO, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));

  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return 1;
  std::string name = dest->name;
  cupsFreeDests(1, dest);
  int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) return 1;
  bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title.c_str(), CUPS_FORMAT_TEXT, 1) ==
            HTTP_STATUS_CONTINUE;
  if (ok) ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) == HTTP_STATUS_CONTINUE;
  ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str());
  if (!ok || static_cast<int>(status) >= 0x0100) {  // not a successful-ok status
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
    return 1;
  }
  return 0;
}
