#include "console/testing/pty_emulator.hpp"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <stdexcept>

namespace console {

namespace {
const std::regex kRequest("\x1b\\[8;([0-9]+);([0-9]+)t");
}

PtyEmulator::PtyEmulator(int cols, int rows, bool honoursResize) : honours_(honoursResize), cols_(cols), rows_(rows) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave_ < 0) throw std::runtime_error("no pty slave");
  resize(cols, rows);
  reader_ = std::thread([this] { read(); });
}

PtyEmulator::~PtyEmulator() {
  stop_ = true;
  reader_.join();
  close(slave_);
  close(master_);
}

void PtyEmulator::resize(int cols, int rows) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols);
  ws.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &ws);
  cols_ = cols;
  rows_ = rows;
}

void PtyEmulator::read() {
  size_t looked = 0;  // output already searched for requests
  while (!stop_) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) continue;
    char buf[4096];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    output_.append(buf, static_cast<size_t>(n));
    if (!honours_) continue;
    std::smatch m;
    std::string rest = output_.substr(looked);
    if (std::regex_search(rest, m, kRequest)) {
      resize(std::stoi(m[2]), std::stoi(m[1]));
      looked += static_cast<size_t>(m.position(0) + m.length(0));
    }
  }
}

std::string PtyEmulator::output() {
  // What the program wrote reaches the reader within a few milliseconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::lock_guard<std::mutex> lock(mutex_);
  return output_;
}

int PtyEmulator::count(const std::string& bytes) {
  const std::string out = output();
  int n = 0;
  for (size_t at = out.find(bytes); at != std::string::npos; at = out.find(bytes, at + bytes.size())) ++n;
  return n;
}

std::vector<std::string> PtyEmulator::resizeRequests() {
  const std::string out = output();
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), kRequest); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str() + ";" + (*it)[2].str());
  return found;
}

}  // namespace console
