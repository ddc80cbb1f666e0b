#include "launcher/command_line.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "cli/cli.hpp"
#include "console/design_note.hpp"

namespace launcher {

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

}  // namespace

namespace {

// The command line of the design and what it prints: the inputs and every
// result with all its digits.
std::string fullDescription(const console::DesignNote& note) {
  const std::string line = console::commandLineOf(note);
  std::vector<std::string> args;
  std::istringstream words(line);
  for (std::string w; words >> w;) args.push_back(w);
  args.erase(args.begin());  // "rfcalc"
  std::istringstream in;
  std::ostringstream out, err;
  cli::runCommandLine(args, in, out, err,
                      note.program == "qelvo" ? console::Language::Serbian : console::Language::English);
  return line + "\n" + out.str();
}

}  // namespace

void describeDesignsInFull() { console::installDesignDescriber(fullDescription); }

std::optional<int> commandLine(const std::vector<std::string>& args, console::Language screen) {
  holdClosedDescriptors();
  DescriptorBuffer inBuffer(STDIN_FILENO), outBuffer(STDOUT_FILENO), errBuffer(STDERR_FILENO);
  std::istream in(&inBuffer);
  std::ostream out(&outBuffer), err(&errBuffer);
  err.setf(std::ios::unitbuf);
  return cli::runCommandLine(args, in, out, err, screen);
}

}  // namespace launcher
