// Runs a real program on a pseudo-terminal of the test's own, for tests that
// look at the raw bytes a program writes or that must control exactly when
// the terminal is read (a terminal nobody reads).
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

namespace console {

class PtySession {
 public:
  // Starts `program` (a path) on a new 80x25 pseudo-terminal as its
  // controlling terminal; env entries are set (an empty value unsets).
  PtySession(const std::string& program, const std::map<std::string, std::string>& env = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  void type(const std::string& bytes);
  // Reads what the program wrote until `text` appears in all output so far,
  // or timeoutMs pass; true when it appeared.
  bool waitFor(const std::string& text, int timeoutMs = 5000);
  // Everything read from the program so far.
  const std::string& output() const { return out_; }
  void resize(int cols, int rows);
  void signal(int sig);
  // The exit code (128 + signal when killed), or -1 when it has not ended
  // after timeoutMs. Output is read meanwhile unless `read` is false.
  int waitExit(int timeoutMs = 5000, bool read = true);
  pid_t pid() const { return pid_; }

 private:
  void readAvailable(int timeoutMs);
  int master_ = -1;
  pid_t pid_ = -1;
  int code_ = -1;
  std::string out_;
};

}  // namespace console
