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
      {"\x1b[A", scan::Up},
      {"\x1b[B", scan::Down},
      {"\x1b[C", scan::Right},
      {"\x1b[D", scan::Left},
      {"\x1bOA", scan::Up},
      {"\x1bOD", scan::Left},
      {"\x1b[H", scan::Home},
      {"\x1b[F", scan::End},
      {"\x1bOH", scan::Home},
      {"\x1bOF", scan::End},
      {"\x1b[2~", scan::Ins},
      {"\x1b[3~", scan::Del},
      {"\x1b[5~", scan::PgUp},
      {"\x1b[6~", scan::PgDn},
      {"\x1bOP", 59},
      {"\x1bOQ", 60},
      {"\x1bOR", 61},
      {"\x1bOS", 62},
      {"\x1b[15~", 63},
      {"\x1b[17~", 64},
      {"\x1b[18~", 65},
      {"\x1b[19~", 66},
      {"\x1b[20~", 67},
      {"\x1b[21~", 68},
      {"\x1b[Z", scan::ShiftTab},
      // tmux and the Linux console: Home and End as 1~ and 4~; rxvt: 7~ and 8~, F1-F4 as 11~-14~
      {"\x1b[1~", scan::Home},
      {"\x1b[4~", scan::End},
      {"\x1b[7~", scan::Home},
      {"\x1b[8~", scan::End},
      {"\x1b[11~", 59},
      {"\x1b[14~", 62},
      // the Linux console's F1-F5
      {"\x1b[[A", 59},
      {"\x1b[[E", 63},
      // modified keys count as the key itself
      {"\x1b[1;5A", scan::Up},
      {"\x1b[3;2~", scan::Del},
      {"\x1b[1;2P", 59},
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
  EXPECT_FALSE(d.next(199).has_value());  // an arrow's second packet may still come
  EXPECT_EQ(d.msUntilTimeout(110), 90);
  EXPECT_EQ(d.next(200), ch(27));
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.msUntilTimeout(200), -1);
}

TEST(KeyDecoder, EscDelayFromTheEnvironment) {
  struct {
    const char* value;
    int64_t ms;
  } cases[] = {{nullptr, 100}, {"", 100},     {"25", 25},  {"0", 0},           {"1000", 1000},
               {"x", 100},     {"10ms", 100}, {"-5", 100}, {"99999999", 10000}};
  for (const auto& c : cases) EXPECT_EQ(KeyDecoder::escTimeoutFrom(c.value), c.ms) << (c.value ? c.value : "(unset)");
  KeyDecoder d(KeyDecoder::escTimeoutFrom("25"));
  d.feed(27, 0);
  EXPECT_FALSE(d.next(24).has_value());
  EXPECT_EQ(d.next(25), ch(27));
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

// A sequence that never ends is given back as text once it is longer than any
// key, without waiting for more: each byte is then looked at a bounded number
// of times, however long the run of digits.
TEST(KeyDecoder, OverlongSequenceIsGivenBackAsText) {
  KeyDecoder d;
  d.feed(27, 0);
  d.feed('[', 0);
  for (size_t i = 2; i < KeyDecoder::kMaxSequence; ++i) d.feed('1', 0);
  EXPECT_FALSE(d.next(0).has_value());  // still a sequence that may complete
  d.feed('1', 0);
  EXPECT_EQ(d.next(0), ch(27));
  EXPECT_EQ(d.next(0), ch('['));
  EXPECT_EQ(d.next(0), ch('1'));

  // A long key just inside the bound is still a key.
  std::string longest = "\x1b[1;" + std::string(KeyDecoder::kMaxSequence - 5, '0') + "~";
  ASSERT_EQ(longest.size(), KeyDecoder::kMaxSequence);
  EXPECT_EQ(decode(longest), (std::vector{ext(scan::Home)}));

  std::string endless = "\x1b[" + std::string(200000, '7');
  std::vector<Key> keys = decode(endless);
  ASSERT_EQ(keys.size(), endless.size());
  EXPECT_EQ(keys.front(), ch(27));
  EXPECT_EQ(keys.back(), ch('7'));
}

}  // namespace
}  // namespace console
