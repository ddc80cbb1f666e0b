#include "launcher/start.hpp"

#include "programs/all.hpp"

namespace launcher {

int startInProcess(const std::string& program, const std::vector<std::string>& args) {
  const programs::Registered* r = programs::startedAs(program);
  if (r == nullptr || program.find('/') != std::string::npos) return -1;
  std::vector<const char*> argv{program.c_str()};
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return programs::runMain(r->program, r->run, static_cast<int>(argv.size()) - 1, argv.data());
}

}  // namespace launcher
