// A terminal emulator stand-in on a pseudo-terminal, for tests of the real
// terminal backend: it has a size, records every byte written to it, and can
// honour the xterm request to resize the window (CSI 8 ; rows ; cols t) the
// way xterm does, by changing its size.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace console {

class PtyEmulator {
 public:
  PtyEmulator(int cols, int rows, bool honoursResize);
  ~PtyEmulator();
  PtyEmulator(const PtyEmulator&) = delete;
  PtyEmulator& operator=(const PtyEmulator&) = delete;

  // The program's side of the terminal.
  int fd() const { return slave_; }
  // Everything written to the terminal so far (waits briefly for it to arrive).
  std::string output();
  // How often `bytes` occurs in the output.
  int count(const std::string& bytes);
  // The resize requests in the output, in order, as "rows;cols".
  std::vector<std::string> resizeRequests();
  void resize(int cols, int rows);
  int cols() const { return cols_; }
  int rows() const { return rows_; }

 private:
  void read();
  int master_ = -1, slave_ = -1;
  bool honours_;
  std::atomic<int> cols_, rows_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

}  // namespace console
