// Checks of a program's table of texts, for the tests of the translated
// programs: every text has every language and keeps its place, and the words
// only the original uses never show on a translated screen.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "console/language.hpp"
#include "console/screen.hpp"

namespace console::testing {

inline std::string languageName(Language l) { return std::string(languageCode(l)); }

// Every row has a text in every language, each fits the place its Fit gives
// (columns counted in code page 437, where ° and Ω are one), and the letters
// that answer a question in the original still answer it in every language.
template <typename Id, size_t N>
void expectEveryTextFits(const std::array<Translation<Id>, N>& table) {
  for (const Translation<Id>& row : table) {
    const std::string original = cp437(row.text[0]);
    const std::string where =
        "row " + std::to_string(static_cast<size_t>(row.id)) + " \"" + std::string(row.text[0]) + "\"";
    for (size_t l = 0; l < kLanguages; ++l) {
      const std::string text = cp437(row.text[l]);
      const std::string in =
          where + " in " + languageName(static_cast<Language>(l)) + ": \"" + std::string(row.text[l]) + "\"";
      EXPECT_FALSE(text.empty()) << in;
      switch (row.fit.kind) {
        case Fit::Same: EXPECT_EQ(text.size(), original.size()) << in; break;
        case Fit::NoLonger: EXPECT_LE(text.size(), original.size()) << in; break;
        case Fit::Within: EXPECT_LE(text.size(), static_cast<size_t>(row.fit.columns)) << in; break;
        case Fit::Keys:
          for (char c : text) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c))) << in;
          for (char c : original) EXPECT_NE(text.find(c), std::string::npos) << in << ": lost " << c;
          break;
      }
    }
  }
}

// Words of three letters or more in a text.
inline std::set<std::string> wordsOf(std::string_view text) {
  std::set<std::string> words;
  std::string w;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool letter = i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
    if (letter) {
      w += text[i];
    } else {
      if (w.size() >= 3) words.insert(w);
      w.clear();
    }
  }
  return words;
}

// The words of the language's texts that no text of `shown` uses: a screen
// in `shown` showing one of them shows a text the table does not hold.
template <typename Id, size_t N>
std::set<std::string> wordsOnlyIn(const std::array<Translation<Id>, N>& table, Language language, Language shown) {
  std::set<std::string> own, others;
  for (const Translation<Id>& row : table) {
    if (row.fit.kind == Fit::Keys) continue;
    own.merge(wordsOf(row.text[static_cast<size_t>(language)]));
    others.merge(wordsOf(row.text[static_cast<size_t>(shown)]));
  }
  std::set<std::string> only;
  for (const std::string& w : own)
    if (!others.count(w)) only.insert(w);
  return only;
}

// No row of the screen (or line of text) uses one of the words.
inline void expectNoneOf(const std::set<std::string>& words, std::string_view screenText, const std::string& where) {
  for (const std::string& w : wordsOf(screenText)) EXPECT_EQ(words.count(w), 0u) << where << ": \"" << w << "\"";
}

}  // namespace console::testing
