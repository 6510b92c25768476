#include "english/english_analysis.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_tool.h"
#include "dictionary/lookup.h"
#include "english/english_front_end.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

// A small basic dictionary written the way the English entries are: verbs
// with row letter and form digit, ?e on adjectives that take -er/-est.
constexpr const char* kFixture =
    "a\t8080\n"
    "the\t8080\n"
    "my\t私の80\n"
    "I\t私20\n"
    "cat\t猫10\n"
    "face\t面10\t顔10\n"
    "u\tユー10\n"
    "box\t箱10\n"
    "shoe\t靴10\n"
    "sho\t升10\n"
    "ha\tは10\n"
    "glass\tガラス10\n"
    "policeman\t警官11\n"
    "glasses\t眼鏡10\n"
    "study\t研究10\tを勉強S930\n"
    "big\t?e大きい50\n"
    "happy\t?e幸せ53\n"
    "old\t古い50\n"
    "quick\t?e速い50\n"
    "real\t本当52\n"
    "stop\tを止めx(止まr)930\n"
    "run\t走行10\t走r930\n"
    "make\tを作r130\n"
    "made\tを作r630\n"
    "making\t製作10\n"
    "go\t行K130\n"
    "walk\t歩k930\n"
    "injure\tを傷つけx930\n"
    "have\tを持t130\n"
    "has\tを持t130\n"
    "is\tであr131\n"
    "can\tことができる40\t缶10\n"
    "does\tをS130\n"
    "doe\t牝鹿12\n"
    "his\t彼の80\n"
    "hi\t肥国15\n"
    "scare\tを怖がらせx930\n"
    "scar\t傷跡10\tに傷跡を残s930\n"
    "hope\t希望10\tを望m930\n"
    "hop\t跳ねx930\n"
    "writing\t文章10\n"
    "write\tを書k130\n"
    "bath\t風呂10\n"
    "bathe\t入浴S930\n"
    "interesting\t面白い50\n"
    "very\tとても60\n"
    "book\t本10\n"
    "interest\t興味10\tに興味を持たせx930\n"
    "cook\t料理人11\tを料理S930\n"
    "came\t来x630\n"
    "fore\t?e前部52\n"
    "forest\t森15\n"
    "cool\t?e涼しい50\n"
    "cooler\tクーラー10\n"
    "Mr.\tさん89\n"
    "Smith\tスミス19\n"
    ".\t。02\n";

// One word as "class Japanese flags", the words of a sentence joined by
// " | ".
std::string Table(const Sentence& s) {
  std::string out;
  for (int i = 0; i < s.LastWord; ++i) {
    const Word& w = s.Words[i];
    if (i) out += " | ";
    out += std::to_string(w.WordClass) + " " + U8(w.WordJapanese) + " " + std::to_string(w.WordFlags);
  }
  return out;
}

class EnglishAnalysisTest : public ::testing::Test, protected testing::LookupFixture {
 protected:
  EnglishAnalysisTest() {
    Open(kBasicDictionary, kFixture);
    c.inflection = &rules;
    s.CurrentLanguage = kEnglish;
  }

  // The readings the token scan leaves for a sentence.
  std::string Scan(const std::string& sentence) {
    EnglishTokenScan(c, U16(sentence));
    return Table(s);
  }

  LookupContext& c = lookup;
  EnglishInflectionRules rules;
};

