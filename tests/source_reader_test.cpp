/*
 * Checks how source text reaches the translator. DecodeEntities turns HTML character references
 * into text the engine holds. SourceReader splits a page or a plain file into lines: it drops
 * tags, ends lines at block elements and cuts overlong lines. DecodeSourceBytes picks the decoding
 * of raw bytes, and ConvertNotation and RepairLatin3Letters bring Esperanto letters into one
 * caret/tilde notation. Each reader expectation is the whole sequence of lines the reader yields
 * until ReadLine reports none left.
 */
#include "source/source_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/letter_notation.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

// Takes the reader by value so a temporary can be passed and drained here; ReadLine returns false
// once no line is left, and each line is turned into UTF-8 for comparison.
std::vector<std::string> Lines(SourceReader reader) {
  std::vector<std::string> out;
  u16 line;
  while (reader.ReadLine(line)) out.push_back(U8(line));
  return out;
}

// The language argument shapes the output: with 2 the letter references come back in the
// caret/tilde notation, with 1 as Unicode letters. Characters the engine cannot hold and unknown
// named references become "?", and an "&" that starts no complete reference is kept as it stands.
TEST(SourceReaderTest, EntityDecoding) {
  struct Case {
    int16_t language;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {1, "a &lt;b&gt; &amp; c&nbsp;d &quot;e&QUOT;", "a <b> & c d \"e\""},
      {2, "&#265;u &#230;u &#x109;u &#364;", "c^u c^u c^u U~"},
      {1, "caf&#233; &#8220;x&#8221; &#x41;", "café \"x\" A"},
      {1, "&#265; &#0; &#128512; &#27;", "ĉ ? ? ?"},        // only what the engine holds
      {1, "&unknown; left", "? left"},
      {1, "Tom & Jerry; and AT&T", "Tom & Jerry; and AT&T"},  // no reference: kept
      {1, "a & b", "a & b"},
      {1, "&amp;lt; stays", "&lt; stays"},                   // decoded once
  };
  for (const Case& c : cases) {
    // Streaming the input names the failing case, since one test runs every case.
    EXPECT_EQ(U8(DecodeEntities(U16(c.in), c.language)), c.out) << c.in;
  }
}

// Title text is kept while style and script contents vanish, "\r\n" counts as one break, and a tag
// split across two lines is still removed whole.
TEST(SourceReaderTest, HtmlLinesDropTagsAndDecodeEntities) {
  const u16 page = U16(
      "<html><head><title>T</title><style>p { x: 1 }</style></head>\n"
      "<body><p>Wo<b>r</b>ds &amp; more.</p>\r\n"
      "<script>var a = \"<p>\";</script>La &#265;evalo.\n"
      "<p\nclass=\"x\">Split tag</p>");
  // Each empty string is a block element ending the line before its content.
  EXPECT_EQ(Lines(SourceReader(page, true, 2)),
            (std::vector<std::string>{"T", "", "Words & more.", "", "La c^evalo.", "", "Split tag"}));
}

// Only whole block element names end a line: p, div, li, h1 and tr start a fresh line (an opening
// tag at the very start gives a leading empty line), br ends one without an empty line, and td
// cells join.
TEST(SourceReaderTest, BlockTagsEndLines) {
  struct Case {
    const char* page;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"<p>One.</p><p>Two</p>", {"", "One.", "", "Two"}},
      {"a<br>b<BR/>c<br />d", {"a", "b", "c", "d"}},
      {"<div class=\"x\">x</DIV>y", {"", "x", "y"}},
      {"<ul><li>one<li>two</ul>", {"", "one", "two"}},
      {"<h1>T</h1>text", {"", "T", "text"}},
      {"<table><tr><td>a</td><td>b</td></tr></table>", {"", "ab"}},
      // Inline elements and names that merely begin like a block element join.
      {"<b>bo</b>ld <tt>t</tt><pre>p</pre><h7>h</h7><brx>z", {"bold tphz"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(SourceReader(U16(c.page), true, 1)), c.lines) << c.page;
}

// In plain mode a tab becomes a blank, and "\r\n", a lone "\r" and "\n" each end a line. In
// "e\r\r\nlast" no empty line appears between "e" and "last", and markup stays as text.
TEST(SourceReaderTest, PlainLinesEndsTabsAndLength) {
  EXPECT_EQ(Lines(SourceReader(U16("a\tb\r\nc\rd\ne\r\r\nlast"), false, 1)),
            (std::vector<std::string>{"a b", "c", "d", "e", "last"}));
  EXPECT_EQ(Lines(SourceReader(U16("<b>not a tag</b>"), false, 1)),
            (std::vector<std::string>{"<b>not a tag</b>"}));
  // A 500-character line with no break is cut at kLongestSourceLine and the rest comes back as a
  // second line, so nothing is dropped.
  const std::vector<std::string> cut = Lines(SourceReader(u16(500, u'x'), false, 1));
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0].size(), kLongestSourceLine);
  EXPECT_EQ(cut[1].size(), 500 - kLongestSourceLine);
  // Esperanto files written with Unicode letters reach the rules in notation.
  EXPECT_EQ(Lines(SourceReader(U16("Ĉu ŝi manĝas?"), false, 2)),
            (std::vector<std::string>{"C^u s^i mang^as?"}));
}

