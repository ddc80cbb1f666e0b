// Colours that carry meaning, as a real terminal shows them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "console/testing/built_program.hpp"
#include "console/testing/tmux_session.hpp"

namespace {

using console::TmuxSession;

// The row (with its SGR sequences) that holds the text.
std::string rowWith(TmuxSession& t, const std::string& text) {
  std::istringstream in(t.screenWithAttributes());
  std::string line;
  while (std::getline(in, line))
    if (line.find(text) != std::string::npos) return line;
  return "";
}

class Colours : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(Colours, QelvoBoomMessageBlinksInLightRed) {
  TmuxSession t(console::builtProgram("qelvo"));
  ASSERT_TRUE(t.waitFor("Za nastavak bilo koji taster"));
  t.press("Space");
  ASSERT_TRUE(t.waitFor("SREDNJA FREKVENCIJA"));
  t.enter("144");
  t.enter("16");
  t.enter("300");
  ASSERT_TRUE(t.waitFor("izaberi manji"));
  EXPECT_NE(rowWith(t, "Precnik booma je").find("\x1b[5m\x1b[91mPrecnik booma je prevelik"), std::string::npos)
      << rowWith(t, "Precnik booma je");
  // The prompt asked again is light green and steady.
  t.enter("20");
  ASSERT_TRUE(t.waitFor("KAKVU KONSTRUKCIJU"));
  EXPECT_EQ(rowWith(t, "KAKVU KONSTRUKCIJU").find("\x1b[5m"), std::string::npos);
}

TEST_F(Colours, PicellMenuBarMovesWithTheArrows) {
  TmuxSession t(console::builtProgram("picell"));
  ASSERT_TRUE(t.waitFor("3 - Kraj"));
  EXPECT_NE(rowWith(t, "1 - PI").find("\x1b[34m\x1b[47m   1 - PI"), std::string::npos) << rowWith(t, "1 - PI");
  t.press("Down");
  ASSERT_TRUE(t.waitFor("3 - Kraj"));
  usleep(100000);
  EXPECT_EQ(rowWith(t, "1 - PI").find("\x1b[47m"), std::string::npos) << rowWith(t, "1 - PI");
  EXPECT_NE(rowWith(t, "2 - PI").find("\x1b[34m\x1b[47m"), std::string::npos) << rowWith(t, "2 - PI");
  t.press("Up");
  t.press("Up");  // wraps around to the last option
  usleep(100000);
  EXPECT_NE(rowWith(t, "3 - Kraj").find("\x1b[34m\x1b[47m"), std::string::npos) << rowWith(t, "3 - Kraj");
  t.press("Enter");
  EXPECT_EQ(t.waitExit(), 0);
}

TEST_F(Colours, PinetEntryFieldIsABarThenTheNormalColours) {
  TmuxSession t(console::builtProgram("pinet"));
  ASSERT_TRUE(t.waitFor("What is the source resistance"));
  t.type("200");
  ASSERT_TRUE(t.waitFor("200"));
  usleep(50000);
  // Light blue on cyan while typed, the cells after the text in the same colours.
  EXPECT_NE(rowWith(t, "source resistance").find("\x1b[94m\x1b[46m200"), std::string::npos)
      << rowWith(t, "source resistance");
  t.press("Enter");
  ASSERT_TRUE(t.waitFor("load resistance"));
  usleep(50000);
  std::string row = rowWith(t, "source resistance");
  EXPECT_EQ(row.find("\x1b[46m"), std::string::npos) << row;
  EXPECT_NE(row.find("[ohms]   200"), std::string::npos) << row;
}

}  // namespace