TEST_F(EnglishAnalysisTest, InflectedTokensReachTheirStemsWithTheirCodes) {
  struct Case {
    const char* sentence;
    const char* table;
  };
  const Case cases[] = {
      // Plurals: "&" on nouns; -es and -ies stems.
      {"cats", "10 猫& 0"},
      // Every noun reading of the singular, so the plural keeps the same
      // default (the last) as the singular.
      {"faces", "10 面& 0 | 10 顔& 0"},
      // Compounds of "man" take its irregular plural.
      {"policemen", "11 警官& 0"},
      {"boxes", "10 箱& 0"},
      // The -es stem only when the -s stem is no word.
      {"shoes", "10 靴& 0"},
      {"studies", "10 研究& 0 | 30 を勉強S 8"},
      // Comparatives and superlatives, with undoubling and -ier.
      {"bigger", "50 より?e大きい 2"},
      {"biggest", "50 最も?e大きい 3"},
      // A noun in its own right is split only where the stem is a plain
      // adjective: "forest" is no superlative of "fore", "cooler" may be a
      // comparative of "cool".
      {"forest", "15 森 0"},
      {"cooler", "10 クーラー 0 | 50 より?e涼しい 2"},
      {"happier", "53 より?e幸せ 2"},
      // Past: the noun reading of "study" is no past form.
      {"stopped", "30 を止めx(止まr) 6"},
      {"studied", "30 を勉強S 6"},
      // -ing: doubled consonant, then the stem with "e".
      {"running", "35 走r 0"},
      // -ly: the adjective made an adverb.
      {"quickly", "60 ?e速く 0"},
      {"really", "60 本当に 0"},
      // As written: the form digit as flags, 9 read as the base form.
      {"walk", "30 歩k 1"},
      {"made", "30 を作r 6"},
      {"is", "31 であr 1"},
  };
  for (const Case& k : cases) EXPECT_EQ(Scan(k.sentence), k.table) << k.sentence;
}

TEST_F(EnglishAnalysisTest, CandidatesThatTheContractRefuses) {
  struct Case {
    const char* sentence;
    const char* table;
  };
  const Case cases[] = {
      // "has" is not stemmed: no plural of "ha".
      {"has", "30 を持t 1"},
      // A noun found as written keeps the plural of its stem out.
      {"glasses", "10 眼鏡 0"},
      // An -ing form found as written still reaches its verb.
      {"making", "10 製作 0 | 35 を作r 0"},
      // An adjective without ?e takes no -er: the token stays a name.
      {"older", "19 older 0"},
      // "-ly" of a word that is no adjective gives nothing.
      {"catly", "19 catly 0"},
      // A capitalised -s form is no verb; the noun plural stays.
      {"Runs", "10 走行& 0"},
      // Two-letter words get no stem candidates ("i" would be "I").
      {"us", "19 us 0"},
  };
  for (const Case& k : cases) EXPECT_EQ(Scan(k.sentence), k.table) << k.sentence;
}

TEST_F(EnglishAnalysisTest, FiniteVerbsAndAuxiliariesAreRefusedAfterADeterminer) {
  struct Case {
    const char* sentence;
    const char* second;  // the readings of the second token
  };
  const Case cases[] = {
      {"the run", "10 走行 0"},
      {"my runs", "10 走行& 0"},
      {"a can", "10 缶 0"},
      // A past participle in the flags (6 = past or participle) survives.
      {"the injured", "30 を傷つけx 6"},
      // -ing forms are class 35 and stay.
      {"the running", "35 走r 0"},
      // Without a determiner both readings stay.
      {"I run", "10 走行 0 | 30 走r 1"},
  };
  for (const Case& k : cases) {
    Scan(k.sentence);
    std::string second;
    for (int i = 0; i < s.LastWord; ++i) {
      if (s.Words[i].WordFirst != 1) continue;
      if (!second.empty()) second += " | ";
      second += std::to_string(s.Words[i].WordClass) + " " + U8(s.Words[i].WordJapanese) + " " +
                std::to_string(s.Words[i].WordFlags);
    }
    EXPECT_EQ(second, k.second) << k.sentence;
  }
}

TEST_F(EnglishAnalysisTest, TheLanguageOtherLooksTokensUpAsWritten) {
  s.CurrentLanguage = kOtherLanguage;
  EXPECT_EQ(Scan("cats"), "19 cats 0");
  // The rules leave every reading of another language as it is.
  EXPECT_EQ(Scan("walk"), "30 歩k 0");
}

TEST_F(EnglishAnalysisTest, AForcedVerbCodeGivesItsFormDigitAsFlags) {
  EnglishTokenScan(c, u"study");
  s.LastWord = 0;
  s.RangeEnd = 0;
  // Code 130 replaces the entry's verb code: the verb reads as the base
  // form; the other alternatives of a verb entry are taken as written.
  LookupForm(c, u"study", 0, WordCodes{130, 0, u""});
  EXPECT_EQ(Table(s), "10 研究 0 | 30 を勉強S 1");
}

