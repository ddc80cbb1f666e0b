#include "cli/export/run_tool.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace rfexport {

namespace {

// A file's content, unless it holds more than `limit` bytes.
bool readBounded(const std::string& path, long long limit, std::string& text) {
  text.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;  // never written: nothing said
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (static_cast<long long>(text.size()) > limit) {
      text.clear();
      return false;
    }
  }
  return true;
}

std::string substitute(std::string arg, const std::string& dir) {
  const std::string mark = "{dir}";
  for (size_t at = arg.find(mark); at != std::string::npos; at = arg.find(mark, at + dir.size()))
    arg.replace(at, mark.size(), dir);
  return arg;
}

// A private folder of its own (mode 0700), removed with everything in it.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/rfcalc-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return;
    // Absolute, since the child runs inside it and its arguments name it.
    std::error_code failed;
    path_ = std::filesystem::absolute(buffer.data(), failed).string();
    if (failed) {
      rmdir(buffer.data());
      path_.clear();
    }
  }
  ~TempDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

std::string findOnPath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    std::string candidate = dir + "/" + name;
    struct stat st {};
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
    start = end + 1;
  }
  return {};
}

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& files, const std::string& outputFile,
                double timeoutSeconds, long long outputLimit) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  ToolRun run;
  TempDir dir;
  if (dir.path().empty()) {
    run.failure = std::string("cannot make a temporary folder: ") + std::strerror(errno);
    return run;
  }
  for (const auto& [name, content] : files) {
    std::ofstream out(dir.path() + "/" + name, std::ios::binary);
    out << content;
    // A full disk shows only when the buffer goes out.
    out.close();
    if (!out) {
      run.failure = "cannot write " + name + " in " + dir.path();
      return run;
    }
  }
  const std::string stdoutPath = dir.path() + "/stdout";
  const std::string stderrPath = dir.path() + "/stderr";

  std::vector<std::string> argv{program};
  for (const auto& a : args) argv.push_back(substitute(a, dir.path()));
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  // The child reports a failed exec through a pipe closed on a good one.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    run.failure = std::string("cannot start ") + program + ": " + std::strerror(errno);
    return run;
  }
  const rlim_t fileLimit = static_cast<rlim_t>(outputLimit) + 1;
  // The child stays in the caller's process group, so that a Ctrl-C at the
  // terminal stops it too. Between fork and exec only async-signal-safe calls.
  const pid_t pid = fork();
  if (pid == 0) {
    auto fail = [&] {
      const int e = errno;
      (void)!write(report[1], &e, sizeof e);
      _exit(127);
    };
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) fail();
    if (chdir(dir.path().c_str()) != 0) fail();
    // Writing beyond the limit ends the child with SIGXFSZ, whatever it writes.
    const struct rlimit limit = {fileLimit, fileLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) fail();
    signal(SIGXFSZ, SIG_DFL);
    execve(program.c_str(), cargv.data(), environ);
    fail();
  }
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    run.failure = std::string("cannot start ") + program + ": " + std::strerror(errno);
    return run;
  }
  int startError = 0;
  ssize_t got;
  while ((got = read(report[0], &startError, sizeof startError)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (got == static_cast<ssize_t>(sizeof startError)) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    run.failure = "cannot start " + program + ": " + std::strerror(startError);
    return run;
  }
  run.started = true;

  auto pause = std::chrono::microseconds(200);
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      run.failure = std::string("lost the child: ") + std::strerror(errno);
      return run;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      run.timedOut = true;
      return run;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(10)) pause *= 2;
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
    run.failure = program + " was stopped by signal " + std::to_string(run.signal);
  }
  const bool outputRead =
      readBounded(outputFile.empty() ? stdoutPath : dir.path() + "/" + outputFile, outputLimit, run.output);
  const bool errorRead = readBounded(stderrPath, outputLimit, run.errorOutput);
  if (run.signal == SIGXFSZ || !outputRead || !errorRead) {
    run.outputTooLarge = true;
    run.output.clear();
    run.errorOutput.clear();
    run.failure = program + " wrote more than " +
                  (outputLimit % (1 << 20) == 0 ? std::to_string(outputLimit >> 20) + " MB"
                                                : std::to_string(outputLimit) + " bytes");
  }
  if (std::chrono::steady_clock::now() >= deadline) run.timedOut = true;
  return run;
}

}  // namespace rfexport
