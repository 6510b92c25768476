#include "esperanto/word_analysis.h"

#include <gtest/gtest.h>

#include "esperanto/affix_table.h"
#include "esperanto/esperanto_front_end.h"
#include "frame/tokenizer.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

// A basic Esperanto dictionary written as the real one is: keys in the
// internal notation with their endings, verbs as stem + row letter + form
// digit 9 + 30, the affix table under " !!3" and the u-breve notation.
constexpr const char* kFixture =
    "la\t8080\n"
    "l'\t8080\n"
    "hundo\t犬12\n"
    "kato\t猫12\n"
    "parko\t公園15\n"
    "domo\t家10\n"
    "libro\t本10\n"
    "kulpo\t罪10\n"
    "hejme\t家で60\n"
    "bela\t美しい50\n"
    "rapida\t速い50\n"
    "kvieta\t静か53\n"
    "kuri\t走r930\n"
    "paroli\t話s930\n"
    "legi\tを読m930\n"
    "lerni\tを学b930\n"
    "labori\t働k930\n"
    "en\tの中で70\n"
    "vi\tあなた20\n"
    "mi\t私20\n"
    "li\t彼20\n"
    "ne\t(否定)60\n"
    "c^u\t(疑問)60\n"
    "ankau~\tも60\n"
    "kaj\tそして90\n"
    "tri\t三57\n"
    ".\t。02\n"
    "?\t？02\n"
    " !!3\t10,mal,反\t10,re,再\t20,ejo/i,+場所10\t20,eto,+小\n"
    " !!u\tu~\n";

struct EsperantoFixture : testing::LookupFixture {
  EsperantoFixture() {
    s.CurrentLanguage = kEsperanto;
    Open(0, kFixture);
    ReadEsperantoHeadwords(files, e.affixes, e.UBreveNotation);
    lookup.inflection = &rules;
    lookup.affixes = &e.affixes;
  }

  // The readings of the second word of "mi WORD" after the analysis alone,
  // as "class Japanese flags" joined by " | ".
  std::string Readings(const std::string& word) {
    Tokenize(s, U16("mi " + word));
    s.LastWord = 0;
    for (int16_t t = 0; t < s.LastToken; ++t) AnalyseEsperantoToken(e, t);
    std::string out;
    for (int i = 0; i < s.LastWord; ++i) {
      const Word& w = s.Words[i];
      if (w.WordFirst != 1) continue;
      if (!out.empty()) out += " | ";
      out += std::to_string(w.WordClass) + " " + U8(w.WordJapanese) + " " + std::to_string(w.WordFlags);
    }
    return out;
  }

  EsperantoContext e{lookup};
  EsperantoInflectionRules rules;
};

struct Case {
  const char* word;
  const char* readings;
};

TEST(EsperantoAnalysis, EndingsParticiplesAndDerivedWords) {
  const Case cases[] = {
      // Plural and accusative of nouns and adjectives.
      {"hundoj", "12 犬 0"},
      {"hundon", "12 犬 0"},
      {"hundojn", "12 犬 0"},
      {"belaj", "50 美しい 0"},
      {"belan", "50 美しい 0"},
      {"belajn", "50 美しい 0"},
      // Finite endings keep their code; the infinitive becomes a noun only
      // when derived, as written it stays the verb.
      {"kuras", "30 走r 11"},
      {"kuris", "30 走r 12"},
      {"kuros", "30 走r 13"},
      {"kurus", "30 走r 14"},
      {"kuru", "30 走r 15"},
      {"kuri", "30 走r 0"},
      // Participles; -e forms of a verb are te-forms.
      {"parolanta", "30 話s 31"},
      {"parolinta", "30 話s 32"},
      {"parolonta", "30 話s 33"},
      {"legata", "30 を読m 21"},
      {"legita", "30 を読m 22"},
      {"legota", "30 を読m 23"},
      {"parolante", "37 話して 0"},
      {"parolate", "37 話して 0"},
      // -e adverbs from -a and -o words, a direction from an -e adverb.
      {"rapide", "60 速く 0"},
      {"kviete", "60 静かに 0"},
      {"parke", "60 公園で 0"},
      {"hejmen", "60 家に 0"},
      // -o from an adjective, from a verb; the action noun -ado.
      {"belo", "10 美しい 0"},
      {"laboro", "13 働くこと 10"},
      {"kurado", "10 走r%3<事> 0"},
      // The copula needs no dictionary.
      {"estas", "31 であr 11"},
      {"esti", "13 であること 10"},
      // Ordinals and numbers.
      {"3-a", "55 3番目 0"},
      {"3-an", "55 3番目 0"},
      {"12", "56 12 0"},
  };
  EsperantoFixture f;
  for (const Case& c : cases) EXPECT_EQ(f.Readings(c.word), c.readings) << c.word;
}

