/*
 * Checks the three exports of a parallel text and the guess of its source language. The exports
 * are TMX with XML escaping and language tags, tab-separated lines, and a plain listing. Sample
 * always gives the same header and three blocks numbered 1, 0 and 2, so the expected strings pin
 * the exact layout.
 */
#include "app/parallel_export.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;

ParallelText Sample(const char* source, const char* japanese) {
  ParallelText t;
  t.hasHeader = true;
  t.header = U16(" FILE=PAGE.HTML    2024/05/06   07:08:09");
  // The middle block has number 0, and the TMX test expects it as tuid 1.2, so a zero-numbered
  // block becomes a further unit of the block before it.
  t.blocks = {{1, U16(source), U16(japanese)}, {0, U16("word"), U16("語")}, {2, U16("b"), U16("び")}};
  return t;
}

TEST(ParallelExportTest, TmxHasUnitsLanguagesAndEscapedText) {
  const std::string tmx =
      ParallelTextToTmx(Sample("A <b> & \"c\"\x1b", "Ａ\tは"), "en", "0.1.0");
  for (const char* part :
       {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\">", "srclang=\"en\"",
        "<note>FILE=PAGE.HTML    2024/05/06   07:08:09</note>",
        "<tu tuid=\"1\">\n      <tuv xml:lang=\"en\"><seg>A &lt;b&gt; &amp; &quot;c&quot; </seg></tuv>\n"
        "      <tuv xml:lang=\"ja\"><seg>Ａ は</seg></tuv>",
        "<tu tuid=\"1.2\">", "<tu tuid=\"2\">", "</body>\n</tmx>\n"}) {
    EXPECT_NE(tmx.find(part), std::string::npos) << part << "\n" << tmx;
  }
  // The escape byte in the source must not reach the output; the expected seg shows it written as
  // a blank, as the tab on the Japanese side is.
  EXPECT_EQ(tmx.find('\x1b'), std::string::npos);
}

TEST(ParallelExportTest, EsperantoIsWrittenInUnicodeLetters) {
  const ParallelText t = Sample("C^u vi s^atas la u~ton?", "好き");
  ASSERT_EQ(GuessSourceLanguage(t), "eo");
  EXPECT_EQ(GuessSourceLanguage(Sample("I see.", "見る")), "en");
  EXPECT_NE(ParallelTextToTmx(t, "eo", "0").find("<seg>Ĉu vi ŝatas la ŭton?</seg>"), std::string::npos);
  EXPECT_EQ(ParallelTextToTsv(t, "eo"), "Ĉu vi ŝatas la ŭton?\t好き\nword\t語\nb\tび\n");
  // English text keeps a caret as written.
  EXPECT_EQ(ParallelTextToTsv(Sample("2^3", "8"), "en").substr(0, 6), "2^3\t8\n");
}

TEST(ParallelExportTest, ListingShowsHeaderAndBlocks) {
  EXPECT_EQ(ParallelTextListing(Sample("a", "あ"), "en"),
            " FILE=PAGE.HTML    2024/05/06   07:08:09\n\n( 1 )\na\nあ\n \nword\n語\n\n( 2 )\nb\nび\n");
}

}  // namespace
}  // namespace kotobi
