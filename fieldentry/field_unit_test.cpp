#include "fieldentry/field_unit.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "console/testing/scripted_terminal.hpp"

namespace fieldentry {
namespace {

using console::Key;
using console::Tone;

constexpr uint8_t kFieldAttr = 0x39;

// A console whose cursor starts at column 10, row 5, in light grey on black.
struct FieldTest : ::testing::Test {
  console::Screen screen;
  console::ScriptedTerminal term;
  console::WindowConsole con{term, screen, numeric::NumberBuild::Real48};
  FieldUnit unit{con};

  void SetUp() override { con.gotoXY(10, 5); }

  // Edits "text" in a field at (10, 5), with the keys given.
  std::string edit(std::string text, int w, int l, const std::string& keys, Accept accept = Accept::Numeric) {
    term.keys(keys);
    return unit.editField(text, {10, 5, w, l, accept, kFieldAttr, kPad});
  }
  std::string cells(int count) { return screen.text(10, 5, count); }
};

TEST_F(FieldTest, RealReaderRewritesEntryRightAligned) {
  term.keys("123\r");
  EXPECT_EQ(unit.readRealField(5, kFieldAttr), numeric::Real48(123));
  EXPECT_EQ(screen.text(10, 5, 5), "  123");
  for (int c = 10; c < 15; ++c) EXPECT_EQ(screen.at(c, 5).attr, 0x07) << c;
  EXPECT_EQ(screen.cursorCol(), 15);
  EXPECT_EQ(unit.LastKeyClass, KeyClass::Enter);
}

TEST_F(FieldTest, EmptyFieldShowsBlanksAndGivesZero) {
  term.keys("\r");
  EXPECT_EQ(unit.readRealField(5, kFieldAttr), numeric::Real48(0));
  EXPECT_EQ(screen.text(10, 5, 5), "     ");
}

TEST_F(FieldTest, EmptyFieldIsABarInTheFieldColour) {
  EXPECT_THROW(edit("", 5, 5, ""), console::ScriptExhausted);
  for (int c = 10; c < 15; ++c) {
    EXPECT_EQ(screen.at(c, 5).ch, 255);
    EXPECT_EQ(screen.at(c, 5).attr, kFieldAttr);
  }
  EXPECT_EQ(screen.at(15, 5).attr, 0x07);
  EXPECT_EQ(screen.cursorCol(), 10);
}

TEST_F(FieldTest, UnreadableTextsGiveZero) {
  for (const char* keys : {"1 2\r", "1.2.3\r", "1-2\r", "-\r"}) {
    console::Screen s;
    console::ScriptedTerminal t;
    console::WindowConsole c(t, s, numeric::NumberBuild::Real48);
    FieldUnit u(c);
    t.keys(keys);
    EXPECT_EQ(u.readRealField(8, kFieldAttr), numeric::Real48(0)) << keys;
  }
}

TEST_F(FieldTest, NumericModeRefusesLettersWithATone) {
  EXPECT_EQ(edit("", 5, 5, "1E2\r"), "12");
  ASSERT_EQ(term.tones.size(), 1u);
  EXPECT_EQ(term.tones[0], (Tone{600, 250}));
  EXPECT_EQ(edit("", 8, 8, "-.09 \r"), "-.09 ");
  EXPECT_EQ(term.tones.size(), 1u);
}

// Tones do not queue: a paste of refused keys costs one tone, and the Enter
// behind it is read at once (the virtual clock: one tone's time); keys typed
// one by one each have their own.
TEST_F(FieldTest, APastedBurstOfRefusedKeysSoundsOneTone) {
  term.pasted(std::string(10000, 'x') + "12\r");
  EXPECT_EQ(unit.editField("", {10, 5, 8, 8, Accept::Numeric, kFieldAttr, kPad}), "12");
  EXPECT_EQ(term.tones, (std::vector<Tone>{{600, 250}}));
  EXPECT_LE(term.clockMs, 1000);
  term.tones.clear();
  EXPECT_EQ(edit("", 8, 8, "xy1\r"), "1");
  EXPECT_EQ(term.tones, (std::vector<Tone>{{600, 250}, {600, 250}}));
}

TEST_F(FieldTest, FullFieldRefusesAnotherCharacterAndKeepsItsText) {
  EXPECT_THROW(edit("", 5, 5, "12345"), console::ScriptExhausted);
  EXPECT_EQ(screen.cursorCol(), 14);  // stays on the fifth cell
  const std::vector<console::Tone> refusal{{600, 250}};
  struct Case {
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {"1296.5\r", "1296."},  // the sixth character, at the last cell
      {"144.39\r", "144.3"},
      {"12345\x1b[D\x1b[D7\r", "12345"},  // inserting in the middle would push the 5 out
  };
  for (const Case& c : cases) {
    term.tones.clear();
    EXPECT_EQ(edit("", 5, 5, c.keys), c.text) << c.keys;
    EXPECT_EQ(term.tones, refusal) << c.keys;
  }
  // Overwrite mode (Ins) still replaces a character inside a full field.
  EXPECT_EQ(edit("", 5, 5, "12345\x1b[D\x1b[2~7\r"), "12375");
}

TEST_F(FieldTest, LongTextScrollsThroughTheField) {
  EXPECT_THROW(edit("", 3, 6, "abcde", Accept::Any), console::ScriptExhausted);
  EXPECT_EQ(cells(3), "cde");
  EXPECT_EQ(screen.cursorCol(), 12);       // the last visible cell
  EXPECT_EQ(screen.at(13, 5).attr, 0x07);  // nothing drawn beyond the field
}

TEST_F(FieldTest, LeftAtStartAndRightOnPadEndTheEdit) {
  EXPECT_EQ(edit("", 5, 5, "12\x1b[D\x1b[D\x1b[D"), "12");
  EXPECT_EQ(unit.LastKeyClass, KeyClass::Left);
  EXPECT_EQ(edit("", 5, 5, "12\x1b[C"), "12");
  EXPECT_EQ(unit.LastKeyClass, KeyClass::Right);
  EXPECT_TRUE(term.tones.empty());
}

TEST_F(FieldTest, BackspaceAndDel) {
  EXPECT_EQ(edit("", 5, 5, "\x08\r"), "");
  EXPECT_EQ(term.tones.size(), 1u);
  EXPECT_EQ(edit("", 5, 5, "123\x08\r"), "12");
  // Del at the first position removes the first character.
  EXPECT_EQ(edit("", 5, 5, "123\x1b[D\x1b[D\x1b[D\x1b[3~\r"), "23");
  EXPECT_EQ(edit("", 5, 5, "123\x1b[D\x1b[D\x1b[D\x1b[3~\r"), "23");
}

TEST_F(FieldTest, InsToggleGivesBlockCursorAndOverwrite) {
  EXPECT_EQ(edit("", 5, 5, "123\x1b[D\x1b[D\x1b[2~9\r"), "193");
  EXPECT_EQ(edit("", 5, 5,
                 "123\x1b[D\x1b[D"
                 "9\r"),
            "1923");
}

TEST_F(FieldTest, CursorShapeWhileWaitingForAKey) {
  struct ShapeProbe : console::ScriptedTerminal {
    std::vector<console::CursorShape> seen;
    Key readKey(const console::Screen& s) override {
      seen.push_back(s.cursorShape());
      return ScriptedTerminal::readKey(s);
    }
  } probe;
  console::Screen s;
  console::WindowConsole c(probe, s, numeric::NumberBuild::Real48);
  FieldUnit u(c);
  std::string text;
  probe.keys("\x1b[2~");
  EXPECT_THROW(u.editField(text, {1, 1, 5, 5, Accept::Numeric, 0x3F, kPad}), console::ScriptExhausted);
  using console::CursorShape;
  // An underline while inserting, a block after Ins.
  EXPECT_EQ(probe.seen, (std::vector{CursorShape::Underline, CursorShape::Block}));
}

TEST_F(FieldTest, KeysWithoutAClassDoNothing) {
  EXPECT_EQ(edit("", 5, 5, "1\x01\x1b[A\x1b[B\x1b[5~\x1bOP\t2\r"), "12");
  EXPECT_TRUE(term.tones.empty());
  EXPECT_EQ(edit("", 5, 5, "1\x1b[H\x1b[F\x1b[Z\r"), "1");
  EXPECT_EQ(term.tones.size(), 3u);
}

TEST_F(FieldTest, EscKeepsTheTextAsEdited) {
  EXPECT_EQ(edit("", 5, 5, "42\x1b"), "42");
  EXPECT_EQ(unit.LastKeyClass, KeyClass::Esc);
}

TEST_F(FieldTest, IntegerReaderRangeAndForms) {
  struct {
    const char* keys;
    int16_t value;
  } cases[] = {{"15\r", 15}, {"-7\r", -7}, {"32767\r", 32767}, {"40000\r", 0}, {"1.5\r", 0}, {"\r", 0}};
  for (const auto& c : cases) {
    console::Screen s;
    console::ScriptedTerminal t;
    console::WindowConsole w(t, s, numeric::NumberBuild::Real48);
    FieldUnit u(w);
    t.keys(c.keys);
    EXPECT_EQ(u.readIntField(5, kFieldAttr), c.value) << c.keys;
  }
}

TEST_F(FieldTest, PutFieldTextWrapsAndLeavesCursorAndAttribute) {
  con.setTextAttr(0x1E);
  con.gotoXY(3, 3);
  unit.putFieldText(79, 1, 0x1F, "abc");
  EXPECT_EQ(screen.text(79, 1, 2), "ab");
  EXPECT_EQ(screen.at(1, 2).ch, 'c');
  EXPECT_EQ(screen.at(1, 2).attr, 0x1F);
  EXPECT_EQ(screen.cursorCol(), 3);
  EXPECT_EQ(con.textAttr(), 0x1E);
}

TEST(KeyClasses, Table) {
  struct {
    bool ext;
    uint8_t code;
    uint8_t cls;
  } cases[] = {{true, 59, 1},    {true, 68, 10},   {false, 13, 11}, {false, 9, 12},  {true, 15, 13},   {false, 8, 14},
               {true, 72, 15},   {true, 80, 16},   {true, 77, 17},  {true, 75, 18},  {true, 83, 19},   {true, 82, 20},
               {true, 71, 21},   {false, 27, 22},  {true, 79, 23},  {false, 33, 24}, {false, 44, 24},  {false, 47, 24},
               {false, 58, 24},  {false, 254, 24}, {false, 45, 25}, {false, 46, 25}, {false, '0', 25}, {false, '9', 25},
               {false, 32, 26},  {true, 73, 27},   {true, 81, 28},  {false, 255, 0}, {false, 1, 0},    {true, 84, 0},
               {false, 127, 24}, {false, 0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(classifyKey(Key{c.ext, c.code}), static_cast<KeyClass>(c.cls)) << c.ext << " " << int(c.code);
}

}  // namespace
}  // namespace fieldentry
