#include "console/charset.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/screen.hpp"

namespace console {
namespace {

TEST(Charset, NamedByTheLocale) {
  struct {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    Charset want;
  } cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", Charset::Utf8},
      {nullptr, nullptr, "C.utf8", Charset::Utf8},
      {nullptr, nullptr, "sr_RS.UTF-8@latin", Charset::Utf8},
      {nullptr, nullptr, "de_DE.ISO-8859-1", Charset::Latin1},
      {nullptr, nullptr, "fr_FR.iso88591", Charset::Latin1},
      {nullptr, nullptr, "fr_FR.ISO-8859-15@euro", Charset::Latin9},
      {nullptr, nullptr, "ru_RU.KOI8-R", Charset::Ascii},
      {nullptr, nullptr, "C", Charset::Ascii},
      {nullptr, nullptr, "POSIX", Charset::Ascii},
      {nullptr, nullptr, nullptr, Charset::Ascii},
      {"", "", "en_US.UTF-8", Charset::Utf8},
      // LC_ALL over LC_CTYPE over LANG
      {"de_DE.ISO-8859-1", "en_US.UTF-8", "en_US.UTF-8", Charset::Latin1},
      {nullptr, "en_US.UTF-8", "C", Charset::Utf8},
      {"C", "en_US.UTF-8", nullptr, Charset::Ascii},
  };
  for (const auto& c : cases)
    EXPECT_EQ(charsetOfLocale(c.lcAll, c.lcCtype, c.lang), c.want)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " " << (c.lang ? c.lang : "-");
}

std::string glyphs(const std::string& utf8, Charset cs) {
  std::string out;
  for (char c : cp437(utf8)) appendGlyph(out, static_cast<uint8_t>(c), cs);
  return out;
}

TEST(Charset, GlyphsInEachCharacterSet) {
  // vhfamp's schematic and units, qelvo's degrees, tormelix's micro.
  const std::string text = "╔═╗║└─┘┼ 50 Ω ±5° 4 µH ½ é";
  EXPECT_EQ(glyphs(text, Charset::Utf8), text);
  EXPECT_EQ(glyphs(text, Charset::Latin1),
            "+=+|+-++ 50 O \xB1"
            "5\xB0 4 \xB5H \xBD \xE9");
  EXPECT_EQ(glyphs(text, Charset::Latin9),
            "+=+|+-++ 50 O \xB1"
            "5\xB0 4 \xB5H / \xE9");
  EXPECT_EQ(glyphs(text, Charset::Ascii), "+=+|+-++ 50 O +5o 4 uH / e");
}

TEST(Charset, EveryGlyphIsOneColumnOutsideUtf8) {
  for (Charset cs : {Charset::Latin1, Charset::Latin9, Charset::Ascii})
    for (int b = 0; b < 256; ++b) {
      std::string out;
      appendGlyph(out, static_cast<uint8_t>(b), cs);
      ASSERT_EQ(out.size(), 1u) << b;
      if (cs == Charset::Ascii) {
        EXPECT_LT(static_cast<uint8_t>(out[0]), 0x80) << b;
      }
      EXPECT_GE(static_cast<uint8_t>(out[0]), 0x20) << b;
    }
}

std::string typed(const std::string& bytes, Charset cs) {
  InputCharset in(cs);
  std::string out;
  for (char b : bytes) {
    uint8_t c;
    if (in.feed(static_cast<uint8_t>(b), &c)) out += static_cast<char>(c);
  }
  return out;
}

TEST(Charset, TypedCharactersBecomeCp437) {
  // é ° µ arrive as their CP437 codes, not as six bytes.
  EXPECT_EQ(typed("\xC3\xA9\xC2\xB0\xC2\xB5", Charset::Utf8), "\x82\xF8\xE6");
  EXPECT_EQ(typed("a1\r\x1b[A", Charset::Utf8), "a1\r\x1b[A");
  // No CP437 character: ignored (euro sign, a CJK letter, an emoji).
  EXPECT_EQ(typed("x\xE2\x82\xACy\xE4\xB8\xADz\xF0\x9F\x98\x80!", Charset::Utf8), "xyz!");
  // Broken sequences: a stray continuation, a lead byte cut short by ASCII.
  EXPECT_EQ(typed("\xA9"
                  "a\xC3"
                  "b\xC3\xA9",
                  Charset::Utf8),
            "ab\x82");
  // The no-break space would be the field's pad character.
  EXPECT_EQ(typed("\xC2\xA0", Charset::Utf8), "");
  EXPECT_EQ(typed("\xE9\xB0", Charset::Latin1), "\x82\xF8");
  EXPECT_EQ(typed("\xE9\xBD", Charset::Latin9), "\x82");
  EXPECT_EQ(typed("\xE9z", Charset::Ascii), "z");
}

}  // namespace
}  // namespace console
