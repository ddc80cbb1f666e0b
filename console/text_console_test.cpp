#include "console/text_console.hpp"

#include <gtest/gtest.h>

#include "console/halt.hpp"
#include "console/testing/scripted_terminal.hpp"

namespace console {
namespace {

struct TextConsoleTest : ::testing::Test {
  Screen screen;
  ScriptedTerminal term;
  CapturePrinter printer;
  TextConsole con{term, screen, printer};
};

TEST_F(TextConsoleTest, TabToColumnAndNumbers) {
  con.text("Frekvencija   ( MHz )");
  con.tab(40);
  con.number(144);
  EXPECT_EQ(screen.text(41, 1, 3), "144");
  EXPECT_EQ(screen.at(40, 1).ch, ' ');
  EXPECT_EQ(con.column(), 45);  // the number's trailing blank
  con.tab(10);                  // left of the cursor: next row
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.column(), 10);
  con.tab(10);
  EXPECT_EQ(con.column(), 10);
}

TEST_F(TextConsoleTest, PrintZones) {
  con.text("ab");
  con.zone();
  EXPECT_EQ(con.column(), 15);
  con.zone();
  EXPECT_EQ(con.column(), 29);
  con.locate(1, 71);
  con.zone();
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.column(), 1);
}

TEST_F(TextConsoleTest, LineWrapsPastColumn80AndScrollsAtTheBottom) {
  con.text(std::string(80, 'x'));
  EXPECT_EQ(con.row(), 1);
  con.newline();
  EXPECT_EQ(con.row(), 2);  // a full line and its end make one row, not two
  con.text(std::string(81, 'y'));
  EXPECT_EQ(screen.at(1, 3).ch, 'y');
  EXPECT_EQ(con.column(), 2);
  con.locate(25, 1);
  con.text("last");
  con.newline();
  EXPECT_EQ(screen.row(24), "last");
  EXPECT_EQ(screen.row(1), std::string(80, 'y'));
  EXPECT_EQ(con.row(), 25);
}

TEST_F(TextConsoleTest, ColoursAndBlink) {
  con.color(28);
  con.text("a");
  con.color(10);
  con.text("b");
  EXPECT_EQ(screen.at(1, 1).attr, 0x8C);
  EXPECT_EQ(screen.at(2, 1).attr, 0x0A);
}

TEST_F(TextConsoleTest, NumericPromptRedoFromStart) {
  term.keys("abc\r1,2\r  12.5  \r");
  EXPECT_EQ(con.inputNumber("N "), 12.5f);
  EXPECT_EQ(screen.row(1), "N abc");
  EXPECT_EQ(screen.row(2), "Redo from start");
  EXPECT_EQ(screen.row(3), "N 1,2");
  EXPECT_EQ(screen.row(4), "Redo from start");
  EXPECT_EQ(screen.row(5), "N   12.5");
  EXPECT_EQ(con.row(), 6);
  term.keys("1E2\r\r");
  EXPECT_EQ(con.inputNumber("? "), 100.0f);
  EXPECT_EQ(con.inputNumber("? "), 0.0f);
}

TEST_F(TextConsoleTest, LineEditing) {
  term.keys(
      "12\x7f"
      "3\r"
      "99\x1b"
      "7\r");
  EXPECT_EQ(con.inputNumber(""), 13.0f);
  EXPECT_EQ(screen.row(1), "13");
  EXPECT_EQ(con.inputNumber(""), 7.0f);
  EXPECT_EQ(screen.row(2), "7");
}

TEST_F(TextConsoleTest, StringPrompt) {
  term.keys(
      "  Y  \r"
      "a,b\r"
      "\r");
  EXPECT_EQ(con.inputString("? "), "Y");
  EXPECT_EQ(con.inputString("? "), "");
  EXPECT_EQ(screen.row(3), "Redo from start");
}

TEST_F(TextConsoleTest, KeysAndUpperCaseLetters) {
  term.keys("a\x1b[A");
  EXPECT_EQ(con.waitKey(), "a");
  EXPECT_EQ(con.waitKey(), std::string("\0H", 2));
  EXPECT_EQ(con.inkey(), "");
  con.setUpperCaseLetters(true);
  term.keys("wW1{");
  EXPECT_EQ(con.waitKey(), "W");
  EXPECT_EQ(con.waitKey(), "W");
  EXPECT_EQ(con.waitKey(), "1");
  EXPECT_EQ(con.waitKey(), "{");
  term.keys("yes\r");
  EXPECT_EQ(con.inputString("? "), "YES");
  EXPECT_EQ(screen.row(1), "? YES");  // echoed as taken
}

TEST_F(TextConsoleTest, CtrlCEndsWith255) {
  term.keys("12\x03");
  try {
    con.inputNumber("X ");
    FAIL();
  } catch (const Halt& h) {
    EXPECT_EQ(h.code, 255);
  }
  EXPECT_EQ(screen.row(1), "X 12^C");
  term.keys("\x03");
  EXPECT_THROW(con.waitKey(), Halt);
}

TEST_F(TextConsoleTest, PrinterChannelCountsItsOwnLine) {
  con.text("screen text moves the screen cursor only");
  con.beginPrintout("test");
  con.printer().text("Frekvencija");
  con.printer().tab(40);
  con.printer().number(144);
  con.printer().newline();
  con.printer().zone();
  con.printer().text("x");
  con.printer().newline();
  EXPECT_TRUE(con.endPrintout());
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].title, "test");
  EXPECT_EQ(printer.jobs[0].bytes, "Frekvencija" + std::string(28, ' ') + " 144 \r\n" + std::string(14, ' ') + "x\r\n");
  printer.succeed = false;
  con.beginPrintout("again");
  EXPECT_FALSE(con.endPrintout());
}

}  // namespace
}  // namespace console
