// A program's dialogue on a scripted terminal, in the console and number
// build of its registry line: what every dialogue test runs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer.hpp"
#include "console/screen.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "console/text_console.hpp"
#include "console/window_console.hpp"
#include "programs/registry.hpp"
#include "programs/run.hpp"

namespace programs::testing {

template <class Console>
class Dialogue {
 public:
  using Entry = void (*)(Console&);
  using TranslatedEntry = void (*)(Console&, console::Language);

  Dialogue(std::string_view program, Entry run) : con(make(program)), run_(run) {}
  // A translated dialogue, in the language given.
  Dialogue(std::string_view program, TranslatedEntry run, console::Language language = console::Language::Serbian)
      : con(make(program, language)), run_([run, language](Console& c) { run(c, language); }) {}
  Dialogue(const Dialogue&) = delete;
  Dialogue& operator=(const Dialogue&) = delete;

  // Runs the dialogue on the keys (after any queued before) until they run
  // out; the dialogue must still be asking then.
  void runOut(std::string_view keys = "") {
    term.keys(keys);
    EXPECT_THROW(run_(con), console::ScriptExhausted);
  }

  // How often the dialogues' refusal tone (500 Hz for 25 ms) sounded.
  int refusals() const {
    return static_cast<int>(std::count(term.tones.begin(), term.tones.end(), console::Tone{500, 25}));
  }

  // Rows from..to as UTF-8, trailing blanks dropped.
  std::vector<std::string> rows(int from, int to) const {
    std::vector<std::string> out;
    for (int r = from; r <= to; ++r) out.push_back(screen.rowUtf8(r));
    return out;
  }

  console::Screen screen;
  console::ScriptedTerminal term;
  console::CapturePrinter printer;
  Console con;

 private:
  Console make(std::string_view program, console::Language language = console::Language::Serbian) {
    return makeConsole<Console>(registered(program), term, screen, printer, language);
  }

  std::function<void(Console&)> run_;
};

// The same as a GoogleTest fixture.
template <class Console>
class DialogueTest : public ::testing::Test, public Dialogue<Console> {
 protected:
  using Dialogue<Console>::Dialogue;
};

}  // namespace programs::testing