TEST(SourceReaderTest, HtmlLineLongerAfterDecodingIsCutToo) {
  // Each of the 300 letters becomes two characters of the notation: the
  // 600 characters come back as lines within the limit, no letter parted
  // from its "^", nothing lost.
  u16 page = u"<p>";
  for (int i = 0; i < 300; ++i) page += u"ĉ";
  page += u"</p>next";
  const std::vector<std::string> lines = Lines(SourceReader(page, true, 2));
  std::string joined;
  for (const std::string& line : lines) {
    // Measured in UTF-16 units, so no line exceeds the limit even after each letter has grown into
    // two characters.
    EXPECT_LE(U16(line).size(), kLongestSourceLine);
    if (line.empty() || line == "next") continue;
    // A line starting with anything but "c" would mean a cut fell between a letter and its "^".
    EXPECT_EQ(line.front(), 'c') << line.substr(0, 4);
    joined += line;
  }
  std::string expected;
  for (int i = 0; i < 300; ++i) expected += "c^";
  EXPECT_EQ(joined, expected);
  // The text after "</p>" still comes last, so cutting neither reordered nor swallowed it.
  EXPECT_EQ(lines.back(), "next");
}

// The decoding comes from the bytes and, for HTML, from a declared charset: a byte order mark
// gives UTF-8, the unmarked second case is read as code page 932, and a meta charset names another
// page. The meta tag itself stays in the text.
TEST(SourceReaderTest, DecodingBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    bool html;
    const char* text;
  };
  const Case cases[] = {
      {"UTF-8 with byte order mark", "\xEF\xBB\xBFHi \xC3\xA9", false, "Hi é"},
      {"code page 932", "\x93\xFA\x96\x7B", false, "日本"},
      {"NUL bytes become blanks", std::string("a\0b", 3), false, "a b"},
      {"Latin-3 page", "<meta charset=ISO-8859-3>\xE6u \xFDo", true, "<meta charset=ISO-8859-3>ĉu ŭo"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U8(DecodeSourceBytes(c.bytes, c.html)), c.text) << c.name;
  }
}

// The first argument picks which spellings become the caret/tilde form. Choice 0 takes every
// spelling shown and rewrites blindly, so even "Chicago" gains a caret. Choice 1 takes the x form
// and keeps w, 2 the grave form, 3 the h form with w read as u~, and 4 the leading marks; 9
// changes nothing.
TEST(LetterNotationTest, ConvertNotation) {
  struct Case {
    int16_t choice;
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {0, "cxu ^cu c`u chu ux", "c^u c^u c^u c^u u~"},
      {0, "Chicago", "C^icago"},
      {0, "^Sxi ~u U^ \u00F9", "S^xi u~ U~ u~"},
      {1, "cxu sxi w ux", "c^u s^i w u~"},
      {2, "c`u u`", "c^u u~"},
      {3, "chu w", "c^u u~"},
      {4, "~u ^s ^u", "u~ s^ u~"},
      {9, "cxu", "cxu"},
  };
  for (const Case& c : cases) {
    u16 s = U16(c.in);
    ConvertNotation(s, c.choice);
    EXPECT_EQ(U8(s), c.out) << c.choice << " " << c.in;
  }
}

TEST(LetterNotationTest, RepairLatin3LettersKeepsJapaneseWhole) {
  // Latin-3 bytes read as code page 932: C6 is half-width katakana, E6 61
  // ("ĉa") a kanji.
  struct Case {
    const char* name;
    std::string bytes;
    const char* repaired;
  };
  // Each case is first decoded as DecodeSourceBytes would: letter bytes become caret/tilde
  // letters, a letter byte with no character after it keeps its decoded form, and real Japanese
  // and ASCII pass unchanged.
  const Case cases[] = {
      {"single-byte letters", "\xC6" "e \xDD" "o", "C^e U~o"},
      {"letter byte before a plain character", "\xE6" "a", "c^a"},
      {"letter byte at the end stays", "x\xE6", "x\xEF\xBF\xBD"},
      // 日 is 93 FA and 本 96 7B: the trail bytes are no letters.
      {"Japanese text", "\x93\xFA\x96\x7B", "日本"},
      {"ASCII", "plain text", "plain text"},
  };
  for (const Case& c : cases) {
    const u16 decoded = DecodeSourceBytes(c.bytes, false);
    EXPECT_EQ(U8(RepairLatin3Letters(decoded)), c.repaired) << c.name;
  }
  EXPECT_EQ(U8(RepairLatin3Letters(U16("😀 é"))), "😀 é");  // no code page 932 form: kept
}

}  // namespace
}  // namespace kotobi
