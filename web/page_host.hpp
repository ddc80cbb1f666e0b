// The host of a program in the web page (console/host.hpp): the page's
// terminal emulator, its keys, printouts and saved screens as downloads, and
// the page starting programs. Without a page (under Node) a module is hosted
// as a process is: the pipe, the no-printer message, programs started in the
// same module; either way whoever runs the module hears how it ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/host.hpp"

namespace web {

// Whether a page hosts this module.
bool inPage();

class PageHost : public console::Host {
 public:
  int run(const console::ProgramBody& body) override;
  std::string saveScreen(const console::Screen& screen, std::string_view program, console::Language language,
                         std::string_view below) override;
  console::PrintOutcome print(const std::string& title, const std::string& text) override;
  int start(const std::string& program, const std::vector<std::string>& args) override;

 private:
  int depth_ = 0;  // programs running: a program the menu started in this module is not the module's end
};

}  // namespace web
