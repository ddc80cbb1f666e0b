#include "console/testing/tmux_session.hpp"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace console {

namespace {

std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

bool TmuxSession::available() { return system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::string& program, int cols, int rows) : program_(program) {
  char tmpl[] = "/tmp/rfcalc-e2e-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  socket_ = dir_ + "/tmux.sock";
  std::string script = dir_ + "/wrap.sh";
  {
    std::ofstream w(script);
    // The program runs in the foreground of the wrapper shell (a background
    // job would get /dev/null as its input); signals find it as the shell's child.
    w << "#!/bin/sh\n"
      << "echo $$ > " << quote(dir_ + "/shell") << "\n"
      << "stty -g > " << quote(dir_ + "/stty.before") << "\n"
      << quote(program) << "\n"
      << "code=$?\n"
      << "stty -g > " << quote(dir_ + "/stty.after") << "\n"
      << "echo $code > " << quote(dir_ + "/code") << "\n"
      << "sleep 60\n";
  }
  run("chmod +x " + quote(script));
  tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
       " -e TERM=xterm-256color -e LANG=C.UTF-8 -e LC_ALL= -e LC_CTYPE= " + quote(script));
  tmux("set-option -g status off");
  tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

TmuxSession::TmuxSession(Shell) {
  char tmpl[] = "/tmp/rfcalc-e2e-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
  dir_ = tmpl;
  socket_ = dir_ + "/tmux.sock";
  tmux(
      "-f /dev/null new-session -d -x 80 -y 25 -e TERM=xterm-256color -e LANG=C.UTF-8 -e LC_ALL= -e LC_CTYPE= "
      "\"env 'PS1=$ ' bash --norc --noprofile -i\"");
  tmux("set-option -g status off");
  tmux("resize-window -x 80 -y 25");
  std::ofstream(dir_ + "/shell") << tmux("display-message -p '#{pane_pid}'");
  waitFor("$");
}

bool TmuxSession::shellAvailable() { return system("command -v bash >/dev/null 2>&1") == 0; }

void TmuxSession::command(const std::string& line) {
  type(line);
  press("Enter");
}

TmuxSession::~TmuxSession() {
  tmux("kill-server");
  run("rm -rf " + quote(dir_));
}

std::string TmuxSession::tmux(const std::string& args) {
  return run("tmux -S " + quote(socket_) + " " + args + " 2>/dev/null");
}

void TmuxSession::type(const std::string& text) { tmux("send-keys -l " + quote(text)); }

void TmuxSession::paste(const std::string& text) {
  std::string file = dir_ + "/paste";
  std::ofstream(file, std::ios::binary) << text;
  tmux("load-buffer " + quote(file));
  tmux("paste-buffer");
}

void TmuxSession::press(const std::string& keyName) { tmux("send-keys " + keyName); }

std::string TmuxSession::screen() { return tmux("capture-pane -p"); }

std::string TmuxSession::row(int r) {
  std::istringstream in(screen());
  std::string line;
  for (int i = 1; std::getline(in, line); ++i)
    if (i == r) return line;
  return "";
}

std::string TmuxSession::screenWithAttributes() { return tmux("capture-pane -p -e"); }

bool TmuxSession::waitFor(const std::string& text, int timeoutMs) {
  for (int t = 0; t < timeoutMs; t += 20) {
    if (screen().find(text) != std::string::npos) return true;
    sleepMs(20);
  }
  return false;
}

int TmuxSession::waitExit(int timeoutMs) {
  for (int t = 0; t < timeoutMs; t += 20) {
    std::string code = readFile(dir_ + "/code");
    if (!code.empty()) return std::stoi(code);
    sleepMs(20);
  }
  return -1;
}

bool TmuxSession::terminalRestored() {
  std::string before = readFile(dir_ + "/stty.before");
  std::string after = readFile(dir_ + "/stty.after");
  return !before.empty() && before == after;
}

void TmuxSession::signal(int sig) {
  std::string shell = readFile(dir_ + "/shell");
  if (shell.empty()) return;
  run("pkill -" + std::to_string(sig) + " -P " + std::to_string(std::stoi(shell)) + " -x " +
      quote(program_.substr(program_.find_last_of('/') + 1).substr(0, 15)));
}

void TmuxSession::signalChild(const std::string& name, int sig) {
  std::string shell = readFile(dir_ + "/shell");
  if (shell.empty()) return;
  run("pkill -" + std::to_string(sig) + " -P " + std::to_string(std::stoi(shell)) + " -x " + quote(name.substr(0, 15)));
}

void TmuxSession::resize(int cols, int rows) {
  tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

}  // namespace console
