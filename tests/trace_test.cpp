/*
 * Tests the session's debug trace. Snapshot appends a labelled record of word classes and
 * Japanese, Label appends a pass line, ClauseDriver opens each sentence with its own snapshot, and
 * DumpText joins the trace with the sentence. The fixture fills two words and sets DebugMode, so
 * recording is on unless a test turns it off.
 */
#include "frame/trace.h"

#include <gtest/gtest.h>

#include "frame/clause_driver.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Fill;
using testing::U16;
using testing::U8;

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fill(s, {"a", "b"}, {{0, 1, 10, "あ"}, {1, 2, 5, "い"}});
    s.RangeEnd = 1;
    s.trace.DebugMode = true;
  }
  Session s;
};

TEST_F(TraceTest, SnapshotWritesLabelClassesAndJapanese) {
  s.Snapshot(u"XL01");
  // Record layout: "*", then the label padded to ten columns, then the classes (two digits and a
  // space each), then a line indented three spaces with each Japanese text followed by "/", then a
  // blank line.
  EXPECT_EQ(U8(s.trace.text), "*XL01      10 05 \n   あ/い/\n\n");
}

TEST_F(TraceTest, LabelIsPaddedOrCutToTenCharacters) {
  s.Snapshot(u"0123456789abc");
  EXPECT_EQ(U8(s.trace.text), "*0123456789" "10 05 \n   あ/い/\n\n");
}

TEST_F(TraceTest, SnapshotAddsNothingUnlessClassesAndJapaneseBothChanged) {
  s.Snapshot(u"one");
  const std::string first = U8(s.trace.text);
  s.Snapshot(u"two");  // nothing changed
  EXPECT_EQ(U8(s.trace.text), first);

  s.Words[1].WordClass = 30;  // classes only
  s.Snapshot(u"three");
  EXPECT_EQ(U8(s.trace.text), first);

  s.Words[1].WordClass = 5;
  s.Words[1].WordJapanese = u"う";  // Japanese only
  s.Snapshot(u"four");
  EXPECT_EQ(U8(s.trace.text), first);

  s.Words[1].WordClass = 31;  // both
  s.Snapshot(u"five");
  // A second record is appended only once both lines differ from the last record, so "two",
  // "three" and "four" added nothing.
  EXPECT_EQ(U8(s.trace.text), first + "*five      10 31 \n   あ/う/\n\n");
}

TEST_F(TraceTest, NothingIsRecordedWithDebugModeOff) {
  s.trace.DebugMode = false;
  s.trace.PassLabels = true;
  s.Snapshot(u"XL01");
  s.Label(u"* pass 1");
  EXPECT_EQ(U8(s.trace.text), "");

  PassThroughTransfer transfer;
  ClauseDriver(s, transfer, IdentityRealizer());
  EXPECT_EQ(U8(s.trace.text), "");
}

TEST_F(TraceTest, LabelsNeedThePassCheckBox) {
  s.Label(u"* pass 1");
  EXPECT_EQ(U8(s.trace.text), "");
  s.trace.PassLabels = true;
  s.Label(u"* pass 1");
  EXPECT_EQ(U8(s.trace.text), "* pass 1\n");
}

TEST_F(TraceTest, TranslateSnapshotOpensEverySentence) {
  // Leftovers of the previous sentence, including a last snapshot equal to
  // this sentence's: the clause driver clears them before its snapshot.
  s.trace.text = u"old";
  s.trace.lastClassLine = u"10 05 00 ";
  PassThroughTransfer transfer;
  ClauseDriver(s, transfer, IdentityRealizer());
  // The label "*translate" fills the ten columns exactly, and the record lists a third slot with
  // class 00 and empty Japanese.
  EXPECT_EQ(U8(s.trace.text), "**translate10 05 00 \n   あ/い//\n\n");
}

TEST_F(TraceTest, DumpShowsTraceSentenceAndJapaneseAtRangeStart) {
  s.trace.text = u"*trace\n";
  s.RangeStart = 1;
  // The output is the trace text, the sentence and a newline, then the Japanese of slot RangeStart
  // (い here), with no newline after it.
  EXPECT_EQ(U8(DumpText(s.trace, s, u"A b.")), "*trace\nA b.\nい");
}

}  // namespace
}  // namespace kotobi
