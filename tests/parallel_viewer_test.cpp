/*
 * Drives the parallel-file viewer against real files in a temporary folder made for each test.
 * Bytes writes the files in CP932, and each test checks the viewer's page text, labels and button
 * flags after Start, Continue, Save, Open, SetFontSize and Return. The fixture logs every dialog
 * call into messages or requests and answers from chosen and answer, so a test steers the dialogs
 * by setting those two fields before the call. The callback given to the viewer counts settings
 * writes in settingsWritten.
 */
#include "app/parallel_viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "frame/cp932.h"
#include "frame/file_io.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

// Encodes UTF-8 test text as CP932 bytes, so files written with it hold Japanese lines in that
// encoding.
std::string Bytes(const std::string& utf8Lines) { return Cp932::Get().Encode(U16(utf8Lines)); }

std::string ReadBytes(const std::string& path) {
  std::string bytes, error;
  // The result and the error text are dropped, so the caller sees only what ReadWholeFile left in
  // bytes, which starts empty.
  ReadWholeFile(path, bytes, error);
  return bytes;
}

// `n` sentence blocks, each "( i )", "Sentence i.", "文i。".
std::string Blocks(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    // Blocks(2, 3) yields six CR LF lines: ( 2 ) and its two lines, then ( 3 ) and its two; from
    // greater than to yields an empty string.
    out += "( " + std::to_string(i) + " )\r\nSentence " + std::to_string(i) + ".\r\n文" + std::to_string(i) + "。\r\n";
  }
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // Counts non-overlapping hits, because the search resumes after the end of each match:
  // Count("aaaa", "aa") is 2, not 3.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(SentenceMarkerTest, WhatCountsAsAMarker) {
  // A marker is a token in parentheses with one blank inside each bracket, outer blanks allowed,
  // and non-digit content such as x accepted; the rejected cases are empty or blank text, missing
  // inner blanks, and a twelve-digit number.
  for (const char* yes : {"( 1 )", "( 12345 )", " ( 7 ) ", "( x )"}) EXPECT_TRUE(IsSentenceMarker(U16(yes))) << yes;
  for (const char* no : {"", " ", "()", "(1)", "( 1)", "( 123456789012 )", "Sentence."}) {
    EXPECT_FALSE(IsSentenceMarker(U16(no))) << no;
  }
}

class ParallelViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the process id and the test name, so separate test processes and
    // consecutive tests do not share files; TearDown deletes the folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("kotobi-viewer-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    // Language slot 1 points at the test folder, and the Open test later checks this same slot for
    // the folder of the chosen file.
    settings.languages[1].parallelFolder = U16(dir_.string());
    dialogs.message = [this](u16view text, u16view title) { messages.push_back(U8(title) + " | " + U8(text)); };
    dialogs.askYesNo = [this](u16view text, u16view) {
      messages.push_back(U8(text));
      return answer;
    };
    dialogs.chooseSaveFile = [this](const SaveDialogRequest& request) {
      requests.push_back(U8(request.proposedName) + " | " + U8(request.filter));
      return chosen;
    };
    // Open answers with the chosen path and filter index 1; both file dialogs log a title or
    // proposed name together with the filter, so tests compare the exact request text.
    dialogs.chooseOpenFile = [this](const OpenDialogRequest& request) {
      requests.push_back(U8(request.title) + " | " + U8(request.filter));
      return OpenDialogAnswer{chosen, 1};
    };
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string Page() const { return U8(viewer.view.PageText); }

  std::filesystem::path dir_;
  SettingsStore settings;
  DocumentRecorder documents{"", settings, {}};
  int settingsWritten = 0;
  ViewerDialogs dialogs;
  // The viewer gets forwarding lambdas, not a copy of dialogs, because SetUp fills dialogs only
  // after the viewer is built; each call reads the handler in place at that moment.
  ParallelViewer viewer{settings, documents, [this] { ++settingsWritten; }, ViewerDialogs{
      [this](u16view t, u16view h) { dialogs.message(t, h); },
      [this](u16view t, u16view h) { return dialogs.askYesNo(t, h); },
      [this](const OpenDialogRequest& r) { return dialogs.chooseOpenFile(r); },
      [this](const SaveDialogRequest& r) { return dialogs.chooseSaveFile(r); }}};
  std::vector<std::string> messages;
  std::vector<std::string> requests;
  std::string chosen;
  bool answer = true;
};

