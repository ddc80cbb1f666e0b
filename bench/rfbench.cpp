// Runs each calculator in a pseudo-terminal of 80x25 with a key script and
// measures what a user feels and what the terminal receives; runs
// `dialog --inputbox` (and its menu and text box) the same way, so that every
// figure also has a ratio against a terminal program users know.
//
//   rfbench [--bin DIR] [--runs N] [--bare PATH]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/testing/vt.hpp"
#include "programs/registry.hpp"

namespace {

using console::Vt;

double nowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// How long the output must stay quiet before a response counts as complete.
// Our programs write a frame in one write; this only guards against a frame
// split by the pseudo-terminal.
constexpr double kQuietMs = 15;
constexpr double kTimeoutMs = 5000;

struct Response {
  bool ok = false;
  size_t bytes = 0;
  double firstByte = 0, lastByte = 0;  // absolute ms
};

class Child {
 public:
  explicit Child(const std::vector<std::string>& argv) {
    winsize ws{};
    ws.ws_col = Vt::kCols;
    ws.ws_row = Vt::kRows;
    start_ = nowMs();
    pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      unsetenv("COLUMNS");
      unsetenv("LINES");
      std::vector<char*> args;
      for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  ~Child() {
    if (!exited_) {
      kill(pid_, SIGKILL);
      int st;
      waitpid(pid_, &st, 0);
    }
    close(fd_);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  double started() const { return start_; }
  pid_t pid() const { return pid_; }
  size_t total() const { return total_; }
  const Vt& vt() const { return vt_; }
  // The bytes of the last response.
  const std::string& last() const { return last_; }

  void send(const std::string& keys) {
    sentAt_ = nowMs();
    ssize_t w = ::write(fd_, keys.data(), keys.size());
    (void)w;
  }
  double sentAt() const { return sentAt_; }

  // Reads until `marker` is on the screen (if given) and the output has been
  // quiet for kQuietMs after the last byte.
  Response await(const std::string& marker = "", double quietMs = kQuietMs) {
    Response r;
    last_.clear();
    double deadline = nowMs() + kTimeoutMs;
    for (;;) {
      double now = nowMs();
      bool markerOk = marker.empty() || vt_.contains(marker);
      if (markerOk && r.bytes > 0 && now - r.lastByte >= quietMs) break;
      if (now > deadline) return r;
      double wait = r.bytes > 0 && markerOk ? quietMs - (now - r.lastByte) : deadline - now;
      pollfd p{fd_, POLLIN, 0};
      int pr = ::poll(&p, 1, std::max(1, static_cast<int>(std::ceil(wait))));
      if (pr <= 0) continue;
      char buf[65536];
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) {
        if (markerOk && r.bytes > 0) break;
        return r;  // the program ended
      }
      double t = nowMs();
      if (r.bytes == 0) r.firstByte = t;
      r.lastByte = t;
      r.bytes += static_cast<size_t>(n);
      last_.append(buf, static_cast<size_t>(n));
      total_ += static_cast<size_t>(n);
      vt_.feed(buf, static_cast<size_t>(n));
    }
    r.ok = true;
    return r;
  }

  // Waits for the end, reading what is left.
  std::optional<int> waitExit() {
    double deadline = nowMs() + kTimeoutMs;
    while (nowMs() < deadline) {
      char buf[65536];
      ssize_t n;
      while ((n = ::read(fd_, buf, sizeof buf)) > 0) {
        total_ += static_cast<size_t>(n);
        vt_.feed(buf, static_cast<size_t>(n));
      }
      int st = 0;
      rusage ru{};
      if (wait4(pid_, &st, WNOHANG, &ru) == pid_) {
        exited_ = true;
        while ((n = ::read(fd_, buf, sizeof buf)) > 0) total_ += static_cast<size_t>(n);
        return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
      }
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, 5);
    }
    return std::nullopt;
  }

