// The languages a dialogue can speak, and the shape of a program's table of
// texts: one row per text, one column per language, so that a language is
// added by adding a column to each table.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace console {

// Serbian first: it is the original of every translated dialogue.
enum class Language { Serbian, English };
inline constexpr size_t kLanguages = 2;

// "sr" and "en", as RFCALC_LANG and --lang take them.
constexpr std::string_view languageCode(Language l) { return l == Language::English ? "en" : "sr"; }
constexpr std::optional<Language> languageFromCode(std::string_view code) {
  if (code == "en") return Language::English;
  if (code == "sr") return Language::Serbian;
  return std::nullopt;
}

// How a translation has to fit the place of the original text.
struct Fit {
  enum Kind {
    Same,      // exactly as long: trailing blanks put the cursor or a value in its column
    NoLonger,  // at most as long: a value, a frame or another text follows it
    Within,    // at most `columns` columns: what follows is tabbed to a fixed column
    Keys,      // not shown: the lower-case letters that answer a question
  };
  Kind kind;
  int columns = 0;
};
inline constexpr Fit kSame{Fit::Same};
inline constexpr Fit kNoLonger{Fit::NoLonger};
inline constexpr Fit kKeys{Fit::Keys};
constexpr Fit within(int columns) { return {Fit::Within, columns}; }
// A line of its own, from column 1.
inline constexpr Fit kLine = within(80);

template <typename Id>
struct Translation {
  Id id;
  Fit fit;
  std::array<std::string_view, kLanguages> text;  // UTF-8 source text, by Language
};

// True when every row stands at the index of its id, so lookups need no search.
template <typename Id, size_t N>
constexpr bool inIdOrder(const std::array<Translation<Id>, N>& table) {
  for (size_t i = 0; i < N; ++i)
    if (static_cast<size_t>(table[i].id) != i) return false;
  return true;
}

// One program's texts in the language of this run.
template <typename Id, size_t N>
class Texts {
 public:
  constexpr Texts(const std::array<Translation<Id>, N>& table, Language language)
      : table_(table), column_(static_cast<size_t>(language)) {}
  constexpr std::string_view operator[](Id id) const { return table_[static_cast<size_t>(id)].text[column_]; }
  Language language() const { return static_cast<Language>(column_); }
  // Whether a key (either case) is one of the letters of a Fit::Keys text.
  bool answers(Id id, char key) const {
    const char lower = key >= 'A' && key <= 'Z' ? static_cast<char>(key - 'A' + 'a') : key;
    return (*this)[id].find(lower) != std::string_view::npos;
  }

 private:
  const std::array<Translation<Id>, N>& table_;
  size_t column_;
};

}  // namespace console