TEST_F(ParallelViewerTest, FiveHundredBlocksAPageThenContinue) {
  // A header and 501 blocks, one more than a page holds, so the page stops at block 500 and the
  // marker of block 501 waits as PendingMarker.
  const std::string path = Write("big.ej", Bytes(" FILE=BIG.ENG    2026/12/13   07:00:00\r\n") + Blocks(1, 501));
  ASSERT_TRUE(viewer.Start(path, false));
  EXPECT_EQ(U8(viewer.view.Caption), "コトビ(対訳ファイル表示) " + path);
  EXPECT_EQ(U8(viewer.view.HeaderLabel), " FILE=BIG.ENG    2026/12/13   07:00:00");
  EXPECT_EQ(Count(Page(), "Sentence "), 500);
  EXPECT_EQ(Page().find("FILE="), std::string::npos);  // the header is no block
  EXPECT_EQ(Page().find("( 501 )"), std::string::npos);
  // Each sentence block on the page gets a line holding one blank between its source and Japanese
  // lines, and an empty line after it.
  EXPECT_TRUE(Page().ends_with("( 500 )\r\nSentence 500.\r\n \r\n文500。\r\n\r\n")) << Page().substr(Page().size() - 60);
  EXPECT_TRUE(viewer.PageFull);
  EXPECT_TRUE(viewer.view.ContinueShown && viewer.view.ContinueEnabled);
  EXPECT_EQ(U8(viewer.PendingMarker), "( 501 )");

  // Continue shows the next page, starting at the pending marker. Only one block is left, so the
  // page is not full and the button stays visible but disabled. A further Continue leaves the page
  // unchanged.
  viewer.Continue();
  EXPECT_EQ(Page(), "( 501 )\r\nSentence 501.\r\n \r\n文501。\r\n\r\n");
  EXPECT_FALSE(viewer.PageFull);
  EXPECT_TRUE(viewer.view.ContinueShown);
  EXPECT_FALSE(viewer.view.ContinueEnabled);
  viewer.Continue();  // nothing more
  EXPECT_EQ(Count(Page(), "Sentence "), 1);
}

TEST_F(ParallelViewerTest, ExactlyFiveHundredBlocksIsOnePage) {
  // Exactly 500 blocks fill the page without overflow: no marker follows the 500th, so PageFull
  // stays off and the Continue button stays hidden.
  ASSERT_TRUE(viewer.Start(Write("500.ej", Bytes("header\r\n") + Blocks(1, 500)), false));
  EXPECT_EQ(Count(Page(), "Sentence "), 500);
  EXPECT_FALSE(viewer.PageFull);
  EXPECT_FALSE(viewer.view.ContinueShown);
}

TEST_F(ParallelViewerTest, SentenceAndWordByWordBlocksAreLaidOutApart) {
  // A translated sentence, then a word-by-word result in two blocks (the
  // second with the one-blank marker), then a long source line.
  const std::string longSource(90, 'a');
  const std::string file =
      "header\r\n"
      "( 1 )\r\nI have a book.\r\n私は本を持っている。\r\n"
      "( 2 )\r\nThe boys were playing\r\nその 少年たち だった 遊んでいる\r\n"
      " \r\nin the park.\r\nで その 公園\r\n"
      "( 3 )\r\n" + longSource + "\r\n長い 文 です\r\n";
  ASSERT_TRUE(viewer.Start(Write("styles.ej", Bytes(file)), false));
  // Block 2 and its continuation after the one-blank marker keep source and Japanese lines
  // together with no blank line between. Blocks 1 and 3, which have no continuation, get that
  // line. The blanks inside the Japanese line of block 3 and its 90-letter source do not change
  // this.
  EXPECT_EQ(Page(),
            "( 1 )\r\nI have a book.\r\n \r\n私は本を持っている。\r\n\r\n"
            "( 2 )\r\nThe boys were playing\r\nその 少年たち だった 遊んでいる\r\n\r\n"
            "in the park.\r\nで その 公園\r\n\r\n"
            "( 3 )\r\n" + longSource + "\r\n \r\n長い 文 です\r\n\r\n");
}