  // Ends the program at once: its way out is not what is measured here.
  void terminate() {
    kill(pid_, SIGKILL);
    int st;
    waitpid(pid_, &st, 0);
    exited_ = true;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool exited_ = false;
  double start_ = 0, sentAt_ = 0;
  size_t total_ = 0;
  std::string last_;
  Vt vt_;
};

// Peak resident memory of the process itself, in kB.
double vmHwmKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6);
  return NAN;
}

// CPU time the process has used, in ms (nanosecond clock where the kernel
// keeps one, clock ticks otherwise).
double cpuMs(pid_t pid) {
  std::ifstream sched("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  if (sched >> ns) return ns / 1e6;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  auto close = all.rfind(')');
  if (close == std::string::npos) return NAN;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atof(field.c_str());
    if (i == 15) stime = std::atof(field.c_str());
  }
  return (utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double strippedSize(const std::string& path) {
  char tmpl[] = "/tmp/rfbench-strip-XXXXXX";
  int fd = mkstemp(tmpl);
  if (fd < 0) return NAN;
  close(fd);
  std::string cmd = "strip -o '" + std::string(tmpl) + "' '" + path + "' 2>/dev/null";
  double size = NAN;
  if (std::system(cmd.c_str()) == 0) {
    struct stat st {};
    if (stat(tmpl, &st) == 0) size = static_cast<double>(st.st_size);
  }
  unlink(tmpl);
  return size;
}

// One step of a key script.
enum class Kind {
  Keys,   // send, wait for the marker
  Blind,  // send, and go on without waiting (a key that draws nothing)
  Digit,  // one typed digit: latency and bytes
  Menu,   // one move of a menu bar
  Page,   // one page change: bytes against the cells that differ
  Idle,   // CPU used while waiting one second
  Peak,   // peak resident memory, read while the program waits for its last key
  Exit,   // last key: the program must end
};

struct Step {
  Kind kind;
  std::string keys;
  std::string marker;
};

struct Target {
  std::string name;
  std::vector<std::string> argv;  // argv[0] is the binary
  std::string firstScreen;        // a text of the first screen
  std::vector<Step> script;
  std::string digitKind;  // "prompt" or "field"
  int entries = 0;        // values typed in the script
};

Step keys(std::string k, std::string m = "") { return {Kind::Keys, std::move(k), std::move(m)}; }
Step blind(std::string k) { return {Kind::Blind, std::move(k), ""}; }
Step digit(std::string k) { return {Kind::Digit, std::move(k), ""}; }
Step menu(std::string k, std::string m = "") { return {Kind::Menu, std::move(k), std::move(m)}; }
Step page(std::string k, std::string m = "") { return {Kind::Page, std::move(k), std::move(m)}; }
Step idle() { return {Kind::Idle, "", ""}; }
Step peak() { return {Kind::Peak, "", ""}; }
Step quit(std::string k) { return {Kind::Exit, std::move(k), ""}; }

// Types a value key by key, as a user does, each key waiting for its echo.
void typeValue(std::vector<Step>& s, const std::string& value, const std::string& next = "") {
  for (char c : value) s.push_back(keys(std::string(1, c)));
  s.push_back(keys("\r", next));
}

using Samples = std::map<std::string, std::vector<double>>;

double median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One run of a whole script; adds its figures to `out`. False when the
// program did not answer as the script expects.
bool runScript(const Target& t, Samples& out, std::string& why) {
  Child c(t.argv);
  Response first = c.await(t.firstScreen);
  if (!first.ok) {
    why = "first screen \"" + t.firstScreen + "\" did not appear";
    return false;
  }
  out["first_bytes"].push_back(static_cast<double>(first.bytes));
  int digits = 0;
  for (const Step& s : t.script) {
    switch (s.kind) {
      case Kind::Keys:
      case Kind::Digit:
      case Kind::Menu:
      case Kind::Page: {
        Vt::Grid before = c.vt().grid();
        c.send(s.keys);
        Response r = c.await(s.marker);
        if (!r.ok) {
          why = "no answer to key " + std::to_string(s.keys.empty() ? 0 : s.keys[0]) +
                (s.marker.empty() ? "" : " (waiting for \"" + s.marker + "\")");
          return false;
        }
        // The first digit also switches the terminal to the entry's colour;
        // the later ones find the cursor and the colour in place.
        std::string key = s.kind == Kind::Digit  ? (digits++ == 0 ? "digit_first" : "digit")
                          : s.kind == Kind::Menu ? "menu"
                                                 : "page";
        if (s.kind == Kind::Keys) break;
        if (std::getenv("RFBENCH_TRACE")) {
          std::string shown;
          for (char ch : c.last()) shown += ch == 0x1b ? std::string("\\e") : std::string(1, ch);
          std::fprintf(stderr, "%s %s: %zu bytes: %s\n", t.name.c_str(), key.c_str(), c.last().size(), shown.c_str());
        }
        out[key + "_ms"].push_back(r.lastByte - c.sentAt());
        out[key + "_bytes"].push_back(static_cast<double>(r.bytes));
        if (s.kind == Kind::Page) {
          Vt::Diff d = Vt::diff(before, c.vt().grid());
          out["page_need"].push_back(d.floorBytes);
          out["page_glyphs"].push_back(d.glyphBytes);
          out["page_cells"].push_back(d.cells);
          out["page_runs"].push_back(d.runs);
        }
        break;
      }
      case Kind::Blind: c.send(s.keys); break;
      case Kind::Idle: {
        double before = cpuMs(c.pid());
        double t0 = nowMs();
        Response r = c.await("", 1000);  // nothing should come; a second of quiet
        (void)r;
        double spent = cpuMs(c.pid()) - before;
        double wall = nowMs() - t0;
        out["idle_cpu_pct"].push_back(100.0 * spent / wall);
        break;
      }
      case Kind::Peak: out["peak_kb"].push_back(vmHwmKb(c.pid())); break;
      case Kind::Exit: {
        c.send(s.keys);
        auto code = c.waitExit();
        if (!code) {
          why = "did not end after its last key";
          return false;
        }
        out["total_bytes"].push_back(static_cast<double>(c.total()));
        break;
      }
    }
  }
  return true;
}

// Start to the first complete screen, in ms; also the bytes of that screen.
std::optional<double> startOnce(const Target& t) {
  Child c(t.argv);
  Response r = c.await(t.firstScreen);
  if (!r.ok) return std::nullopt;
  double ms = r.lastByte - c.started();
  c.terminate();
  return ms;
}

std::vector<Target> targets(const std::string& bin) {
  std::vector<Target> ts;
  auto add = [&](Target t) {
    t.argv.insert(t.argv.begin(), bin + "/" + t.name);
    ts.push_back(std::move(t));
  };
  {
    // qelvo: title, frequency and element count prompts, the result pages.
    Target t{"qelvo", {}, "Za nastavak bilo koji taster", {}, "prompt", 6};
    auto& s = t.script;
    s.push_back(keys(" ", "SREDNJA FREKVENCIJA"));
    s.push_back(digit("1"));
    s.push_back(digit("4"));
    s.push_back(digit("4"));
    s.push_back(idle());
    s.push_back(keys("\r"));
    for (const char* v : {"16", "20"}) typeValue(s, v);
    typeValue(s, "1", "Da li su podaci ispravni ?");
    s.push_back(keys("d", "Nastavljas sa ovom antenom ?"));
    s.push_back(keys("D", "PRECNIK DIPOLA"));
    typeValue(s, "10", "PRECNIK ELEMENATA");
    typeValue(s, "6", "LONG YAGI ANTENA PO QELVO");
    s.push_back(page(" ", "DUZINA ELEM. (mm)"));
    s.push_back(page(" ", "RASTOJANJE IZMEDJU ELEMENATA"));
    s.push_back(page(" ", "N E K O L I K O"));
    s.push_back(keys(" ", "Stampanje rezultata"));
    s.push_back(keys("n", "Ponovni prikaz rezultata"));
    s.push_back(keys("n", "R - Restart"));
    s.push_back(peak());
    s.push_back(quit("k"));
    add(t);
  }
  {
    Target t{"tormelix", {}, "INDUCTANCES", {}, "prompt", 2};
    auto& s = t.script;
    s.push_back(keys("x", "YOUR CHOICE"));
    typeValue(s, "w", "ANALYSIS OR SYNTHESIS");
    typeValue(s, "a", "WIRE DIAMETER");
    s.push_back(digit("1"));
    s.push_back(digit("2"));
    s.push_back(idle());
    s.push_back(keys("\r", "LENGTH"));
    typeValue(s, "100", "WANT HARD COPY");
    typeValue(s, "n", "TRY OTHER VALUES");
    typeValue(s, "n", "YOUR CHOICE");
    s.push_back(peak());
    s.push_back(keys("q"));
    s.push_back(quit("\r"));
    add(t);
  }
  {
    Target t{"pimatch", {}, "Amplifier output impedance [ohms]", {}, "field", 9};
    auto& s = t.script;
    s.push_back(digit("5"));
    s.push_back(digit("0"));
    s.push_back(idle());
    s.push_back(keys("\r", "<RETURN> for 50 ohms"));
    for (const char* v : {"12.5", "3.5", "7.5"}) typeValue(s, v);
    typeValue(s, "100", "Check VSWR vs frequency");
    s.push_back(keys("\r", "Start frequency"));
    for (const char* v : {"3", ".5", "20"}) typeValue(s, v);
    typeValue(s, "200", "Press any key");
    s.push_back(page(" ", "Another run"));
    s.push_back(peak());
    s.push_back(quit("n"));
    add(t);
  }
  {
    Target t{"coilhelix", {}, "Working Frequency (MHz) =", {}, "prompt", 4};
    auto& s = t.script;
    s.push_back(digit("1"));
    s.push_back(digit("4"));
    s.push_back(idle());
    s.push_back(keys("\r", "Coil, Helix or Quit"));
    s.push_back(keys("c", "Coil Inductance (nH)"));
    typeValue(s, "1000", "Coil Inner Diam.");
    typeValue(s, "10", "Coil Lenght");
    typeValue(s, "20", "New Coil Dim./Induct.");
    s.push_back(keys("n", "Change Coil-Helix Choice"));
    s.push_back(keys("n", "New Choice or Quit"));
    s.push_back(peak());
    s.push_back(quit("q"));
    add(t);
  }
  {
    Target t{"picell", {}, "3 - Kraj", {}, "field", 4};
    auto& s = t.script;
    s.push_back(menu("\x1b[B"));
    s.push_back(keys("\r", "What is the source resistance [ohms]"));
    s.push_back(digit("2"));
    s.push_back(digit("0"));
    s.push_back(idle());
    typeValue(s, "00");
    typeValue(s, "50");
    typeValue(s, "");
    typeValue(s, "12");
    typeValue(s, "7", "Nova frekvencija (D/n) ?");
    s.push_back(keys("n", "Odaberite opciju:"));
    s.push_back(keys("\x1b[A"));
    s.push_back(peak());
    s.push_back(quit("\x1b"));
    add(t);
  }
  {
    Target t{"pinet", {}, "What is the source resistance [ohms]", {}, "field", 4};
    auto& s = t.script;
    s.push_back(digit("2"));
    s.push_back(digit("0"));
    s.push_back(idle());
    typeValue(s, "00");
    typeValue(s, "50");
    typeValue(s, "12");
    typeValue(s, "7", "Another run (Y/n) ?");
    s.push_back(peak());
    s.push_back(quit("n"));
    add(t);
  }
  {
    Target t{"vhfamp", {}, "Unesi Rul pojacavaca", {}, "prompt", 8};
    auto& s = t.script;
    s.push_back(digit("5"));
    s.push_back(digit("0"));
    s.push_back(idle());
    s.push_back(keys("\r"));
    for (const char* v : {"5", "50", "12", "10", "144", "30"}) typeValue(s, v);
    typeValue(s, "5", "Jos jedan proracun (Y,N)?");
    s.push_back(blind("x"));  // a key the repeat question does not take: asked again
    s.push_back(peak());
    s.push_back(quit("q"));
    add(t);
  }
  return ts;
}

std::string findDialog() {
  for (const char* p : {"/usr/bin/dialog", "/usr/local/bin/dialog", "/bin/dialog"})
    if (access(p, X_OK) == 0) return p;
  return "";
}

struct DialogTargets {
  Target input, menu, text;
};

DialogTargets dialogTargets(const std::string& dialog, const std::string& textFile) {
  DialogTargets d;
  d.input = {"dialog --inputbox",
             {dialog, "--inputbox", "What is the source resistance [ohms]", "8", "50"},
             "What is the source resistance",
             {},
             "field",
             1};
  d.input.script = {digit("2"), digit("0"), idle(), keys("0"), keys("0"), peak(), quit("\r")};
  d.menu = {
      "dialog --menu",
      {dialog, "--menu", "Odaberite opciju:", "12", "40", "3", "1", "PI  celija", "2", "PI-L celija", "3", "Kraj"},
      "Kraj",
      {},
      "",
      0};
  d.menu.script = {menu("\x1b[B"), quit("\r")};
  d.text = {"dialog --textbox", {dialog, "--textbox", textFile, "25", "80"}, "line 1 ", {}, "", 0};
  d.text.script = {page("\x1b[6~", "line 2"), quit("\x1b")};
  return d;
}

std::string fmt(double v, int decimals) {
  if (std::isnan(v)) return "-";
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimals, v);
  return b;
}

std::string ratio(double ours, double theirs) {
  if (std::isnan(ours) || std::isnan(theirs) || theirs == 0) return "-";
  return fmt(ours / theirs, 2) + "x";
}

struct Row {
  std::string figure, ours, theirs, r, target;
};

void printTable(const std::string& title, const std::vector<Row>& rows) {
  std::printf("\n%s\n", title.c_str());
  std::printf("  %-34s %12s %12s %9s  %s\n", "figure", "value", "dialog", "ratio", "target");
  for (const Row& r : rows)
    std::printf("  %-34s %12s %12s %9s  %s\n", r.figure.c_str(), r.ours.c_str(), r.theirs.c_str(), r.r.c_str(),
                r.target.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::string bin = "build/bin";
  std::string bare;
  int runs = 5, startRuns = 15;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--bin" && i + 1 < argc) bin = argv[++i];
    if (a == "--bare" && i + 1 < argc) bare = argv[++i];
    if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
  }
  if (bare.empty()) {
    std::string self = argv[0];
    bare = self.substr(0, self.rfind('/') + 1) + "bare_screen";
  }
  signal(SIGPIPE, SIG_IGN);

  std::vector<Target> all = targets(bin);
  std::vector<Target> present;
  std::vector<std::string> missing;
  for (const programs::Program& p : programs::kPrograms) {
    auto t = std::find_if(all.begin(), all.end(), [&](const Target& t) { return t.name == p.name; });
    if (t == all.end() || t->script.empty())
      missing.push_back(std::string(p.name) + " (no key script yet)");
    else if (access(t->argv[0].c_str(), X_OK) != 0)
      missing.push_back(t->name + " (not built yet)");
    else
      present.push_back(*t);
  }

  std::string dialog = findDialog();
  char textFile[] = "/tmp/rfbench-text-XXXXXX";
  {
    int fd = mkstemp(textFile);
    std::string text;
    for (int i = 1; i <= 200; ++i)
      text += "line " + std::to_string(i) + " of a text page: f = " + std::to_string(3.5 + i * 0.25) +
              " MHz, VSWR = " + std::to_string(1.0 + (i % 17) * 0.1) + "\n";
    ssize_t w = write(fd, text.data(), text.size());
    (void)w;
    close(fd);
  }
  DialogTargets dt = dialogTargets(dialog, textFile);

  std::printf(
      "rfcalc benchmark: 80x25 pseudo-terminal, TERM=xterm-256color, medians of %d runs "
      "(start-up: %d runs)\n",
      runs, startRuns);
  if (dialog.empty())
    std::printf("dialog is not installed: no comparison (Debian/Ubuntu: sudo apt-get install dialog)\n");
  for (auto& m : missing) std::printf("not measured: %s\n", m.c_str());

  // Start-up, interleaved so that a busy machine hurts every target alike.
  Target bareT{"bare", {bare}, "BARE SCREEN READY", {}, "", 0};
  std::vector<const Target*> starters{&bareT};
  for (auto& t : present) starters.push_back(&t);
  if (!dialog.empty()) starters.push_back(&dt.input);
  std::map<std::string, std::vector<double>> start;
  for (int i = 0; i < startRuns; ++i)
    for (const Target* t : starters)
      if (auto ms = startOnce(*t)) start[t->name].push_back(*ms);
  double bareMs = median(start["bare"]);

  Samples dIn, dMenu, dText;
  if (!dialog.empty()) {
    std::string why;
    for (int i = 0; i < runs; ++i) {
      if (!runScript(dt.input, dIn, why)) std::printf("dialog --inputbox: %s\n", why.c_str());
      if (!runScript(dt.menu, dMenu, why)) std::printf("dialog --menu: %s\n", why.c_str());
      if (!runScript(dt.text, dText, why)) std::printf("dialog --textbox: %s\n", why.c_str());
    }
  }
  unlink(textFile);
  double dStart = dialog.empty() ? NAN : median(start[dt.input.name]);
  auto m = [](Samples& s, const char* k) { return s.count(k) ? median(s[k]) : NAN; };
  double dSize = dialog.empty() ? NAN : strippedSize(dialog);

  std::printf("\nbare raw-terminal program (one full screen, then a key): start to first screen %s ms\n",
              fmt(bareMs, 2).c_str());
  if (!dialog.empty())
    std::printf("dialog --inputbox: start %s ms, digit %s bytes, peak %s kB, stripped %s bytes\n",
                fmt(dStart, 2).c_str(), fmt(m(dIn, "digit_bytes"), 0).c_str(), fmt(m(dIn, "peak_kb"), 0).c_str(),
                fmt(dSize, 0).c_str());

  struct Verdict {
    std::string program, target;
    bool holds;
    std::string detail;
  };
  std::vector<Verdict> verdicts;

  for (const Target& t : present) {
    Samples s;
    std::string why;
    int good = 0;
    for (int i = 0; i < runs; ++i) {
      if (runScript(t, s, why))
        ++good;
      else
        std::printf("%s: run %d: %s\n", t.name.c_str(), i + 1, why.c_str());
    }
    double st = median(start[t.name]);
    double size = strippedSize(t.argv[0]);
    std::vector<Row> rows;
    rows.push_back({"start to first screen [ms]", fmt(st, 2), fmt(dStart, 2), ratio(st, dStart),
                    "<= 1.5x bare (" + fmt(bareMs, 2) + " ms): " + ratio(st, bareMs)});
    rows.push_back({"first screen [bytes]", fmt(m(s, "first_bytes"), 0), fmt(m(dIn, "first_bytes"), 0),
                    ratio(m(s, "first_bytes"), m(dIn, "first_bytes")), ""});
    std::string dk = "one digit, " + t.digitKind;
    rows.push_back({"first digit, " + t.digitKind + " [bytes]", fmt(m(s, "digit_first_bytes"), 0),
                    fmt(m(dIn, "digit_first_bytes"), 0), ratio(m(s, "digit_first_bytes"), m(dIn, "digit_first_bytes")),
                    "sets the entry's colour"});
    rows.push_back({dk + " [ms]", fmt(m(s, "digit_ms"), 3), fmt(m(dIn, "digit_ms"), 3),
                    ratio(m(s, "digit_ms"), m(dIn, "digit_ms")), ""});
    rows.push_back({dk + " [bytes]", fmt(m(s, "digit_bytes"), 0), fmt(m(dIn, "digit_bytes"), 0),
                    ratio(m(s, "digit_bytes"), m(dIn, "digit_bytes")), "<= 3 (cursor and colour in place)"});
    if (s.count("menu_bytes")) {
      rows.push_back({"one menu-bar move [ms]", fmt(m(s, "menu_ms"), 3), fmt(m(dMenu, "menu_ms"), 3),
                      ratio(m(s, "menu_ms"), m(dMenu, "menu_ms")), ""});
      rows.push_back({"one menu-bar move [bytes]", fmt(m(s, "menu_bytes"), 0), fmt(m(dMenu, "menu_bytes"), 0),
                      ratio(m(s, "menu_bytes"), m(dMenu, "menu_bytes")), ""});
    }
    if (s.count("page_bytes")) {
      double pb = m(s, "page_bytes"), need = m(s, "page_need");
      rows.push_back({"one page change [ms]", fmt(m(s, "page_ms"), 3), fmt(m(dText, "page_ms"), 3),
                      ratio(m(s, "page_ms"), m(dText, "page_ms")), ""});
      rows.push_back({"one page change [bytes]", fmt(pb, 0), fmt(m(dText, "page_bytes"), 0),
                      ratio(pb, m(dText, "page_bytes")),
                      "<= 1.10x need: " + fmt(m(s, "page_cells"), 0) + " cells (" + fmt(m(s, "page_glyphs"), 0) +
                          " glyph bytes) in " + fmt(m(s, "page_runs"), 0) + " runs need " + fmt(need, 0) + ": " +
                          ratio(pb, need)});
      verdicts.push_back({t.name, "page change <= 10% over the changed cells", pb <= 1.10 * need,
                          fmt(pb, 0) + " bytes for " + fmt(need, 0)});
    }
    // A complete design against one dialog entry, per value typed.
    double total = m(s, "total_bytes");
    rows.push_back({"complete design [bytes]", fmt(total, 0), fmt(m(dIn, "total_bytes"), 0),
                    ratio(total / std::max(1, t.entries), m(dIn, "total_bytes")),
                    "ratio per value typed (" + std::to_string(t.entries) + " values)"});
    rows.push_back({"peak resident memory [kB]", fmt(m(s, "peak_kb"), 0), fmt(m(dIn, "peak_kb"), 0),
                    ratio(m(s, "peak_kb"), m(dIn, "peak_kb")), "<= 1536"});
    rows.push_back({"CPU waiting at a prompt [%]", fmt(m(s, "idle_cpu_pct"), 3), fmt(m(dIn, "idle_cpu_pct"), 3),
                    ratio(m(s, "idle_cpu_pct"), m(dIn, "idle_cpu_pct")), "0"});
    rows.push_back({"stripped binary [bytes]", fmt(size, 0), fmt(dSize, 0), ratio(size, dSize), ""});
    printTable(t.name + " (" + std::to_string(good) + "/" + std::to_string(runs) + " runs complete)", rows);

    verdicts.push_back({t.name, "start <= 1.5x bare", st <= 1.5 * bareMs, ratio(st, bareMs)});
    verdicts.push_back({t.name, "digit <= 3 bytes", m(s, "digit_bytes") <= 3, fmt(m(s, "digit_bytes"), 0)});
    verdicts.push_back({t.name, "peak RSS <= 1.5 MB", m(s, "peak_kb") <= 1536, fmt(m(s, "peak_kb"), 0) + " kB"});
    verdicts.push_back({t.name, "0% CPU waiting", m(s, "idle_cpu_pct") < 0.05, fmt(m(s, "idle_cpu_pct"), 3) + " %"});
  }

  std::printf("\ntargets\n");
  int failed = 0;
  for (auto& v : verdicts) {
    std::printf("  %-10s %-42s %-5s %s\n", v.program.c_str(), v.target.c_str(), v.holds ? "holds" : "FAILS",
                v.detail.c_str());
    failed += v.holds ? 0 : 1;
  }
  std::printf("%d of %zu targets hold\n", static_cast<int>(verdicts.size()) - failed, verdicts.size());
  return 0;
}
