// rfcalc-print TITLE: sends standard input as one plain-text job to the
// system's default destination. Exit status:
//   0  the job was accepted (and, as far as a short look tells, printed)
//   1  no destination, no print service, or the job was refused or failed
//   2  the print service asks for a password (never asked for here)
//   3  the job waits in the queue: the printer is paused (stopped)
//   4  the input is larger than a printout can be
//
// The calculators start it for each printout, so that they themselves never
// load the print service's library. It never reads a terminal.
#include <cups/cups.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

enum Status { kPrinted = 0, kFailed = 1, kNeedsPassword = 2, kPaused = 3, kTooLarge = 4 };

// Far more than any printout of the suite (a few kilobytes).
constexpr size_t kMaxInput = 1 << 20;

// Declines every password request: a prompt would read the user's terminal
// and send what is typed there to the server.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

bool refusedForPassword() {
  ipp_status_t e = cupsLastError();
  return e == IPP_STATUS_ERROR_NOT_AUTHORIZED || e == IPP_STATUS_ERROR_FORBIDDEN ||
         e == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
}

Status fail(const char* what) {
  if (refusedForPassword()) {
    std::fprintf(stderr, "rfcalc-print: the print service needs a password\n");
    return kNeedsPassword;
  }
  std::fprintf(stderr, "rfcalc-print: %s: %s\n", what, cupsLastErrorString());
  return kFailed;
}

bool stopped(const cups_dest_t* dest) {
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  return state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED;
}

// A short look at the job after it was accepted: a printer that fails takes it
// back into a stopped queue or aborts it.
Status outcome(const std::string& name, int job) {
  for (int look = 0; look < 30; ++look) {
    cups_job_t* jobs = nullptr;
    int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.c_str(), 0, CUPS_WHICHJOBS_ALL);
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    for (int i = 0; i < n; ++i)
      if (jobs[i].id == job) state = jobs[i].state;
    cupsFreeJobs(n, jobs);
    if (state == IPP_JSTATE_COMPLETED) return kPrinted;
    if (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED) return kFailed;
    if (state == IPP_JSTATE_STOPPED || state == IPP_JSTATE_HELD) return kPaused;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
    bool paused = dest != nullptr && stopped(dest);
    if (dest != nullptr) cupsFreeDests(1, dest);
    if (paused) return kPaused;
    usleep(100000);
  }
  return kPrinted;  // still printing: the printer has it
}

}  // namespace

// A server that never answers: the helper ends as any failed job does, with
// status 1 and a line, not killed by the alarm. Only async-signal-safe calls.
extern "C" void outOfTime(int) {
  static const char kSaid[] = "rfcalc-print: the print service did not answer in time\n";
  (void)!write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
  _exit(kFailed);
}

int main(int argc, char** argv) {
  // A server that never answers cannot hold the helper for ever.
  std::signal(SIGALRM, outOfTime);
  alarm(12);
  cupsSetPasswordCB2(noPassword, nullptr);
  std::string title = argc > 1 ? argv[1] : "rfcalc";
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(STDIN_FILENO, buf, sizeof buf)) > 0) {
    if (text.size() + static_cast<size_t>(n) > kMaxInput) {
      std::fprintf(stderr, "rfcalc-print: the printout is larger than %zu bytes; nothing was sent\n", kMaxInput);
      return kTooLarge;
    }
    text.append(buf, static_cast<size_t>(n));
  }

  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return fail("no default destination");
  std::string name = dest->name;
  bool pausedBefore = stopped(dest);
  cupsFreeDests(1, dest);
  int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) return fail("the job was refused");
  bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title.c_str(), CUPS_FORMAT_TEXT, 1) ==
            HTTP_STATUS_CONTINUE;
  if (ok) ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, text.data(), text.size()) == HTTP_STATUS_CONTINUE;
  ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str());
  if (!ok || static_cast<int>(status) >= 0x0100) {  // not a successful-ok status
    Status why = fail("the job was not accepted");
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
    return why;
  }
  Status result = pausedBefore ? kPaused : outcome(name, job);
  if (result == kPaused) std::fprintf(stderr, "rfcalc-print: the job waits in the queue: the printer is paused\n");
  if (result == kFailed) std::fprintf(stderr, "rfcalc-print: the printer failed the job\n");
  return result;
}
