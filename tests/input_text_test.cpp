/*
 * Tests how raw input bytes become text. DetectByteEncoding picks UTF-8 or a UTF-16 byte order
 * from a byte-order mark or from where NUL bytes fall, DecodeUtf16 turns such bytes into u16 text
 * without the mark, and DropByteOrderMark and BlankControlCharacters clean decoded text.
 * DecodeSourceBytes is checked as the whole path from file bytes to cleaned text.
 */
#include "source/input_text.h"

#include <gtest/gtest.h>

#include <string>

#include "source/source_reader.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U8;

// Builds a string from int values, so bytes above 0x7F and embedded NULs can be written without
// escape problems.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (const int c : b) s.push_back(static_cast<char>(c));
  return s;
}

TEST(InputTextTest, EncodingIsDetected) {
  struct Case {
    const char* name;
    std::string bytes;
    ByteEncoding encoding;
  };
  // A mark decides first; without one, NULs after each character mean little-endian and NULs
  // before each character mean big-endian, while a single NUL in 11 bytes or a 3-byte string stays
  // UTF-8.
  const Case cases[] = {
      {"utf-8", "I have a book.", ByteEncoding::Utf8},
      {"utf-8 with mark", "\xEF\xBB\xBFI have", ByteEncoding::Utf8},
      {"empty", "", ByteEncoding::Utf8},
      {"one byte", "a", ByteEncoding::Utf8},
      {"too short to tell", std::string("a\0b", 3), ByteEncoding::Utf8},
      {"little-endian mark", Bytes({0xFF, 0xFE, 'I', 0}), ByteEncoding::Utf16LittleEndian},
      {"big-endian mark", Bytes({0xFE, 0xFF, 0, 'I'}), ByteEncoding::Utf16BigEndian},
      {"little-endian, no mark", Bytes({'I', 0, ' ', 0, 'a', 0, 'm', 0}), ByteEncoding::Utf16LittleEndian},
      {"big-endian, no mark", Bytes({0, 'I', 0, ' ', 0, 'a', 0, 'm'}), ByteEncoding::Utf16BigEndian},
      // A stray NUL in UTF-8 text is no UTF-16.
      {"one NUL", std::string("abc\0defghij", 11), ByteEncoding::Utf8},
  };
  // The case name is streamed so that a failure says which case broke.
  for (const Case& c : cases) EXPECT_EQ(DetectByteEncoding(c.bytes), c.encoding) << c.name;
}

TEST(InputTextTest, Utf16IsDecodedWithoutItsMark) {
  EXPECT_EQ(U8(DecodeUtf16(Bytes({0xFF, 0xFE, 'I', 0, 0x2C, 0x67, '.', 0}), ByteEncoding::Utf16LittleEndian)),
            "I本.");
  EXPECT_EQ(U8(DecodeUtf16(Bytes({0xFE, 0xFF, 0, 'a', 0x67, 0x2C}), ByteEncoding::Utf16BigEndian)), "a本");
  // An odd last byte is not dropped silently.
  EXPECT_EQ(U8(DecodeUtf16(Bytes({'a', 0, 'b'}), ByteEncoding::Utf16LittleEndian)), "a\xEF\xBF\xBD");
}

TEST(InputTextTest, ControlCharactersBecomeBlanksAndTheMarkGoes) {
  // The length of 13 is given because the embedded NUL would otherwise end the literal.
  u16 text(u"\uFEFFa\u0000b\u001Bc\td\r\n\u007F\u0085e", 13);
  // The second call returns false because the mark is already gone, so dropping it twice changes
  // nothing.
  EXPECT_TRUE(DropByteOrderMark(text));
  EXPECT_FALSE(DropByteOrderMark(text));
  // Four controls become blanks, NUL, ESC, DEL and U+0085, while tab, CR and LF stay: "a b
  // c\td\r\n  e".
  EXPECT_EQ(BlankControlCharacters(text), 4u);
  EXPECT_EQ(text, u"a b c\td\r\n  e");
}

TEST(InputTextTest, SourceFilesInUtf16AndWithControlsReadAsText) {
  const std::string utf16 = Bytes({0xFF, 0xFE, 'H', 0, 'i', 0, 0x1B, 0, '.', 0, '\r', 0, '\n', 0});
  // The mark goes and ESC becomes a blank, giving "Hi .\r\n".
  EXPECT_EQ(U8(DecodeSourceBytes(utf16, false)), "Hi .\r\n");
  // The UTF-8 mark goes too, and NUL and ESC each become a blank, giving "a b "; the length of 7
  // keeps the NUL in the string.
  EXPECT_EQ(U8(DecodeSourceBytes(std::string("\xEF\xBB\xBF" "a\0b\x1b", 7), false)), "a b ");
}

}  // namespace
}  // namespace kotobi
