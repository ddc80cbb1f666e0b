#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "cli/cli.hpp"
#include "programs/all.hpp"
#endif
#include "console/app.hpp"
#include "launcher/launcher.hpp"
#include "programs/options.hpp"
#include "programs/registry.hpp"

#ifndef __EMSCRIPTEN__
namespace {

// The command line's standard input, output and error, buffered straight on
// the descriptors. <iostream> is left out: its streams would be set up before
// main at every start of every calculator too, about 170 kB of resident
// memory each.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~DescriptorBuffer() override { sync(); }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  int sync() override {
    for (const char* p = pbase(); p < pptr();) {
      const ssize_t n = write(fd_, p, static_cast<size_t>(pptr() - p));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        setp(buffer_, buffer_ + sizeof buffer_);
        return -1;
      }
      p += n;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }
  int_type underflow() override {
    ssize_t n;
    while ((n = read(fd_, buffer_, sizeof buffer_)) < 0 && errno == EINTR) {
    }
    if (n <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  int fd_;
  char buffer_[1 << 16];
};

// A standard descriptor that was closed gets /dev/null read-only in its
// place: writes to it fail (and are reported) instead of landing in the
// first file the command opens, which would take its number.
void holdClosedDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

int commandLine(const std::vector<std::string>& args, console::Language screen) {
  holdClosedDescriptors();
  DescriptorBuffer inBuffer(STDIN_FILENO), outBuffer(STDOUT_FILENO), errBuffer(STDERR_FILENO);
  std::istream in(&inBuffer);
  std::ostream out(&outBuffer), err(&errBuffer);
  err.setf(std::ios::unitbuf);
  return cli::runCommandLine(args, in, out, err, screen);
}

}  // namespace
#endif

// Arguments that only choose the language: --lang L or --lang=L, repeated
// (a --lang without its language too: the refusal names it).
bool languageOnly(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--lang") {
      ++i;
    } else if (!a.starts_with("--lang=")) {
      return false;
    }
  }
  return true;
}

// One executable is the whole suite. Started by a program's name (the links
// beside it): that calculator. rfcalc alone (or with --lang): the menu.
// rfcalc NAME (or NAME --lang L): that calculator, full screen. With anything
// more: the command line.
int main(int argc, char** argv) {
#ifndef __EMSCRIPTEN__
  if (const programs::Registered* r = programs::startedAs(argc > 0 ? argv[0] : ""))
    return programs::runMain(r->program, r->run, argc, argv);
#endif
  if (argc >= 2 && programs::find(argv[1]) && languageOnly(argc - 1, argv + 1)) {
    // The calculator reads its language, and refuses a wrong one, itself.
    const std::string name = argv[1];
    launcher::execBeside(name, std::vector<std::string>(argv + 2, argv + argc));
    std::fprintf(stderr, "rfcalc: %s cannot be started\n", name.c_str());
    return 127;
  }
  // The language the translated programs start in; L in the menu changes it.
  const programs::Options options = programs::parseOptions(argc, argv, std::getenv("RFCALC_LANG"));
#ifndef __EMSCRIPTEN__
  if (argc > 1 && !languageOnly(argc, argv)) {
    const console::Language screen =
        programs::parseOptions(1, argv, std::getenv("RFCALC_LANG")).language;
    return commandLine(std::vector<std::string>(argv + 1, argv + argc), screen);
  }
#endif
  if (int code = programs::commandLineExit("rfcalc", options); code >= 0) return code;
  return console::runProgram([&](console::Terminal& t, console::Screen& s) {
    console::WindowConsole con(t, s, numeric::NumberBuild::Real48);
    con.identify("rfcalc", console::Language::English);
    launcher::run(con, launcher::startBeside, options.language);
  });
}
