#include "japanese/romaji.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/test_support.h"

namespace kotobi {
namespace {

struct RomajiCase {
  const char16_t* word;
  std::optional<std::u16string> katakana;
};

TEST(RomajiTest, RomanisedNamesReadBackAsKatakana) {
  const RomajiCase cases[] = {
      {u"Toyota", u"トヨタ"},
      {u"Akutagawa", u"アクタガワ"},
      {u"Satoru", u"サトル"},
      {u"FUJI", u"フジ"},                    // case is ignored
      {u"Shinjuku", u"シンジュク"},          // sh, n before a consonant
      {u"Tsuchiya", u"ツチヤ"},              // ts, ch, a plain ya
      {u"Kyoto", u"キョト"},                 // a y-glide
      {u"Ryuichi", u"リュイチ"},
      {u"Hattori", u"ハットリ"},             // a doubled consonant
      {u"Matchi", u"マッチ"},                // tch
      {u"Kenzaburo", u"ケンザブロ"},
      {u"Anna", u"アンナ"},                  // n before n
      {u"Ken'ichi", std::nullopt},           // an apostrophe is not a letter here
      {u"Helena", u"ヘレナ"},                // l read as r
      {u"Bella", std::nullopt},              // ll, rr, mm are no Japanese syllables
      {u"Harrison", std::nullopt},
      {u"Emma", std::nullopt},
      {u"Kate", std::nullopt},               // a silent final e: English spelling
      {u"Keller", std::nullopt},             // a final consonant other than n
      {u"Calcutta", std::nullopt},           // c alone is no syllable
      {u"Titi", std::nullopt},               // ti is not written in this romanisation
      {u"Ai", std::nullopt},                 // too short to be taken for a name
      {u"", std::nullopt},
      {u"Osaka2", std::nullopt},
      {u"Ōno", std::nullopt},                // letters outside ASCII
  };
  for (const RomajiCase& c : cases) {
    SCOPED_TRACE(testing::U8(c.word));
    EXPECT_EQ(RomajiToKatakana(c.word), c.katakana);
  }
}

}  // namespace
}  // namespace kotobi
