#include "esperanto/esperanto_front_end.h"

#include <gtest/gtest.h>

#include "esperanto/affix_table.h"
#include "esperanto/front_end_passes.h"
#include "esperanto/word_analysis.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

constexpr const char* kFixture =
    "la\t8080\n"
    "hundo\t犬12\n"
    "parko\t公園15\n"
    "domo\t家10\n"
    "libro\t本10\n"
    "bela\t美しい50\n"
    "tre\tとても61\n"
    "kuri\t走r930\n"
    "legi\tを読m930\n"
    "paroli\t話s930\n"
    "veni\t来K930\n"
    "en\tの中で70\n"
    "je\tに70\n"
    "de\tの70\n"
    "majo\t5月14\n"
    "vi\tあなた20\n"
    "mi\t私20\n"
    "li\t彼20\n"
    "ne\t(否定)60\n"
    ".\t。02\n"
    "?\t？02\n"
    "!\t！02\n"
    " !!3\t10,mal,反\n";

struct FrontEndFixture : testing::LookupFixture {
  FrontEndFixture() {
    s.CurrentLanguage = kEsperanto;
    Open(0, kFixture);
    ReadEsperantoHeadwords(files, e.affixes, e.UBreveNotation);
    lookup.inflection = &rules;
    lookup.affixes = &e.affixes;
  }
  // Runs the front end; returns the Japanese of the words joined by "/".
  std::string Run(const std::string& sentence) {
    wordByWord = U8(EsperantoFrontEnd(e, U16(sentence)));
    return testing::Japanese(s);
  }

  EsperantoContext e{lookup};
  EsperantoInflectionRules rules;
  std::string wordByWord;
};

TEST(EsperantoFrontEnd, SentencesReachTheWordTableSettled) {
  struct Case {
    const char* sentence;
    const char* japanese;
  };
  const Case cases[] = {
      // The article goes into the noun; tenses become output codes.
      {"La hundoj kuras en la parko.", " 犬/走r%3/の中で/ 公園"},
      {"Mi parolis.", "私/話s%6"},
      {"Li venos.", "彼/来K%3だろう"},
      // "ne" folds into the verb after it; the copula and a participle
      // become one verb.
      {"Mi ne legas.", "私/を!!読m%7ない"},
      {"La libro estas legata.", " 本/を読m%8れる"},
      {"Mi estis parolanta.", "私/話s%5いた"},
      // The volitive by its subject.
      {"Kuru!", "走r%2なさい"},
      {"Li kuru.", "彼/走r%9せなさい"},
      {"Ni kuru.", "Ni/走r%2ましょう"},
      // The one spoken to is told, not made to act.
      {"Vi kuru!", "あなた/走r%2なさい"},
      // A degree word joins the adjective after it.
      {"La tre bela domo.", " とても美しい/家"},
      // Day, "de" and month as a date.
      {"Mi venos je la 3-a de majo.", "私/来K%3だろう/に/ 5月3日"},
      // A question determiner joins its noun only in a question.
      {"Kiajn librojn vi legis?", "どんな本/あなた/を読m%6"},
      {"Kiajn librojn vi legis.", "Kiajn/本/あなた/を読m%6"},
  };
  for (const Case& c : cases) {
    FrontEndFixture f;
    EXPECT_EQ(f.Run(c.sentence), c.japanese) << c.sentence;
  }
}

TEST(EsperantoFrontEnd, WordByWordShowsTheReadingsAndTheKind) {
  FrontEndFixture f;
  f.Run("La hundoj kuras en la parko.");
  EXPECT_NE(f.wordByWord.find("犬"), std::string::npos) << f.wordByWord;
  EXPECT_NE(f.wordByWord.find("走る"), std::string::npos) << f.wordByWord;
  EXPECT_EQ(f.e.SentenceKind, 1);
  EXPECT_EQ(f.s.Words[f.s.LastWord].WordClass, 1);  // the closing mark is the terminal word
  f.Run("Vi kuras?");
  EXPECT_EQ(f.e.SentenceKind, 2);
  f.Run("Kuru!");
  EXPECT_EQ(f.e.SentenceKind, 3);
  EXPECT_EQ(f.Run("   "), "");
  EXPECT_EQ(f.wordByWord, "");
}

TEST(EsperantoFrontEnd, ClockTimesAndDates) {
  using testing::W;
  struct Case {
    std::vector<std::string> tokens;
    std::vector<W> words;
    const char* japanese;
    const char* classes;
  };
  const Case cases[] = {
      {{"10", ":", "30"}, {{0, 1, 56, "10"}, {1, 2, 0, ":"}, {2, 3, 56, "30"}}, "10時30分", "14"},
      {{"10", ":", "30", "horoj"},
       {{0, 1, 56, "10"}, {1, 2, 0, ":"}, {2, 3, 56, "30"}, {3, 4, 10, "時間"}},
       "10時30分/時間",
       "52 10"},
      // Day, "de", month: month before day; with a year, the year first.
      {{"3", "de", "majo"}, {{0, 1, 52, "3日"}, {1, 2, 70, "の"}, {2, 3, 14, "5月"}}, "5月3日", "14"},
      {{"3", "de", "majo", ",", "2024"},
       {{0, 1, 52, "3日"}, {1, 2, 70, "の"}, {2, 3, 14, "5月"}, {3, 4, 0, ","}, {4, 5, 56, "2024"}},
       "2024年5月3日",
       "56"},
      // Only a month name makes a date.
      {{"3", "de", "tago"}, {{0, 1, 52, "3日"}, {1, 2, 70, "の"}, {2, 3, 14, "日"}}, "3日/の/日", "52 70 14"},
  };
  for (const Case& c : cases) {
    FrontEndFixture f;
    testing::Fill(f.s, c.tokens, c.words);
    SettlePartsOfSpeech(f.e);
    EXPECT_EQ(testing::Japanese(f.s), c.japanese) << c.japanese;
    EXPECT_EQ(testing::Classes(f.s), c.classes) << c.japanese;
  }
}

TEST(EsperantoFrontEnd, TraceShowsThePassesInOrder) {
  FrontEndFixture f;
  f.s.trace.DebugMode = true;
  f.s.trace.PassLabels = true;
  f.Run("Mi kuras.");
  const std::string trace = U8(f.s.trace.text);
  size_t at = 0;
  for (const char* label : {"dic end", "dic end3", "dic end4", "000", " Hinconv", " sakujoA EX", " SakujoA",
                            " sakujoTB st", " TB2 strt", "sakujoTB2 666", "SakujoTB", "Keiyoushi", " KANin",
                            " kansi", "Kanshi", "jishohiki2 end "}) {
    const size_t found = trace.find(label, at);
    ASSERT_NE(found, std::string::npos) << label << " in " << trace;
    at = found;
  }
}

}  // namespace
}  // namespace kotobi
