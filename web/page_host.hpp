// A program hosted by the web page: the page's terminal emulator, its keys,
// Web Audio tones, printouts as downloads, and the page starting programs.
#pragma once

#include <string>
#include <vector>

#include "console/app.hpp"

namespace web {

// Whether a page hosts this program (else it runs on standard input and
// output, as under Node).
bool inPage();

// Runs the program on the page's terminal; returns its exit code, which the
// page also hears about.
int runInPage(const console::ProgramBody& body);

// The page runs another program with these arguments in the same terminal
// and gives back its exit code once it ends (-1 when it cannot run).
int startInPage(const std::string& program, const std::vector<std::string>& args = {});

// The printout offered as a text download and to the browser's print dialog.
bool printInPage(const std::string& title, const std::string& text);

// A saved screen offered as a text download under that file name.
bool saveInPage(const std::string& fileName, const std::string& text);

// Tells whoever runs this module that the program ended (page or Node),
// with the run-time error's line if there was one.
void reportExit(int code, const std::string& message);

}  // namespace web
