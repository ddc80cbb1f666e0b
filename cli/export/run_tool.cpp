#include "cli/export/run_tool.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace rfexport {

namespace {

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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
                double timeoutSeconds) {
  ToolRun run;
  TempDir dir;
  if (dir.path().empty()) {
    run.failure = std::string("cannot make a temporary folder: ") + std::strerror(errno);
    return run;
  }
  for (const auto& [name, content] : files) {
    std::ofstream out(dir.path() + "/" + name, std::ios::binary);
    out << content;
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

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
  // The child stays in the caller's process group, so that a Ctrl-C at the
  // terminal stops it too.
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, cargv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    run.failure = "cannot start " + program + ": " + std::strerror(rc);
    return run;
  }
  run.started = true;

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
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
      break;
    }
    std::this_thread::sleep_for(pause);
    if (pause < std::chrono::milliseconds(10)) pause *= 2;
  }
  if (!run.timedOut && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (!run.timedOut && WIFSIGNALED(status))
    run.failure = program + " was stopped by signal " + std::to_string(WTERMSIG(status));
  run.output = readWhole(outputFile.empty() ? stdoutPath : dir.path() + "/" + outputFile);
  run.errorOutput = readWhole(stderrPath);
  return run;
}

}  // namespace rfexport
