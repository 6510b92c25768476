/*
 * Tests MatchTokenWord, which decides whether a pattern word matches a text token in a given
 * language and, for placeholder patterns, writes the Japanese of the pronoun it stood for. The
 * cases show that equal text matches in every language and letter case counts. Only English
 * accepts a trailing "s" on the token, and only Esperanto accepts the endings "j", "n" and "jn" in
 * that order. ONES and ONESELF match possessive and reflexive pronouns in English alone.
 * PossessiveJapanese gives the same pronoun texts on its own.
 */
#include "frame/match_token_word.h"

#include <gtest/gtest.h>

#include "frame/session.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

// One table row: the pattern and token are compared under language, and japanese is the text the
// output must hold afterwards, empty when nothing is filled in.
struct MatchCase {
  const char* pattern;
  const char* token;
  int16_t language;
  bool matches;
  const char* japanese;
};

// The rows are read in groups; each one varies a single thing, so that a case that breaks shows
// which rule broke: the language, the case of a letter, or an extra ending such as "bookss" or
// "libronj".
TEST(MatchTokenWord, PatternWordsAgainstTokens) {
  const MatchCase cases[] = {
      // Equal text matches in every language.
      {"book", "book", kEnglish, true, ""},
      {"book", "book", kEsperanto, true, ""},
      {"book", "book", kOtherLanguage, true, ""},
      {"book", "Book", kEnglish, false, ""},
      // English plural.
      {"book", "books", kEnglish, true, ""},
      {"books", "book", kEnglish, false, ""},
      {"book", "bookss", kEnglish, false, ""},
      {"book", "books", kEsperanto, false, ""},
      {"book", "books", kOtherLanguage, false, ""},
      // Esperanto plural and accusative endings.
      {"libro", "libroj", kEsperanto, true, ""},
      {"libro", "libron", kEsperanto, true, ""},
      {"libro", "librojn", kEsperanto, true, ""},
      {"libro", "libronj", kEsperanto, false, ""},
      {"libro", "libroa", kEsperanto, false, ""},
      {"libro", "libroj", kEnglish, false, ""},
      // Possessive and reflexive placeholders, English only.
      {"ONES", "my", kEnglish, true, "私"},
      {"ONES", "your", kEnglish, true, "あなた"},
      {"ONES", "his", kEnglish, true, "彼"},
      {"ONES", "our", kEnglish, true, "私達"},
      {"ONES", "her", kEnglish, true, "彼女"},
      {"ONES", "their", kEnglish, true, "彼ら"},
      {"ONES", "its", kEnglish, true, "それ"},
      {"ONES", "myself", kEnglish, false, ""},
      {"ONES", "his", kEsperanto, false, ""},
      {"ONESELF", "myself", kEnglish, true, "私自身"},
      {"ONESELF", "yourself", kEnglish, true, "あなた自身"},
      {"ONESELF", "himself", kEnglish, true, "彼自身"},
      {"ONESELF", "herself", kEnglish, true, "彼女自身"},
      {"ONESELF", "themself", kEnglish, false, ""},
      {"ONESELF", "itself", kEnglish, true, "それ自身"},
      {"ONESELF", "ourselves", kEnglish, true, "私達自身"},
      {"ONESELF", "themselves", kEnglish, true, "彼ら自身"},
      {"ONESELF", "his", kEnglish, false, ""},
      {"x", "", kEnglish, false, ""},
  };
  // Every row is checked both for the match result and for the Japanese output, so a placeholder
  // that matches but writes the wrong pronoun also fails.
  for (const MatchCase& c : cases) {
    // Each row starts from "stale". Rows that expect an empty text, including those that do not
    // match, show that the output is overwritten in every case rather than left as it was.
    u16 japanese = u"stale";
    EXPECT_EQ(MatchTokenWord(U16(c.pattern), U16(c.token), japanese, c.language), c.matches)
        << c.pattern << " / " << c.token << " lang " << c.language;
    EXPECT_EQ(U8(japanese), c.japanese) << c.pattern << " / " << c.token;
  }
}

// Lower-case forms only: "My" and the empty word both give an empty text, so capitalised tokens
// get no pronoun here.
TEST(MatchTokenWord, PossessiveJapanese) {
  const std::pair<const char*, const char*> cases[] = {
      {"my", "私"},
      {"your", "あなた"},
      {"his", "彼"},
      {"her", "彼女"},
      {"our", "私達"},
      {"their", "彼ら"},
      {"myself", "私自身"},
      {"yourself", "あなた自身"},
      {"ourselves", "私達自身"},
      {"themselves", "彼ら自身"},
      {"herself", "彼女自身"},
      {"himself", "彼自身"},
      {"its", "それ"},
      {"My", ""},
      {"", ""},
  };
  // A structured binding over the pairs keeps each word next to its expected Japanese in the
  // failure message.
  for (const auto& [word, japanese] : cases)
    EXPECT_EQ(U8(PossessiveJapanese(U16(word))), japanese) << word;
}

}  // namespace
}  // namespace kotobi
