#include "console/window_console.hpp"

#include <gtest/gtest.h>

#include "console/halt.hpp"
#include "console/testing/scripted_terminal.hpp"

namespace console {
namespace {

struct WindowTest : ::testing::Test {
  Screen screen;
  ScriptedTerminal term;
  WindowConsole con{term, screen, NumberBuild::Real48};
  int code(auto f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      return e.code;
    } catch (const Halt& h) {
      return h.code;
    }
    return -1;
  }
};

TEST_F(WindowTest, StartAttributeFromTheCellUnderTheCursor) {
  EXPECT_EQ(con.textAttr(), 0x07);
  Screen s;
  s.at(1, 1).attr = 0x9E;
  WindowConsole c(term, s, NumberBuild::Real48);
  EXPECT_EQ(c.textAttr(), 0x1E);
}

TEST_F(WindowTest, WindowRules) {
  con.window(4, 4, 25, 80);  // rows beyond the screen: ignored
  EXPECT_EQ(con.windowLeft(), 1);
  con.window(4, 4, 80, 25);
  EXPECT_EQ(screen.cursorCol(), 4);
  EXPECT_EQ(screen.cursorRow(), 4);
  con.gotoXY(1, 1);
  EXPECT_EQ(screen.cursorCol(), 4);
  con.gotoXY(78, 1);  // outside the window: ignored
  EXPECT_EQ(con.whereX(), 1);
  con.gotoXY(3, 2);
  EXPECT_EQ(con.whereX(), 3);
  EXPECT_EQ(con.whereY(), 2);
  con.window(10, 5, 9, 6);  // wrong order: ignored
  EXPECT_EQ(con.windowLeft(), 4);
}

TEST_F(WindowTest, WrapAndLineBreak) {
  con.write(std::string(80, 'a'));
  EXPECT_EQ(con.whereX(), 1);
  EXPECT_EQ(con.whereY(), 2);
  con.writeln();
  EXPECT_EQ(con.whereY(), 3);  // one empty row
  EXPECT_EQ(screen.row(2), "");
}

TEST_F(WindowTest, ScrollingStaysInsideTheWindow) {
  screen.at(1, 1).ch = '#';
  con.window(1, 2, 10, 3);
  con.textBackground(1);
  con.writeln("one");
  con.writeln("two");
  con.write("three");
  EXPECT_EQ(screen.row(1), "#");
  EXPECT_EQ(screen.row(2), "two");
  EXPECT_EQ(screen.row(3), "three");
  EXPECT_EQ(screen.at(10, 3).attr, 0x17);
  EXPECT_EQ(screen.at(11, 3).attr, 0x07);
}

TEST_F(WindowTest, ControlCharacters) {
  con.write(
      "ab\x07"
      "c\x08"
      "d\r"
      "e\n"
      "f");
  EXPECT_EQ(screen.row(1), "ebd");
  EXPECT_EQ(screen.row(2), " f");
  EXPECT_EQ(term.bells, 1);
  con.write("\x18\x19");
  EXPECT_EQ(screen.at(3, 2).ch, 0x18);
}

TEST_F(WindowTest, ColoursAndClearing) {
  con.textColor(14);
  con.textBackground(1);
  EXPECT_EQ(con.textAttr(), 0x1E);
  con.textColor(28);
  EXPECT_EQ(con.textAttr(), 0x9C);
  con.textBackground(9);
  EXPECT_EQ(con.textAttr(), 0x9C);
  con.write("xyz");
  con.gotoXY(2, 1);
  con.clrEol();
  EXPECT_EQ(screen.row(1), "x");
  EXPECT_EQ(screen.at(80, 1).attr, 0x9C);
  con.clrScr();
  EXPECT_EQ(con.whereX(), 1);
  EXPECT_EQ(screen.at(40, 25).attr, 0x9C);
}

TEST_F(WindowTest, ReadKeyExtendedAndBreak) {
  term.keys("a\x1b[A\x1b");
  EXPECT_EQ(con.readKey(), 'a');
  EXPECT_EQ(con.readKey(), 0);
  EXPECT_EQ(con.readKey(), 72);
  EXPECT_EQ(con.readKey(), 27);
  term.keys("x\x1b[Bq");
  EXPECT_EQ(con.readWholeKey(), (Key{false, 'x'}));
  EXPECT_EQ(con.readWholeKey(), (Key{true, scan::Down}));
  EXPECT_EQ(con.readWholeKey(), (Key{false, 'q'}));
  term.keys("\x03");
  EXPECT_EQ(code([&] { con.readKey(); }), 255);
  EXPECT_EQ(screen.row(1), "^C");
  EXPECT_EQ(con.whereY(), 2);
}

TEST_F(WindowTest, SoundAndDelay) {
  con.sound(18);
  con.delay(100);
  con.noSound();
  EXPECT_TRUE(term.tones.empty());
  con.sound(500);
  con.delay(25);
  con.noSound();
  EXPECT_EQ(term.tones, (std::vector<Tone>{{500, 25}}));
}

TEST_F(WindowTest, WritesWithWidths) {
  con.write("ab", 5);
  con.writeInt(-12, 4);
  con.writeInt(12345, 2);
  con.writeChar('c', 3);
  con.writeReal(15.777L, 6, 1);
  con.writeReal(1234.5L);
  EXPECT_EQ(screen.row(1), "   ab -1212345  c  15.8 1.2345000000E+03");
}

TEST_F(WindowTest, ReadNumberIsWordWise) {
  term.keys("\r  \r12 more text\r");
  EXPECT_EQ(con.readNumber(), 12);
  con.skipLine();
  EXPECT_EQ(con.whereY(), 4);  // each Enter moved the echo down one row
  EXPECT_EQ(screen.row(3), "12 more text");
  term.keys("7 8\r");
  EXPECT_EQ(con.readNumber(), 7);
  EXPECT_EQ(con.readNumber(), 8);
  con.skipLine();
  term.keys("letters\r");
  EXPECT_EQ(code([&] { con.readNumber(); }), 106);
}

TEST_F(WindowTest, LineEditorKeys) {
  term.keys(
      "abc\x08"
      "d\r");
  EXPECT_EQ(con.readLine(), "abd");
  term.keys(
      "xy\x1b"
      "\x04\x04\r");  // Esc clears; Ctrl-D brings back the previous line's characters
  EXPECT_EQ(con.readLine(), "ab");
  term.keys("a\x06\r");  // Ctrl-F: all the rest of the previous line
  EXPECT_EQ(con.readLine(), "ab");
  term.keys("q\x13\x01z\x1a\x1b[D\r");  // Ctrl-S rubs out, Ctrl-A clears, Ctrl-Z and arrows are ignored
  EXPECT_EQ(con.readLine(), "z");
  term.keys(std::string(130, '9') + "\r");
  EXPECT_EQ(con.readLine().size(), 126u);
  term.keys("hello\r");
  EXPECT_EQ(con.readLine(3), "hel");
}

TEST_F(WindowTest, CtrlSpaceInTheLineEditorLeavesTheNextKeysAlone) {
  // Ctrl-Space sends NUL; neither the arrow nor the Enter after it may turn
  // into a typed character or vanish.
  term.keys(std::string("1\0\x1b[A2\0\r", 8));
  EXPECT_EQ(con.readLine(), "12");
}

}  // namespace
}  // namespace console
