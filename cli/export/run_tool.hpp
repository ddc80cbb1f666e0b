// Running an external program without a shell: found on PATH, given an
// argument vector, its files in a private temporary folder, a time limit for
// the whole run and a bound on what it may write.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rfexport {

// The full path of an executable named `name` on PATH, or empty.
std::string findOnPath(const std::string& name);

// What a tool may write into each of its files (standard output, standard
// error, the output file); a run that writes more is stopped and refused.
inline constexpr long long kToolOutputLimit = 64LL << 20;

struct ToolRun {
  bool started = false;
  bool timedOut = false;
  bool outputTooLarge = false;  // it wrote more than the limit: output is empty
  int exitStatus = -1;          // when it exited normally
  int signal = 0;               // the signal that ended it, if one did
  std::string output;           // its standard output, or the file named by outputFile
  std::string errorOutput;      // its standard error
  std::string failure;          // why it did not start or run, for a message
};

// Runs `program` (a full path) with `args`, where the text "{dir}" in an
// argument is replaced by the temporary folder. `files` are written into that
// folder first (name, content). When outputFile is not empty, `output` is that
// file's content afterwards. The folder and everything in it are removed.
// The time limit holds from the writing of the files to the reading of the
// output; each file the tool writes is cut at outputLimit bytes (the kernel's
// file size limit), and a run that reaches it is refused.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& files, const std::string& outputFile,
                double timeoutSeconds, long long outputLimit = kToolOutputLimit);

}  // namespace rfexport
