#include "japanese/english_katakana.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>
#include <string>

#include "tests/test_support.h"

namespace kotobi {
namespace {

struct NameCase {
  const char16_t* word;
  std::optional<std::u16string> katakana;
};

void ExpectReadings(std::initializer_list<NameCase> cases) {
  for (const NameCase& c : cases) {
    SCOPED_TRACE(testing::U8(c.word));
    EXPECT_EQ(EnglishToKatakana(c.word), c.katakana);
  }
}

TEST(EnglishKatakanaTest, ConsonantSpellings) {
  ExpectReadings({
      {u"Smith", u"スミス"},                 // th at the end
      {u"London", u"ロンドン"},              // n before a consonant and at the end
      {u"Christopher", u"クリストファー"},  // chr is k, ph is f
      {u"Mitchell", u"ミッチェル"},          // tch
      {u"Dodge", u"ドッジ"},                 // dge
      {u"White", u"ホワイト"},               // wh
      {u"Wright", u"ライト"},                // silent w, igh
      {u"Knight", u"ナイト"},                // silent k
      {u"Queen", u"クイーン"},               // qu
      {u"Patricia", u"パトリシア"},          // c before i
      {u"Texas", u"テキサス"},               // x before a vowel
      {u"Oxford", u"オックスフォード"},      // x before a consonant
      {u"Washington", u"ワシントン"},        // g silent in ngt
      {u"Disney", u"ディズニー"},            // s voiced before n
      {u"Roberts", u"ロバーツ"},             // final ts
      {u"Edwards", u"エドワーズ"},           // final ds
      {u"Williams", u"ウィリアムズ"},        // s voiced after m
      {u"Matthew", u"マシュー"},             // a doubled letter before h
      {u"McDonald", u"マクドナルド"},
      {u"Sarah", u"サラ"},                   // h after a vowel
      {u"Birmingham", u"バーミンガム"},      // gh after n
  });
}

TEST(EnglishKatakanaTest, VowelSpellings) {
  ExpectReadings({
      {u"Robert", u"ロバート"},          // er before a consonant
      {u"Harvard", u"ハーバード"},       // ar, v written with the b row
      {u"Gordon", u"ゴードン"},          // or
      {u"Taylor", u"テイラー"},          // ay, a final or
      {u"Jennifer", u"ジェニファー"},    // a final er, nn read once
      {u"Green", u"グリーン"},           // ee
      {u"Dean", u"ディーン"},            // ea
      {u"Neil", u"ニール"},              // ei
      {u"Newton", u"ニュートン"},        // ew with the glide
      {u"Andrew", u"アンドリュー"},
      {u"Paul", u"ポール"},              // au
      {u"Boyd", u"ボイド"},              // oy
      {u"Brown", u"ブラウン"},           // ow inside
      {u"Howard", u"ハワード"},          // ow before a vowel
      {u"Blair", u"ブレア"},             // air
      {u"Mary", u"メアリー"},            // ary
      {u"Henry", u"ヘンリー"},           // a final y
      {u"Kennedy", u"ケネディ"},         // a final y after d is short
      {u"Hall", u"ホール"},              // all
      {u"Walker", u"ウォーカー"},        // alk
      {u"Duncan", u"ダンカン"},          // u in a closed syllable
      {u"Luther", u"ルーサー"},          // u in an open syllable
      {u"Julius", u"ジュリアス"},        // u before i stays short
      {u"Duke", u"デューク"},            // u with the glide
      {u"Samuel", u"サミュエル"},        // u before a vowel
  });
}

TEST(EnglishKatakanaTest, SilentEAndDoubledConsonants) {
  ExpectReadings({
      {u"Kate", u"ケイト"},            // the silent e lengthens the vowel
      {u"Mike", u"マイク"},
      {u"Steve", u"スティーブ"},
      {u"Luke", u"ルーク"},
      {u"Jones", u"ジョーンズ"},       // also before a final s
      {u"Charles", u"チャールズ"},     // es after l
      {u"Nashville", u"ナシュビル"},   // a final le
      {u"Matt", u"マット"},            // a doubled stop is held
      {u"Calcutta", u"カルカッタ"},
      {u"Eric", u"エリック"},          // a final stop after a short vowel
      {u"Fred", u"フレッド"},
      {u"Todd", u"トッド"},            // a doubled voiced stop at the end
      {u"Jackson", u"ジャクソン"},     // ck before a consonant is not held
      {u"Harvard", u"ハーバード"},     // nor after a long vowel
      {u"Betty", u"ベティ"},           // nor before a final y
      {u"Keller", u"ケラー"},          // ll read once
  });
}

TEST(EnglishKatakanaTest, WordsThatAreNoName) {
  ExpectReadings({
      {u"NASA", std::nullopt},      // capitals only: an acronym
      {u"Mr", std::nullopt},        // no vowel
      {u"A", std::nullopt},         // too short
      {u"", std::nullopt},
      {u"O'Neil", std::nullopt},    // not letters only
      {u"Zoë", std::nullopt},
      {u"R2D2", std::nullopt},
  });
}

TEST(EnglishKatakanaTest, NamesReadAsRomanisedJapaneseFirst) {
  struct Case {
    const char16_t* word;
    std::optional<std::u16string> katakana;
  };
  const Case cases[] = {
      {u"Toyota", u"トヨタ"},     // by its English spelling it would read トイオタ
      {u"Satoru", u"サトル"},
      {u"Keller", u"ケラー"},     // no Japanese syllables: the English reading
      {u"Bella", u"ベラ"},        // ll is English spelling, not a held ッ
      {u"IBM", std::nullopt},     // neither reads it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::U8(c.word));
    EXPECT_EQ(NameToKatakana(c.word), c.katakana);
  }
}

// Any spelling of letters with a vowel is read to the end: only katakana
// (and the long mark) come out, whatever the letters.
TEST(EnglishKatakanaTest, EveryLetterSpellingComesOutAsKatakana) {
  std::mt19937 random(17);
  std::uniform_int_distribution<int> letter(0, 25), length(2, 12);
  for (int round = 0; round < 5000; ++round) {
    std::u16string word;
    const int n = length(random);
    for (int i = 0; i < n; ++i) word += static_cast<char16_t>((i == 0 ? u'A' : u'a') + letter(random));
    const std::optional<std::u16string> kana = EnglishToKatakana(word);
    if (!kana) continue;
    SCOPED_TRACE(testing::U8(word));
    EXPECT_FALSE(kana->empty());
    for (const char16_t c : *kana) EXPECT_TRUE((c >= u'ァ' && c <= u'ヶ') || c == u'ー') << testing::U8(*kana);
  }
}

}  // namespace
}  // namespace kotobi
