#include "console/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// Feeds bytes all at time 0, then lets time run out for a held-back Esc.
std::vector<Key> decode(const std::string& bytes) {
  KeyDecoder d;
  std::vector<Key> keys;
  for (char c : bytes) {
    d.feed(static_cast<uint8_t>(c), 0);
    while (auto k = d.next(0)) keys.push_back(*k);
  }
  while (auto k = d.next(1000)) keys.push_back(*k);
  return keys;
}

Key ext(uint8_t code) { return Key{true, code}; }
Key ch(uint8_t code) { return Key{false, code}; }

TEST(KeyDecoder, ExtendedKeysAsTerminalsSendThem) {
  struct {
    const char* bytes;
    uint8_t scan;
  } cases[] = {
      // xterm, VTE, tmux (normal and application cursor mode)
      {"\x1b[A", scan::Up}, {"\x1b[B", scan::Down}, {"\x1b[C", scan::Right}, {"\x1b[D", scan::Left},
      {"\x1bOA", scan::Up}, {"\x1bOD", scan::Left}, {"\x1b[H", scan::Home}, {"\x1b[F", scan::End},
      {"\x1bOH", scan::Home}, {"\x1bOF", scan::End}, {"\x1b[2~", scan::Ins}, {"\x1b[3~", scan::Del},
      {"\x1b[5~", scan::PgUp}, {"\x1b[6~", scan::PgDn}, {"\x1bOP", 59}, {"\x1bOQ", 60}, {"\x1bOR", 61},
      {"\x1bOS", 62}, {"\x1b[15~", 63}, {"\x1b[17~", 64}, {"\x1b[18~", 65}, {"\x1b[19~", 66},
      {"\x1b[20~", 67}, {"\x1b[21~", 68}, {"\x1b[Z", scan::ShiftTab},
      // tmux and the Linux console: Home and End as 1~ and 4~; rxvt: 7~ and 8~, F1-F4 as 11~-14~
      {"\x1b[1~", scan::Home}, {"\x1b[4~", scan::End}, {"\x1b[7~", scan::Home}, {"\x1b[8~", scan::End},
      {"\x1b[11~", 59}, {"\x1b[14~", 62},
      // the Linux console's F1-F5
      {"\x1b[[A", 59}, {"\x1b[[E", 63},
      // modified keys count as the key itself
      {"\x1b[1;5A", scan::Up}, {"\x1b[3;2~", scan::Del}, {"\x1b[1;2P", 59},
  };
  for (const auto& c : cases) {
    auto keys = decode(c.bytes);
    ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(keys[0], ext(c.scan)) << testing::PrintToString(std::string(c.bytes));
  }
}

TEST(KeyDecoder, PlainKeys) {
  EXPECT_EQ(decode("a\r\x03"), (std::vector{ch('a'), ch(13), ch(3)}));
  EXPECT_EQ(decode("\x7f"), (std::vector{ch(8)}));  // Backspace sends DEL
  EXPECT_EQ(decode("\x08"), (std::vector{ch(8)}));
  EXPECT_EQ(decode("\xe9"), (std::vector{ch(0xe9)}));
}

// Ctrl-Space (Ctrl-@) sends NUL. A plain key 0 would read to the console as
// the first half of an extended key and swallow the next key as its scan
// code; the PC keyboard gave Ctrl-@ as extended key 3.
TEST(KeyDecoder, NulIsTheExtendedKeyOfCtrlAt) {
  EXPECT_EQ(decode(std::string("\0a", 2)), (std::vector{ext(3), ch('a')}));
}

TEST(KeyDecoder, LoneEscAfterTimeout) {
  KeyDecoder d;
  d.feed(27, 100);
  EXPECT_FALSE(d.next(100).has_value());
  EXPECT_FALSE(d.next(129).has_value());
  EXPECT_EQ(d.msUntilTimeout(110), 20);
  EXPECT_EQ(d.next(130), ch(27));
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.msUntilTimeout(130), -1);
}

TEST(KeyDecoder, SequenceSplitAcrossReads) {
  KeyDecoder d;
  d.feed(27, 0);
  d.feed('[', 10);
  EXPECT_FALSE(d.next(20).has_value());
  d.feed('A', 35);
  EXPECT_EQ(d.next(35), ext(scan::Up));
}

TEST(KeyDecoder, UnknownSequencesAreGivenBackWhole) {
  EXPECT_EQ(decode("\x1b[99~x"), (std::vector{ch(27), ch('['), ch('9'), ch('9'), ch('~'), ch('x')}));
  EXPECT_EQ(decode("\x1bx"), (std::vector{ch(27), ch('x')}));
  EXPECT_EQ(decode("\x1b[?1;2c"), (std::vector{ch(27), ch('['), ch('?'), ch('1'), ch(';'), ch('2'), ch('c')}));
  EXPECT_EQ(decode("\x1b\x1b[A"), (std::vector{ch(27), ext(scan::Up)}));
  EXPECT_EQ(decode("\x1b["), (std::vector{ch(27), ch('[')}));
}

}  // namespace
}  // namespace console
