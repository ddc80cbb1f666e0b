#include "console/charset.hpp"

#include <cstdlib>
#include <string_view>

#include "console/screen.hpp"

namespace console {

namespace {

// One-column ASCII stand-ins for CP437 0x00-0x1F, 0x7F and 0x80-0xFF: the
// letter without its accent, box lines as + - = |, blocks as #.
constexpr std::string_view kLowStandIns = " oo****oooooodd*><|!PS-|^v><L-^v";
constexpr std::string_view kHighStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--//!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><||/~o..vn2# ";
static_assert(kLowStandIns.size() == 32 && kHighStandIns.size() == 128);

char standIn(uint8_t ch) {
  if (ch < 0x20) return kLowStandIns[ch];
  if (ch == 0x7F) return '^';
  if (ch >= 0x80) return kHighStandIns[ch - 0x80];
  return static_cast<char>(ch);
}

bool isUtf8Name(std::string_view set) {
  std::string s;
  for (char c : set)
    if (c != '-' && c != '_') s += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s == "utf8";
}

std::string lower(std::string_view in) {
  std::string s;
  for (char c : in) s += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

}  // namespace

Charset charsetOfLocale(const char* lcAll, const char* lcCtype, const char* lang) {
  const char* name = nullptr;
  for (const char* v : {lcAll, lcCtype, lang})
    if (v != nullptr && *v != '\0') {
      name = v;
      break;
    }
  if (name == nullptr) return Charset::Ascii;
  std::string_view locale(name);
  size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return Charset::Ascii;
  std::string_view set = locale.substr(dot + 1);
  set = set.substr(0, set.find('@'));
  if (isUtf8Name(set)) return Charset::Utf8;
  std::string s = lower(set);
  if (s == "iso88591" || s == "iso8859-1" || s == "iso-8859-1" || s == "latin1") return Charset::Latin1;
  if (s == "iso885915" || s == "iso8859-15" || s == "iso-8859-15" || s == "latin9") return Charset::Latin9;
  return Charset::Ascii;
}

Charset charsetOfEnvironment() {
  return charsetOfLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

void appendGlyph(std::string& out, uint8_t cp437, Charset charset) {
  if (charset == Charset::Utf8) {
    appendUtf8(out, cp437);
    return;
  }
  char32_t cp = cp437ToUnicode(cp437);
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  // Latin-9 took the fractions' places for other letters.
  bool latin = (charset == Charset::Latin1 || charset == Charset::Latin9) && cp <= 0xFF &&
               !(charset == Charset::Latin9 && (cp == 0xBC || cp == 0xBD));
  out += latin ? static_cast<char>(cp) : standIn(cp437);
}

bool InputCharset::feed(uint8_t byte, uint8_t* out) {
  if (byte < 0x80) {
    pending_ = 0;
    *out = byte;
    return true;
  }
  if (charset_ != Charset::Utf8) {
    if (charset_ == Charset::Ascii) return false;
    if (charset_ == Charset::Latin9 &&
        std::string_view("\xA4\xA6\xA8\xB4\xB8\xBC\xBD\xBE").find(static_cast<char>(byte)) != std::string_view::npos)
      return false;  // letters Latin-1 does not have there
    uint8_t c = unicodeToCp437(byte);
    if (c == 0 || c == 255) return false;
    *out = c;
    return true;
  }
  if ((byte & 0xC0) == 0x80) {  // a continuation byte
    if (pending_ == 0) return false;
    cp_ = (cp_ << 6) | (byte & 0x3F);
    if (--pending_ > 0) return false;
    uint8_t c = cp_ >= 0x80 ? unicodeToCp437(cp_) : 0;
    if (c == 0 || c == 255) return false;  // none, or the field's pad character
    *out = c;
    return true;
  }
  if ((byte & 0xE0) == 0xC0) {
    cp_ = byte & 0x1F;
    pending_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    cp_ = byte & 0x0F;
    pending_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    cp_ = byte & 0x07;
    pending_ = 3;
  } else {
    pending_ = 0;
  }
  return false;
}

}  // namespace console
