#include "console/key_waits.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "console/halt.hpp"
#include "console/testing/scripted_terminal.hpp"
#include "console/text_console.hpp"
#include "console/window_console.hpp"

namespace console {
namespace {

namespace fs = std::filesystem;

const std::string kUp = "\x1b[A", kDown = "\x1b[B", kPgUp = "\x1b[5~", kPgDn = "\x1b[6~";

// A text console that has printed "line 1" to "line 40": lines 1 to 16 have
// left the top, rows 1-24 hold lines 17 to 40.
struct LookBack : ::testing::Test {
  Screen screen;
  ScriptedTerminal term;
  CapturePrinter printer;
  TextConsole con{term, screen, printer};
  std::vector<Screen> shown;

  void SetUp() override {
    term.onRead = [this](const Screen& s) {
      Screen copy;
      for (int r = 1; r <= Screen::kRows; ++r)
        for (int c = 1; c <= Screen::kCols; ++c) copy.at(c, r) = s.at(c, r);
      shown.push_back(copy);
    };
    for (int i = 1; i <= 40; ++i) con.line("line " + std::to_string(i));
  }
};

TEST_F(LookBack, ScrollsOverTheLinesThatLeftTheTopThenTheKeyGoesOn) {
  ASSERT_EQ(screen.scrolledOff().size(), 16u);
  const std::string live = screen.dump();
  term.keys(kUp + kPgUp + kDown + kPgDn + kUp + "x");
  EXPECT_EQ(con.waitKey(), "x");
  ASSERT_EQ(shown.size(), 6u);
  struct Expect {
    const char* top;
    const char* row24;
  };
  const Expect views[] = {{"line 17", "line 40"},  // live
                          {"line 16", "line 39"},  // Up: one line back
                          {"line 1", "line 24"},   // PgUp: as far as there is
                          {"line 2", "line 25"},   // Down
                          {"line 17", "line 40"},  // PgDn: past the live screen is the live screen
                          {"line 16", "line 39"}};
  for (size_t i = 0; i < std::size(views); ++i) {
    EXPECT_EQ(shown[i].row(1), views[i].top) << "view " << i;
    EXPECT_EQ(shown[i].row(24), views[i].row24) << "view " << i;
    bool looking = shown[i].row(1) != "line 17";
    EXPECT_EQ(shown[i].row(25).find(" Looking back: PgUp PgDn Up Down scroll"), looking ? 0u : std::string::npos)
        << "view " << i;
  }
  EXPECT_EQ(screen.dump(), live);  // the program's screen never changed
}

TEST_F(LookBack, OnlyAtWaitsForAnyKeyAndOnlyAfterAScroll) {
  con.identify("qelvo", Language::Serbian);
  term.keys(kPgDn + kUp + "q");
  EXPECT_EQ(con.waitKey(), std::string("\0Q", 2));  // nothing below the live screen: the key as today
  EXPECT_EQ(con.waitKey(), "q");
  EXPECT_EQ(shown[2].row(25), " Pregled unazad: PgUp PgDn strelice gore/dole; drugi taster - povratak");

  con.cls();  // a new page has nothing to look back on
  term.keys(kUp);
  EXPECT_EQ(con.waitKey(), std::string("\0H", 2));

  // A window console's own key reads (menus, fields) keep Up; its any-key wait looks back.
  Screen ws;
  ScriptedTerminal wt;
  WindowConsole win(wt, ws, numeric::NumberBuild::Real48);
  for (int i = 1; i <= 30; ++i) win.writeln("row " + std::to_string(i));
  wt.keys(kUp + kUp + "z" + kUp + "\x03");
  EXPECT_EQ(win.readWholeKey(), (Key{true, scan::Up}));
  EXPECT_EQ(win.readAnyKey(), (Key{false, 'z'}));
  EXPECT_EQ(wt.keysRead, 3);
  EXPECT_THROW(win.readAnyKey(), Halt);  // Ctrl-C after looking back still breaks
  EXPECT_EQ(ws.row(ws.cursorRow() - 1), "^C");
}

TEST(ScreenKeeping, KeepsFullWidthRowsLeavingTheTopUpToALimitAndForgetsThemWhenCleared) {
  Screen s;
  s.at(1, 1).ch = 'a';
  s.scrollUp(1, 3, 80, 25, 7);  // a window below the top: nothing leaves the screen
  s.scrollUp(1, 1, 40, 25, 7);  // half a row: not a line of the screen
  EXPECT_TRUE(s.scrolledOff().empty());
  for (size_t i = 0; i < Screen::kKeptLines + 5; ++i) s.scrollUp(1, 1, 80, 25, 7);
  EXPECT_EQ(s.scrolledOff().size(), Screen::kKeptLines);
  s.fill(1, 1, 80, 24, Cell{});
  EXPECT_EQ(s.scrolledOff().size(), Screen::kKeptLines);
  s.fill(1, 1, 80, 25, Cell{});
  EXPECT_TRUE(s.scrolledOff().empty());
}

struct SaveScreen : LookBack {
  fs::path dir;
  void SetUp() override {
    LookBack::SetUp();
    std::string t = (fs::temp_directory_path() / "rfcalc-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
    setenv("RFCALC_SAVE_DIR", t.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("RFCALC_SAVE_DIR");
    fs::remove_all(dir);
  }
  std::vector<fs::path> files() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(SaveScreen, CtrlPWritesTheScreenAndNamesTheFileUntilTheNextKey) {
  con.identify("tormelix", Language::English);
  screen.at(1, 1).ch = 0xEA;  // Ω: the file is UTF-8
  const std::string live = screen.dump();
  term.keys("\x10y");
  EXPECT_EQ(con.waitKey(), "y");  // the key after the message does what it does
  auto saved = files();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(read(saved[0]), live);
  const std::string name = saved[0].filename().string();
  EXPECT_TRUE(name.starts_with("rfcalc-tormelix-") && name.ends_with(".txt")) << name;
  EXPECT_EQ(name.size(), std::string("rfcalc-tormelix-20261231-101500.txt").size()) << name;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].row(25), "Screen saved to " + saved[0].string());
  EXPECT_EQ(shown[1].row(1), shown[0].row(1));
  EXPECT_EQ(screen.dump(), live);  // row 25 is the program's again

  // The same second again: a new name, the earlier save kept.
  const std::time_t when = 1798711200;
  std::string first = saveScreen(screen, "pinet", dir.string(), when, Language::English);
  std::string second = saveScreen(screen, "pinet", dir.string(), when, Language::Serbian);
  ASSERT_TRUE(first.ends_with(".txt")) << first;
  EXPECT_EQ(second,
            "Ekran snimljen: " + first.substr(std::string("Screen saved to ").size(), first.size() - 20) + "-2.txt");
  EXPECT_EQ(files().size(), 3u);
}

// Below the screen's rows, the design on it as the command line that
// recomputes it; with no design noted, the rows alone.
TEST_F(SaveScreen, TheDesignOnTheScreenFollowsItsRows) {
  con.identify("pinet", Language::English);
  const std::string live = screen.dump();
  con.noteDesign({"pinet", "", {{"rs", 2000}, {"rl", 50}, {"q", 12}, {"freq", 7.0000000000001}}});
  term.keys("\x10y");
  con.waitKey();
  con.noteDesign({"tormelix", "wire", {{"diameter", 0.1f, true}, console::NotedEntry::choice("shape", "round")}});
  term.keys("\x10y");
  con.waitKey();
  con.noteDesign({});
  term.keys("\x10y");
  con.waitKey();
  std::vector<std::string> texts;
  for (const fs::path& f : files()) texts.push_back(read(f));
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> expected{live, live + "rfcalc pinet --rs 2000 --rl 50 --q 12 --freq 7\n",
                                    live + "rfcalc tormelix wire --diameter 0.100000001 --shape round\n"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
}

// A save folder named in UTF-8 is shown on row 25 in the screen's CP437, or
// with stand-ins where CP437 has no such character, never as its bytes.
TEST_F(SaveScreen, AUtf8FolderIsShownInTheScreensCharacterSet) {
  const fs::path folder = dir / "ü€Š";
  fs::create_directory(folder);
  setenv("RFCALC_SAVE_DIR", folder.c_str(), 1);
  con.identify("pinet", Language::English);
  term.keys("\x10y");
  EXPECT_EQ(con.waitKey(), "y");
  auto saved = std::vector<fs::path>(fs::directory_iterator(folder), fs::directory_iterator());
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(shown.size(), 2u);
  const std::string name = saved[0].filename().string();
  // ü is CP437's own (0x81), € and Š are stand-ins.
  const std::string full = "Screen saved to " + dir.string() + "/\x81?S/" + name;
  EXPECT_EQ(shown[1].row(25), full.size() <= 80 ? full : "Screen saved to " + name);
  for (int c = 1; c <= Screen::kCols; ++c) EXPECT_LT(shown[1].at(c, 25).ch, 0xC0) << c;  // no UTF-8 lead byte shown
}

TEST_F(SaveScreen, WhileLookingBackSavesTheViewAndWhileTypingTakesNoCharacter) {
  term.keys(kPgUp + "\x10" + "x");
  con.waitKey();
  auto saved = files();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(read(saved[0]).starts_with("line 1\nline 2\n"));
  EXPECT_NE(read(saved[0]).find("line 25\n"), std::string::npos);  // the row under the hint is saved too

  term.keys(
      "1\x10"
      "2\r");
  EXPECT_EQ(con.inputNumber("? "), 12.0f);
  EXPECT_EQ(files().size(), 2u);
}

TEST_F(SaveScreen, AFailedWriteSaysWhyAndLosesNothing) {
  struct Case {
    Language language;
    const char* expected;
  };
  const Case cases[] = {{Language::English, "Screen not saved: No such file or directory"},
                        {Language::Serbian, "Ekran nije snimljen: nema tog direktorijuma"}};
  setenv("RFCALC_SAVE_DIR", (dir / "missing").c_str(), 1);
  const std::string live = screen.dump();
  for (const Case& c : cases) {
    shown.clear();
    con.identify("qelvo", c.language);
    term.keys("\x10 ");
    EXPECT_EQ(con.waitKey(), " ");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].row(25), c.expected);
    EXPECT_EQ(screen.dump(), live);
  }
  // A directory that cannot be written.
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  if (access((dir / "locked").c_str(), W_OK) != 0) {  // not for a user who writes anywhere
    EXPECT_EQ(saveScreen(screen, "pinet", (dir / "locked").string(), 0, Language::English),
              "Screen not saved: Permission denied");
  }
}

}  // namespace
}  // namespace console