TEST_F(ParallelViewerTest, AFileWithoutHeaderKeepsItsFirstBlock) {
  const std::string path = Write("copy.ej", Bytes(Blocks(1, 2)));
  ASSERT_TRUE(viewer.Start(path, false));
  // With no header the first line is a marker and stays a block, and the header label shows the
  // file name instead.
  EXPECT_EQ(U8(viewer.view.HeaderLabel), "copy.ej");
  EXPECT_EQ(Count(Page(), "Sentence "), 2);
}

TEST_F(ParallelViewerTest, UnreadableAndStrangeFiles) {
  EXPECT_FALSE(viewer.Start((dir_ / "none.ej").string(), false));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("ファイルが開けません"), std::string::npos) << messages[0];
  EXPECT_FALSE(viewer.Start(dir_.string(), false));  // a folder

  // A binary file shows as text without a crash; UTF-8 is read as such.
  std::string binary = "\x00\x01\xff\xfe( 1 )\r\n";
  binary += std::string(5000, '\x80');
  // The binary file has a marker after four odd bytes and is followed by 5000 high bytes; the test
  // only requires that Start succeeds.
  ASSERT_TRUE(viewer.Start(Write("binary.ej", binary), false));
  ASSERT_TRUE(viewer.Start(Write("utf8.ej", "header\r\n( 1 )\r\nĉu?\r\n本\r\n"), false));
  EXPECT_NE(Page().find("ĉu?"), std::string::npos);
  // An empty file gives an empty page.
  ASSERT_TRUE(viewer.Start(Write("empty.ej", ""), false));
  EXPECT_EQ(Page(), "");

  // A file larger than the viewer reads is refused with the reason.
  const std::string huge = (dir_ / "huge.ej").string();
  { std::ofstream(huge, std::ios::binary) << "x"; }
  // resize_file extends the one-byte file with zero bytes to 10 past the limit, so the size check
  // is reached without writing that much data from the test.
  std::filesystem::resize_file(huge, kViewerMaxFileBytes + 10);
  messages.clear();
  EXPECT_FALSE(viewer.Start(huge, false));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("大きすぎます"), std::string::npos) << messages[0];
}

TEST_F(ParallelViewerTest, ScratchFileIsSavedAsParallelTextAndEmptied) {
  // The scratch file holds blocks with no header line; Start with true treats it as the scratch
  // file, which turns Save on and Open off.
  const std::string scratch = Write("kotobi_tmp.txt", Bytes(Blocks(1, 3)));
  documents.LastSourceName = u"story.part.eng";
  ASSERT_TRUE(viewer.Start(scratch, true));
  EXPECT_EQ(U8(viewer.view.HeaderLabel), "kotobi_tmp.txt");
  EXPECT_TRUE(viewer.view.SaveEnabled);
  EXPECT_FALSE(viewer.view.OpenEnabled);
  viewer.Open();  // not while the scratch file is shown
  EXPECT_TRUE(requests.empty());

  // Cancelled: nothing happens.
  EXPECT_FALSE(viewer.Save());
  // The proposed name comes from LastSourceName with its last extension replaced: story.part.eng
  // gives story.ej.
  EXPECT_EQ(requests, std::vector<std::string>{"story.ej | 対訳ファイル (*.ej)|*.ej|"});
  EXPECT_EQ(ReadBytes(scratch), Bytes(Blocks(1, 3)));

  // An existing file and the answer No: nothing is written.
  chosen = Write("story.ej", "keep");
  answer = false;
  EXPECT_FALSE(viewer.Save());
  EXPECT_EQ(ReadBytes(chosen), "keep");
  EXPECT_EQ(messages, std::vector<std::string>{"上書きしてもいいですか"});

  answer = true;
  EXPECT_TRUE(viewer.Save());
  // The saved file gets the chosen file name as its header line, followed by the scratch bytes
  // unchanged. After that succeeds, the scratch is emptied, LastParallelName is set and settings
  // are written once.
  EXPECT_EQ(ReadBytes(chosen), "story.ej\r\n" + Bytes(Blocks(1, 3)));
  EXPECT_EQ(ReadBytes(scratch), "");
  EXPECT_EQ(U8(documents.LastParallelName), "story.ej");
  EXPECT_EQ(settingsWritten, 1);

  // A save that cannot be written leaves the scratch file as it was.
  std::ofstream(scratch, std::ios::binary) << Bytes(Blocks(1, 1));
  // A path inside a folder that does not exist makes the write fail; the scratch must keep its
  // content, because it is emptied only after a good save.
  chosen = (dir_ / "no-such-folder" / "x.ej").string();
  messages.clear();
  EXPECT_FALSE(viewer.Save());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("保存できませんでした"), std::string::npos) << messages[0];
  EXPECT_EQ(ReadBytes(scratch), Bytes(Blocks(1, 1)));
}