TEST(EsperantoAnalysis, AffixesFromTheDictionaryTable) {
  const Case cases[] = {
      {"malbela", "50 <反>美しい 0"},
      {"malbelaj", "50 <反>美しい 0"},
      {"relegis", "30 <再>を読m 12"},
      {"lernejo", "10 学b%3<場所> 0"},
      {"lernejojn", "10 学b%3<場所> 0"},
      {"hundeto", "12 犬<小> 0"},
  };
  EsperantoFixture f;
  ASSERT_EQ(f.e.affixes.size(), 4u);
  for (const Case& c : cases) EXPECT_EQ(f.Readings(c.word), c.readings) << c.word;
}

TEST(EsperantoAnalysis, CompoundsNamesAndGuesses) {
  const Case cases[] = {
      // Unknown words of 7 letters or more are split into known parts.
      {"senkulpa", "52 無+罪 0"},
      {"hundodomo", "10 犬+家 0"},
      // Six letters are never split: the ending decides.
      {"hunkat", "19 hunkat 0"},
      {"blublas", "30 blubliS 11"},
      {"floru", "30 floriS 15"},
      {"verdajn", "55 verda 0"},
      // A capitalised word inside the sentence is a name; an unknown one
      // stays itself, a known one is found in lower case.
      {"Zamenhofkato", "19 Zamenhofkato 0"},
      {"Hundo", "12 犬 0"},
      // u-breve written as a plain "u" is found with the breve.
      {"ankau", "60 も 0"},
  };
  EsperantoFixture f;
  for (const Case& c : cases) EXPECT_EQ(f.Readings(c.word), c.readings) << c.word;
  f.Readings("ankau");
  EXPECT_EQ(U8(f.s.SourceTokens[1]), "ankau~");
}

TEST(EsperantoAnalysis, TheFirstWordIsNeverAName) {
  EsperantoFixture f;
  Tokenize(f.s, U16("Hundodomo kuras."));
  f.s.LastWord = 0;
  AnalyseEsperantoToken(f.e, 0);
  ASSERT_EQ(f.s.LastWord, 1);
  EXPECT_EQ(U8(f.s.Words[0].WordJapanese), "犬+家");
}

TEST(EsperantoAnalysis, AffixRowsSkipDamagedItems) {
  AffixTable table;
  AppendAffixRows(u"10,mal,反\tbad\t30,xx,y\t20,,z\t20,ej/o\tzz,ar,a\t20,ist/i,人10", table);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(U8(table[0].affix), "mal");
  EXPECT_EQ(table[0].kind, 1);
  EXPECT_EQ(U8(table[1].affix), "ej");
  EXPECT_EQ(U8(table[1].ending), "o");
  EXPECT_EQ(U8(table[1].particle), "");
  EXPECT_EQ(U8(table[2].particle), "人10");
}

TEST(EsperantoAnalysis, VerbEndingsAndGuesses) {
  struct VerbCase {
    const char* form;
    const char* infinitive;
    int code;
  };
  const VerbCase verbs[] = {{"paroli", "paroli", 10}, {"parolu", "paroli", 15}, {"parolas", "paroli", 11},
                            {"parolis", "paroli", 12}, {"parolos", "paroli", 13}, {"parolus", "paroli", 14},
                            {"parolo", "parolo", 0},   {"as", "as", 0}};
  for (const VerbCase& v : verbs) {
    const VerbEnding r = VerbEndingOf(U16(v.form));
    EXPECT_EQ(U8(r.infinitive), v.infinitive) << v.form;
    EXPECT_EQ(r.code, v.code) << v.form;
  }
  const Case guesses[] = {{"parolas", "paroliS30"}, {"katojn", "kato10"}, {"belan", "bela55"},
                          {"rapide", "rapide60"},   {"Tokio", "Tokio19"}, {"ab", "ab19"},
                          {"hundojn", "hundo10"},   {"xyz", "xyz19"}};
  for (const Case& g : guesses) EXPECT_EQ(U8(GuessEsperantoWord(U16(g.word)).entry), g.readings) << g.word;
}

}  // namespace
}  // namespace kotobi
