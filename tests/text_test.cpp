/*
 * Tests the text layer: UTF-8/UTF-16 conversion with its validity flag, the small string helpers,
 * and the code page 932 codec, including byte-wise measuring and overwriting that count a
 * single-byte character as one byte and a double-byte one as two.
 */
#include "frame/text.h"

#include <gtest/gtest.h>

#include "frame/cp932.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

TEST(TextTest, Utf8RoundTripAndMalformedInput) {
  const std::string good = "Esperanto: ĉu vi? 日本語 ｶﾀｶﾅ 😀";
  bool valid = false;
  // The flag is written through the pointer; it starts false so that a true result shows the call
  // set it.
  const u16 u = Utf8ToUtf16(good, &valid);
  EXPECT_TRUE(valid);
  EXPECT_EQ(Utf16ToUtf8(u), good);
  EXPECT_EQ(u.size(), 29u);  // one unit per BMP character, two for the emoji

  struct Case {
    std::string bytes;
    const char* expected;
  };
  const Case bad[] = {
      {"a\xff" "b", "a\xEF\xBF\xBD" "b"},          // impossible byte
      {"\xc3", "\xEF\xBF\xBD"},                     // truncated tail
      {"\xc0\xaf", "\xEF\xBF\xBD"},                 // overlong "/"
      {"\xed\xa0\x80x", "\xEF\xBF\xBDx"},           // encoded surrogate
      {"\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},     // stray continuations
      {"\xe6\x97" "a", "\xEF\xBF\xBD" "a"},         // cut three-byte form keeps the next letter
  };
  for (const auto& c : bad) {
    // Reset before each case so that a false afterwards comes from this input.
    valid = true;
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.bytes, &valid)), c.expected);
    EXPECT_FALSE(valid);
  }
  // A lone surrogate on the UTF-16 side gets the same replacement as malformed UTF-8 above.
  EXPECT_EQ(Utf16ToUtf8(u16(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(TextTest, SharedHelpers) {
  // Finds a whole word in a list opened and closed by blanks and gives the index of its first
  // character: "she" starts at 4, "he" at 1. Parts of words, two-word phrases and the empty string
  // give 0.
  EXPECT_EQ(ListedWordPosition(u" he she they we ", u"she"), 4);
  EXPECT_EQ(ListedWordPosition(u" he she they we ", u"he"), 1);
  EXPECT_EQ(ListedWordPosition(u" he she they we ", u"e"), 0);
  EXPECT_EQ(ListedWordPosition(u" he she they we ", u"he she"), 0);  // two listed words
  EXPECT_EQ(ListedWordPosition(u" he she they we ", u""), 0);
  EXPECT_EQ(ListedWordPosition(u" he she they we ", u"the"), 0);

  // DropLast leaves the text whole when asked to drop more than it holds, while DropLastChars
  // returns empty.
  EXPECT_EQ(U8(DropLast(u"abc", 1)), "ab");
  EXPECT_EQ(U8(DropLast(u"abc", 3)), "");
  EXPECT_EQ(U8(DropLast(u"abc", 4)), "abc");
  EXPECT_EQ(U8(DropLastChars(u"abc", 4)), "");

  // A separator is added only when missing, and not to a bare "C:".
  EXPECT_EQ(U8(PathWithSeparator(u"C:\\kotobi")), "C:\\kotobi\\");
  EXPECT_EQ(U8(PathWithSeparator(u"C:\\kotobi\\")), "C:\\kotobi\\");
  EXPECT_EQ(U8(PathWithSeparator(u"C:")), "C:");

  EXPECT_TRUE(AllDigits(u""));
  EXPECT_TRUE(AllDigits(u"2026"));
  EXPECT_FALSE(AllDigits(u"1,000"));

  // Positions are 1-based, a count past the end is clamped, and a start beyond the end changes
  // nothing.
  EXPECT_EQ(U8(InsertAt(u"abc", 2, u"X")), "aXbc");
  EXPECT_EQ(U8(InsertAt(u"abc", 9, u"X")), "abcX");
  EXPECT_EQ(U8(RemoveAt(u"abcdef", 2, 2)), "adef");
  EXPECT_EQ(U8(RemoveAt(u"abc", 2, 10)), "a");
  EXPECT_EQ(U8(RemoveAt(u"abc", 5, 1)), "abc");

  EXPECT_EQ(U8(RemoveNegationMarks(u"行k(否定)%3(否定)")), "行k%3");
  // Outer blanks are ignored and each inner blank splits, so "a  b" has an empty middle field and
  // counts 3.
  EXPECT_EQ(CountParts(u"  "), 0);
  EXPECT_EQ(CountParts(u" a b "), 2);
  EXPECT_EQ(CountParts(u"a  b"), 3);

  // Pads on the left to the width; a wider number keeps its last digits, so 12345 in width 3 gives
  // "345".
  EXPECT_EQ(U8(RightJustify(7, 3)), "  7");
  EXPECT_EQ(U8(RightJustify(-7, 3)), " -7");
  EXPECT_EQ(U8(RightJustify(12345, 3)), "345");
  EXPECT_EQ(U8(TwoDigitClass(5)), "05");
  EXPECT_EQ(U8(TwoDigitClass(93)), "93");
  EXPECT_EQ(U8(TwoDigitClass(0)), "00");
}

TEST(Cp932Test, EncodesTheSystemsFilesAndFallsBackPerCharacter) {
  const Cp932& cp = Cp932::Get();
  EXPECT_EQ(cp.Encode(u"日本語"), "\x93\xfa\x96\x7b\x8c\xea");
  EXPECT_EQ(cp.Encode(u"ｱ"), "\xb1");
  EXPECT_EQ(cp.Encode(u"①～"), "\x87\x40\x81\x60");
  // Characters the code page lacks become "?" without touching neighbours.
  bool lossless = true;
  // The emoji, a surrogate pair, turns into two "?" and the Hangul letter into one; any loss turns
  // the flag false.
  EXPECT_EQ(cp.Encode(U16("a😀b한c"), &lossless), "a??b?c");
  EXPECT_FALSE(lossless);
  // WAVE DASH and MINUS SIGN from other systems are written as the marks.
  EXPECT_EQ(cp.Encode(u"〜−"), "\x81\x60\x81\x7c");

  const u16 sample = u"私は本を持っています。I have a book. ｶﾀｶﾅ ①";
  bool valid = false;
  // A round trip over text the code page covers gives the sample back and leaves valid true.
  EXPECT_EQ(U8(cp.Decode(cp.Encode(sample), &valid)), U8(sample));
  EXPECT_TRUE(valid);
  // A lone lead byte or an undefined pair costs one character.
  EXPECT_EQ(U8(cp.Decode("a\x81", &valid)), "a\xEF\xBF\xBD");
  EXPECT_FALSE(valid);
  // Only the lead byte is replaced; the blank after it is read again as itself.
  EXPECT_EQ(U8(cp.Decode("\x81\x20z")), "\xEF\xBF\xBD z");
}

TEST(Cp932Test, ByteMeasurementsNeverCutACharacterInHalf) {
  // One byte each for the ASCII letter and the half-width kana, two for the kanji: 4.
  EXPECT_EQ(ByteLength(u"aｱ日"), 4);
  EXPECT_EQ(ByteLength(U16("😀")), 2);  // two "?" fallbacks
  // Three bytes of 日本語 hold 日 and half of 本, and only whole characters are kept, so only 日 comes
  // back.
  EXPECT_EQ(U8(ByteLeft(u"日本語", 3)), "日");
  EXPECT_EQ(U8(ByteLeft(u"日本語", 4)), "日本");
  EXPECT_EQ(U8(ByteLeft(u"ab", 10)), "ab");
  EXPECT_EQ(U8(ByteMiddle(u"a日本", 2, 2)), "日");
  EXPECT_EQ(U8(ByteMiddle(u"a日本", 3, 2)), "");  // starts inside 日, ends inside 本
  // Writes the new text at a 1-based byte position over the given byte count, cut to fit the span
  // and the string's end: at 5 for 9 in "abcdef" only two bytes remain, giving "XY".
  EXPECT_EQ(U8(ByteOverwrite(u"abcdef", 2, 3, u"XYZW")), "aXYZef");
  EXPECT_EQ(U8(ByteOverwrite(u"abcdef", 5, 9, u"XYZW")), "abcdXY");
  // 日 in "X日" would straddle the end of the 2-byte span at 3, so a blank fills the half byte and 語
  // stays in place; the byte length never changes.
  EXPECT_EQ(U8(ByteOverwrite(u"日本語", 3, 2, u"X日")), "日X 語");
  EXPECT_EQ(U8(ByteOverwrite(u"ab日", 2, 2, u"XY")), "aXY ");
  EXPECT_EQ(ByteLength(ByteOverwrite(u"日本語ab", 2, 4, u"xyzw")), ByteLength(u"日本語ab"));
}

TEST(Cp932Test, CharacterWidthClass) {
  struct Case {
    char16_t c;
    int width;
  };
  const Case cases[] = {{u'a', 1}, {u'z', 1}, {u'0', 1}, {u'{', 1}, {u'}', 1}, {u'~', 1},
                        {u'|', 2}, {u'ｱ', 1}, {u'ﾝ', 1}, {u'ｰ', 1}, {u'ﾞ', 1}, {u'｢', 2},
                        {u'あ', 2}, {u'日', 2}};
  // The expected widths are 1 for the listed ASCII and half-width katakana and 2 for kana, kanji,
  // "|" and the half-width corner bracket.
  for (const auto& c : cases) EXPECT_EQ(CharacterWidthClass(c.c), c.width) << int(c.c);
}

}  // namespace
}  // namespace kotobi
