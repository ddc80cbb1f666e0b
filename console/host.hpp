// What hosts a program beyond its console: the terminal it runs on, a file
// for a saved screen, a printout, and another program started from the menu.
// This process is the host unless one was installed before the program
// started (the web page's, from web/).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/app.hpp"
#include "console/language.hpp"
#include "console/screen.hpp"

namespace console {

enum class PrintOutcome { Printed, NoPrinter, PausedQueue };

// A program of the suite by name with its arguments (argv[1] on); its exit
// code, -1 when it cannot be started.
using ProgramStarter = std::function<int(const std::string& program, const std::vector<std::string>& args)>;

class Host {
 public:
  virtual ~Host() = default;
  // Runs the program on the host's terminal and reports its end; returns
  // its exit code.
  virtual int run(const ProgramBody& body) = 0;
  // Saves the screen's text (Ctrl-P), and `below` after its rows (the design
  // it shows, or nothing); returns the line that says where, or why it was
  // not saved, for row 25.
  virtual std::string saveScreen(const Screen& screen, std::string_view program, Language language,
                                 std::string_view below) = 0;
  // One printout of UTF-8 text under that title.
  virtual PrintOutcome print(const std::string& title, const std::string& text) = 0;
  // Starts another program in the same terminal; its exit code, -1 when it
  // cannot be started.
  virtual int start(const std::string& program, const std::vector<std::string>& args) = 0;
};

// This process as the host: the real terminal when standard input and output
// are terminals, else the pipe; screens saved to files in the working folder
// (or $RFCALC_SAVE_DIR); printouts through the print helper; programs started
// by the starter given to setProgramStarter (none: -1).
class ProcessHost : public Host {
 public:
  int run(const ProgramBody& body) override;
  std::string saveScreen(const Screen& screen, std::string_view program, Language language,
                         std::string_view below) override;
  PrintOutcome print(const std::string& title, const std::string& text) override;
  int start(const std::string& program, const std::vector<std::string>& args) override;

  void setStarter(ProgramStarter starter) { starter_ = std::move(starter); }

 private:
  ProgramStarter starter_;
};

// The host of this program: the installed one, else processHost().
Host& host();
ProcessHost& processHost();
// Makes `h` the host; it must outlive every program run.
void installHost(Host& h);

}  // namespace console
