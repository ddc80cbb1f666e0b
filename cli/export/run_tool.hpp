// Running an external program without a shell: found on PATH, given an
// argument vector, its files in a private temporary folder, a time limit.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rfexport {

// The full path of an executable named `name` on PATH, or empty.
std::string findOnPath(const std::string& name);

struct ToolRun {
  bool started = false;
  bool timedOut = false;
  int exitStatus = -1;       // when it exited normally
  std::string output;        // its standard output, or the file named by outputFile
  std::string errorOutput;   // its standard error
  std::string failure;       // why it did not start or run, for a message
};

// Runs `program` (a full path) with `args`, where the text "{dir}" in an
// argument is replaced by the temporary folder. `files` are written into that
// folder first (name, content). When outputFile is not empty, `output` is that
// file's content afterwards. The folder and everything in it are removed.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& files, const std::string& outputFile,
                double timeoutSeconds);

}  // namespace rfexport
