// Drives a real program inside a real terminal emulator (tmux, detached, its
// own server socket) for end-to-end tests: type keys, read the screen, learn
// the exit code and whether the terminal modes came back unchanged.
#pragma once

#include <string>

namespace console {

class TmuxSession {
 public:
  // Starts `program` (a path) in an 80x25 terminal. The program runs under a
  // small shell wrapper that records `stty -g` before and after it and its
  // exit status.
  explicit TmuxSession(const std::string& program, int cols = 80, int rows = 25);
  // An interactive shell with job control (bash) instead, its prompt "$ ";
  // commands are typed with command().
  struct Shell {};
  explicit TmuxSession(Shell);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types text literally (no key names).
  void type(const std::string& text);
  // Pastes text as a terminal does, in one go.
  void paste(const std::string& text);
  // Presses keys by tmux name: "Enter", "Escape", "Up", "C-c", "F1", "BTab" ...
  void press(const std::string& keyName);
  // Types text, then Enter.
  void enter(const std::string& text) {
    type(text);
    press("Enter");
  }
  // The visible screen as text, one line per row (trailing blanks dropped).
  std::string screen();
  // One row (1-based) of the screen.
  std::string row(int r);
  // The screen with its SGR sequences, as tmux re-creates them.
  std::string screenWithAttributes();
  // Waits until the screen contains text; false after timeoutMs.
  bool waitFor(const std::string& text, int timeoutMs = 5000);
  // Waits for the program to end; its exit code, or -1 after timeoutMs.
  int waitExit(int timeoutMs = 5000);
  // Whether `stty -g` after the program equals the one before it.
  bool terminalRestored();
  // Sends a signal to the program.
  void signal(int sig);
  void resize(int cols, int rows);
  // Types a shell command and Enter (Shell sessions).
  void command(const std::string& line);
  // Sends a signal to the shell's child of that name (Shell sessions).
  void signalChild(const std::string& name, int sig);
  // The session's own scratch folder.
  const std::string& dir() const { return dir_; }
  // Whether bash is installed, for Shell sessions.
  static bool shellAvailable();

  static bool available();

 private:
  std::string tmux(const std::string& args);
  std::string program_;
  std::string dir_;
  std::string socket_;
};

}  // namespace console