TEST_F(EnglishAnalysisTest, StemsThatReadWorseThanTheWordAreNotTried) {
  struct Case {
    const char* sentence;
    const char* table;
  };
  const Case cases[] = {
      // Grammar words are never split: no doe + s, no Hi + s.
      {"does", "30 をS 1"},
      {"His", "80 彼の 0"},
      // The stem that keeps its "e" wins: scare + d, not scar + ed.
      {"scared", "30 を怖がらせx 6"},
      // One vowel and one consonant before -ing point to a silent "e":
      // hope, not hop (that would be "hopping").
      {"hoping", "35 を望m 0"},
      // The silent-e stem is tried when the plain one finds no verb, also
      // when the token has an entry of its own.
      {"writing", "10 文章 0 | 35 を書k 0"},
      {"bathing", "35 入浴S 0"},
      // An adjective of its own is not read as an -ing form after an
      // article or degree word; elsewhere the verb stays beside it.
      {"very interesting book", "60 とても 0 | 50 面白い 0 | 10 本 0"},
      {"interesting cats", "50 面白い 0 | 35 に興味を持たせx 0 | 10 猫& 0"},
  };
  for (const Case& k : cases) EXPECT_EQ(Scan(k.sentence), k.table) << k.sentence;
}

TEST_F(EnglishAnalysisTest, UndoublingWhenTheStemFindsNothing) {
  // "stopp" has no entry and ends in "pp": "stop" is tried. (The scan only
  // stores the token; its readings are cleared again.)
  Scan("stopped");
  s.LastWord = 0;
  s.RangeEnd = 0;
  for (int t = 0; t < kTokenSlots; ++t) s.TokenCover[t] = 0;
  LookupUndoubled(c, u"stopp", 0, 4);
  EXPECT_EQ(Table(s), "30 を止めx(止まr) 6");
  // "runn" finds nothing, so "run" is tried although the token is covered.
  LookupUndoubled(c, u"runn", 0, 5);
  EXPECT_EQ(Table(s), "30 を止めx(止まr) 6 | 35 走r 0");
  // No doubled consonant at the end: nothing more than the stem itself.
  s.LastWord = 0;
  s.RangeEnd = 0;
  for (int t = 0; t < kTokenSlots; ++t) s.TokenCover[t] = 0;
  LookupUndoubled(c, u"stopx", 0, 4);
  EXPECT_EQ(Table(s), "");
}

TEST_F(EnglishAnalysisTest, UnknownCapitalisedWordsAreNamesInKatakana) {
  struct Case {
    const char* sentence;
    const char* table;
  };
  const Case cases[] = {
      // Unknown and capitalised: a name, by its English spelling or as
      // romanised Japanese.
      {"Keller came.", "19 ケラー 0 | 30 来x 6 | 2 。 0"},
      {"my Harvard book", "80 私の 0 | 19 ハーバード 0 | 10 本 0"},
      {"my Toyota", "80 私の 0 | 19 トヨタ 0"},
      // A known word keeps its reading, also capitalised at the start.
      {"Cook came.", "11 料理人 0 | 30 を料理S 1 | 30 来x 6 | 2 。 0"},
      // Opening the sentence with an inflected ending it is rather a rare
      // word than a name, and stays as typed; elsewhere it is a name.
      {"Forewarned came.", "19 Forewarned 0 | 30 来x 6 | 2 。 0"},
      {"my Forewarned", "80 私の 0 | 19 フォリューアーネッド 0"},
      // Capitalised pieces of a hyphenated word that no lookup reads are
      // names too; lower-case ones stay as typed.
      {"Keller-Smith", "19 ケラー-スミス 0"},
      {"zorb-Keller", "19 zorb-ケラー 0"},
      // Lower case and acronyms stay as typed.
      {"my zorbing", "80 私の 0 | 19 zorbing 0"},
      {"my IBM", "80 私の 0 | 19 IBM 0"},
  };
  for (const Case& k : cases) {
    s.LastWord = 0;
    s.RangeEnd = 0;
    for (int t = 0; t < kTokenSlots; ++t) s.TokenCover[t] = 0;
    EXPECT_EQ(Scan(k.sentence), k.table) << k.sentence;
  }
}

}  // namespace
}  // namespace kotobi