TEST_F(ParallelViewerTest, OpenShowsAnotherFile) {
  ASSERT_TRUE(viewer.Start(Write("a.ej", Bytes("A\r\n") + Blocks(1, 1)), false));
  // A file shown from disk, not the scratch, cannot be saved, and Save returns false without a
  // dialog.
  EXPECT_FALSE(viewer.view.SaveEnabled);
  EXPECT_FALSE(viewer.Save());
  std::filesystem::create_directories(dir_ / "other");
  chosen = (dir_ / "other" / "b.ej").string();
  std::ofstream(chosen, std::ios::binary) << Bytes("B\r\n") + Blocks(7, 8);
  viewer.Open();
  EXPECT_EQ(requests, std::vector<std::string>{"コトビ(入力対訳ファイル名) | 対訳ファイル(*.ej)|*.ej|"});
  EXPECT_EQ(U8(viewer.view.Caption), "コトビ(対訳ファイル表示) " + chosen);
  EXPECT_EQ(U8(viewer.view.HeaderLabel), "B");
  EXPECT_NE(Page().find("( 7 )"), std::string::npos);
  EXPECT_EQ(Page().find("( 1 )"), std::string::npos);
  // Opening remembers the folder of the chosen file, with a trailing slash, in language slot 1 and
  // writes settings once.
  EXPECT_EQ(U8(settings.languages[1].parallelFolder), (dir_ / "other").string() + "/");
  EXPECT_EQ(settingsWritten, 1);
  // A file that cannot be read keeps the page shown.
  chosen = (dir_ / "none.ej").string();
  // A failed Open leaves the page shown before it in place.
  viewer.Open();
  EXPECT_NE(Page().find("( 7 )"), std::string::npos);
}

TEST_F(ParallelViewerTest, FontSizesAndReturn) {
  ASSERT_TRUE(viewer.Start(Write("a.ej", Bytes("A\r\n") + Blocks(1, 1)), false));
  EXPECT_EQ(viewer.view.FontSize, kViewerDefaultFontSize);
  viewer.SetFontSize(11);
  EXPECT_EQ(viewer.view.FontSize, 11);
  // 11 is taken and 13 is not, so SetFontSize refuses some sizes and keeps the last size it took.
  viewer.SetFontSize(13);
  EXPECT_EQ(viewer.view.FontSize, 11);
  // Return closes the view and empties the page.
  viewer.Return();
  EXPECT_TRUE(viewer.view.Closed);
  EXPECT_EQ(Page(), "");
}

TEST_F(ParallelViewerTest, ReturningRestartsTheScratchFile) {
  const std::string scratch = (dir_ / "kotobi_tmp.txt").string();
  // A recorder that writes its scratch file into the test folder, shared with a viewer that has no
  // settings callback and no dialogs.
  DocumentRecorder recorder(scratch, settings, {});
  CurrentPair pair;
  pair.input = u"One.";
  pair.result = u"一。";
  recorder.RecordPair(pair);
  ParallelViewer shown(settings, recorder, {}, {});
  ASSERT_TRUE(shown.Start(scratch, true));
  // Starting the viewer on the scratch file clears the recorder's count of unsaved pairs.
  EXPECT_EQ(recorder.UnsavedPairs, 0);
  shown.Return();
  pair.input = u"Two.";
  pair.result = u"二。";
  recorder.RecordPair(pair);
  // After Return the scratch starts afresh: only the pair Two is in it, numbered ( 1 ).
  EXPECT_EQ(ReadBytes(scratch), Bytes("( 1 )\r\nTwo.\r\n二。\r\n"));
}

}  // namespace
}  // namespace kotobi
