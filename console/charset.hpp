// The terminal's character set, as the locale names it: the screen's CP437
// glyphs are written in it, and typed characters are read back from it.
#pragma once

#include <cstdint>
#include <string>

namespace console {

enum class Charset { Utf8, Latin1, Latin9, Ascii };

// The character set of the locale in effect (LC_ALL, else LC_CTYPE, else
// LANG). A locale that names no character set, C and POSIX among them, is
// plain ASCII.
Charset charsetOfLocale(const char* lcAll, const char* lcCtype, const char* lang);
Charset charsetOfEnvironment();

// Appends one CP437 glyph in the given character set. It is always one
// character wide: a glyph the set lacks becomes a one-column ASCII stand-in,
// so the screen's columns stay where they are.
void appendGlyph(std::string& out, uint8_t cp437, Charset charset);

// Turns the bytes a terminal sends into CP437 characters: a typed UTF-8 (or
// Latin) character becomes its CP437 code, or nothing where CP437 has none.
// ASCII bytes pass through unchanged.
class InputCharset {
 public:
  explicit InputCharset(Charset charset) : charset_(charset) {}
  // The CP437 byte the input byte completes, if any. An unfinished UTF-8
  // sequence cut short by an ASCII byte is dropped and the ASCII byte kept.
  bool feed(uint8_t byte, uint8_t* out);

 private:
  Charset charset_;
  char32_t cp_ = 0;
  int pending_ = 0;  // continuation bytes still expected
};

}  // namespace console
