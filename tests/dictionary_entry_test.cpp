#include "dictionary/entry.h"

#include <gtest/gtest.h>

#include <random>

#include "dictionary/dictionary_file.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

TEST(DictionaryEntryTest, EncodeKeyExamplesAndEdges) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  const Case cases[] = {
      {"New York", "new<york #1001000"},
      {"U.S.A.", "usa. #133"},
      {"e-mail", "email #04000"},
      {"c^evalo", "cﾟevalo"},
      {"apple", "apple"},
      {"Abc*", "abc*"},         // a final "*" adds no code
      {"x.", "x."},             // a final "." or "-" stays
      {"x-", "x-"},
      {"u^", "uﾟ"},             // "^" after any letter becomes the mark
      {"a.-b", "ab #06"},       // ".-" before a letter: marker 3
      {"a.-", "a.-"},           // ".-" at the end stays as written
      {"o'clock", "o>clock"},
      {"a_b", "aｱb"},
      {"Abc\t", "abc #100\t"},  // a final TAB is set aside and put back
      {"3D", "3d #1"},          // a digit passes unchanged and takes no code digit
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(U8(EncodeKey(U16(c.text))), c.encoded) << c.text;
}

TEST(DictionaryEntryTest, DecodeKeyInvertsTheEncoding) {
  EXPECT_EQ(U8(DecodeKey(u"usa. #133")), "U.S.A.");
  EXPECT_EQ(U8(DecodeKey(u"new<york #1001000")), "New York");
  EXPECT_EQ(U8(DecodeKey(u"cﾟevalo")), "c^evalo");
  EXPECT_EQ(U8(DecodeKey(u"uﾟ")), "u~");  // only c, g, h, j, s take "^"
  EXPECT_EQ(U8(DecodeKey(u"ﾟa")), "ﾟa");   // a mark at the very start stays
  EXPECT_EQ(U8(DecodeKey(u"plain words")), "plain words");  // nothing to decode
  EXPECT_EQ(U8(DecodeKey(u"abc #100\t")), "Abc\t");
  EXPECT_EQ(U8(DecodeKey(u"ab #1x9")), "Ab");  // a non-digit code counts as 0; spare digits are ignored

  // The round trip holds for words whose blanks, apostrophes, underscores
  // and marks follow a letter and whose dots and hyphens precede one.
  std::mt19937 random(7);
  const std::u16string letters = u"abcgjhsuzABCGHJSUZ";
  for (int i = 0; i < 2000; ++i) {
    u16 word;
    const int length = 1 + static_cast<int>(random() % 10);
    for (int k = 0; k < length; ++k) {
      if (k > 0 && random() % 5 == 0) word += u16view(u".-").substr(random() % 2, 1);
      const char16_t letter = letters[random() % letters.size()];
      word += letter;
      if (random() % 6 == 0) {
        const char16_t lower = static_cast<char16_t>(letter | 0x20);
        if (u16view(u"cghjs").find(lower) != u16view::npos)
          word += u'^';
        else if (lower == u'u')
          word += u'~';
        else
          word += u16view(u" '_").substr(random() % 3, 1);
      }
    }
    ASSERT_EQ(U8(DecodeKey(EncodeKey(word))), U8(word));
  }
}

TEST(DictionaryEntryTest, AlternativesAndClassCodes) {
  struct Case {
    const char* alternative;
    const char* japanese;
    const char* code;
    int wordClass;
    char row;
    int form;
  };
  const Case cases[] = {
      {"りんご10", "りんご", "10", 10, 0, -1},
      {"静か53", "静か", "53", 53, 0, -1},
      {"書k930", "書", "930", 30, 'k', 9},
      {"書k30", "書", "30", 30, 'k', -1},
      {"勉強S930", "勉強", "930", 30, 'S', 9},
      {"見るx130", "見る", "130", 30, 'x', 1},
      {"ことば", "ことば", "", -1, 0, -1},  // no code
      {"5", "5", "", -1, 0, -1},
  };
  for (const auto& c : cases) {
    const AlternativeParts p = ParseAlternative(U16(c.alternative));
    EXPECT_EQ(U8(p.japanese), c.japanese) << c.alternative;
    EXPECT_EQ(U8(p.code), c.code) << c.alternative;
    EXPECT_EQ(p.wordClass, c.wordClass) << c.alternative;
    EXPECT_EQ(p.rowLetter, static_cast<char16_t>(c.row)) << c.alternative;
    EXPECT_EQ(p.formDigit, c.form) << c.alternative;
  }

  u16 key, alternatives;
  EXPECT_TRUE(SplitEntry(u"book\t本10\t帳簿10", key, alternatives));
  EXPECT_EQ(U8(key), "book");
  EXPECT_EQ(U8(alternatives), "本10\t帳簿10");
  EXPECT_FALSE(SplitEntry(u"\t本10", key, alternatives));  // TAB first
  EXPECT_FALSE(SplitEntry(u"book", key, alternatives));
  const auto parts = SplitAlternatives(u"a10\t\tb10");
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(U8(parts[1]), "");

  EXPECT_EQ(U8(ClassCodeItems().front()), "10 名詞(一般)");
  EXPECT_EQ(U8(ClassCodeItems()[13]), "k930 動詞(か行５段)");
  EXPECT_EQ(U8(ClassCodeItems().back()), "x930 動詞(上１,下１)");
}

TEST(DictionaryEntryTest, InitialSlotsAndPaths) {
  struct Case {
    const char* key;
    int slot;
  };
  const Case cases[] = {{"1st", 1}, {" !!u", 1}, {"A", 1}, {"B", 2}, {"Zoo", 26}, {"[x", 27},
                        {"a", 27},  {"b", 28},   {"z", 52}, {"{", 52}, {"本", 52}, {"ｱ", 52}};
  for (const auto& c : cases) EXPECT_EQ(InitialSlot(U16(c.key)), c.slot) << c.key;

  EXPECT_EQ(U8(SplitPath(u"C:\\dic\\eng.dic", 0)), "C:\\dic\\");
  EXPECT_EQ(U8(SplitPath(u"C:\\dic\\eng.dic", 1)), "eng.dic");
  EXPECT_EQ(U8(SplitPath(u"C:eng.dic", 0)), "C:");
  EXPECT_EQ(U8(SplitPath(u"/home/u/eng.dic", 1)), "eng.dic");
  EXPECT_EQ(U8(SplitPath(u"eng.dic", 0)), "");
  EXPECT_EQ(U8(SplitPath(u"eng.dic", 1)), "");

  EXPECT_EQ(U8(DictionaryPathWithExtension(u"eng")), "eng.dic");
  EXPECT_EQ(U8(DictionaryPathWithExtension(u"eng.v2")), "eng.v2");
  EXPECT_EQ(U8(DictionaryPathWithExtension(u"./dics.old/eng")), "./dics.old/eng.dic");
}

}  // namespace
}  // namespace kotobi
