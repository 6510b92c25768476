/*
 * Tests the parallel-text format, the document recorder and the settings store through their
 * public calls. Format tests encode and decode in memory. Recorder and settings tests run in a
 * fresh per-test folder from TempFolder. The recorder fixture builds one DocumentRecorder whose
 * dialog callbacks read fixture fields, so each test scripts the answers and inspects what was
 * asked, proposed or reported. A fixed clock keeps header lines comparable, and saved files are
 * checked by decoding them back into blocks.
 */
#include "app/documents.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/parallel_text.h"
#include "app/settings.h"
#include "frame/cp932.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

namespace fs = std::filesystem;

// Copies the whole file as raw bytes; if the file cannot be opened nothing is inserted and the
// result is an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Binary mode keeps "\n" untranslated; the temporary stream is closed at the end of the statement,
// so the file is complete before any later read.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps concurrent runs and separate tests out of each other's
    // folders; remove_all first clears leftovers from an earlier run.
    dir = fs::temp_directory_path() /
          ("kotobi_documents_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Owner permissions are added back before removal so the cleanup does not depend on what a
    // test did to the folder's mode.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  fs::path dir;
};

// --- Parallel-text files -----------------------------------------------------

TEST(ParallelTextTest, BytesOfAFileAndBack) {
  ParallelText text;
  text.hasHeader = true;
  text.header = u" FILE=PAGE.HTML    2024/05/06   07:08:09";
  // Sentence number 0 marks a block without a numbered marker; the third block carries line breaks
  // in both texts.
  text.blocks = {{1, u"I have a book.", u"私は本を持っている。"},
                 {0, u"word", u"語"},
                 {12, u"Two\r\nlines", u"二\n行"}};
  const std::string bytes = EncodeParallelText(text);
  // Each block is a marker line, the source and the translation, each ended by CRLF; non-ASCII
  // text is code page 932, and every line-break character inside a text becomes one space, so
  // "\r\n" gives two spaces and "\n" one.
  EXPECT_EQ(bytes,
            " FILE=PAGE.HTML    2024/05/06   07:08:09\r\n"
            "( 1 )\r\nI have a book.\r\n\x8E\x84\x82\xCD\x96\x7B\x82\xF0\x8E\x9D\x82\xC1\x82\xC4\x82\xA2\x82\xE9\x81\x42\r\n"
            " \r\nword\r\n\x8C\xEA\r\n"
            "( 12 )\r\nTwo  lines\r\n\x93\xF1 \x8D\x73\r\n");
  ParallelText back;
  std::string error;
  ASSERT_TRUE(DecodeParallelText(bytes, back, error)) << error;
  EXPECT_TRUE(back.hasHeader);
  EXPECT_EQ(back.header, text.header);
  ASSERT_EQ(back.blocks.size(), 3u);
  EXPECT_EQ(back.blocks[0], text.blocks[0]);
  EXPECT_EQ(back.blocks[1], text.blocks[1]);
  // The third block cannot compare equal after decoding because its line breaks were flattened, so
  // only its number and flattened source are checked.
  EXPECT_EQ(back.blocks[2].sentence, 12);
  EXPECT_EQ(U8(back.blocks[2].source), "Two  lines");
}

TEST(ParallelTextTest, ReaderRejectsWhatIsNotBlocks) {
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    size_t blocks;
  };
  // A leading "( 1 )" is read as a block rather than a header, LF line ends and UTF-8 are
  // accepted, a block that stops after its source fails, and empty input succeeds with no blocks.
  const Case cases[] = {
      {"scratch file without header", "( 1 )\r\na\r\nb\r\n", true, 1},
      {"LF line ends, UTF-8", "head\n( 1 )\na\n\xE8\xAA\x9E\n", true, 1},
      {"two lines over", "( 1 )\r\na\r\n", false, 0},
      {"bad marker", "x\r\n[1]\r\na\r\nb\r\n", false, 0},
      {"empty file", "", true, 0},
  };
  for (const Case& c : cases) {
    ParallelText text;
    std::string error;
    EXPECT_EQ(DecodeParallelText(c.bytes, text, error), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(text.blocks.size(), c.blocks) << c.name;
    } else {
      EXPECT_FALSE(error.empty()) << c.name;
    }
  }
}

TEST(ParallelTextTest, HeaderLinesAndProposedNames) {
  // The file name is uppercased and padded between the name, date and time fields.
  EXPECT_EQ(U8(SourceHeaderLine(u"page.html", u"2024/05/06", u"07:08:09")),
            " FILE=PAGE.HTML    2024/05/06   07:08:09");
  EXPECT_EQ(U8(KeyboardHeaderLine(u"2024/05/06", u"07:08:09")), " FILE=ｷｰﾎﾞｰﾄﾞ　2024/05/06   07:08:09");
  EXPECT_EQ(U8(NewDocumentHeaderLine(u"2024/05/06", u"07:08:09")), " FILE=       　2024/05/06   07:08:09");
  // Everything from the first dot on is replaced by ".ej", and an empty name falls back to
  // "KB.ej".
  EXPECT_EQ(U8(ProposedParallelName(u"report.v2.txt")), "report.ej");
  EXPECT_EQ(U8(ProposedParallelName(u"")), "KB.ej");
  EXPECT_EQ(U8(BlockMarker(1)), "( 1 )");
  EXPECT_EQ(U8(BlockMarker(0)), " ");
}

// --- Recording and saving ---------------------------------------------------

class DocumentRecorderTest : public TempFolder {
 protected:
  // Built on first use; the callbacks capture this and read answer and savePath when called, so a
  // test may change its script between calls.
  DocumentRecorder& Recorder() {
    if (!recorder) {
      DocumentDialogs d;
      d.askYesNo = [this](u16view question, u16view) {
        questions.push_back(U8(question));
        return answer;
      };
      d.chooseSaveFile = [this](const SaveDialogRequest& r) {
        proposed.push_back(U8(r.proposedName));
        return savePath;
      };
      d.reportError = [this](u16view message, u16view) { errors.push_back(U8(message)); };
      recorder = std::make_unique<DocumentRecorder>((dir / "kotobi_tmp.txt").string(), settings, d);
      recorder->clock = [](u16& date, u16& time) {
        date = u"2024/05/06";
        time = u"07:08:09";
      };
    }
    return *recorder;
  }
  static CurrentPair Pair(const char* in, const char* out, int counter) {
    CurrentPair p;
    p.input = U16(in);
    p.result = U16(out);
    p.sentenceCounter = static_cast<int16_t>(counter);
    return p;
  }
  // EXPECT rather than ASSERT lets the test go on with whatever blocks were decoded.
  std::vector<ParallelBlock> SavedBlocks() {
    ParallelText text;
    std::string error;
    EXPECT_TRUE(DecodeParallelText(ReadBytes(savePath), text, error)) << error;
    return text.blocks;
  }

  SettingsStore settings;
  std::unique_ptr<DocumentRecorder> recorder;
  std::vector<std::string> questions;
  std::vector<std::string> proposed;
  std::vector<std::string> errors;
  std::string savePath;
  bool answer = true;
};

TEST_F(DocumentRecorderTest, TheSameSentenceTwiceIsRecordedOnceAndNoNumberTwice) {
  DocumentRecorder& r = Recorder();
  r.StartSource(u"doc.v1.txt", u"/docs/");
  // Trace: the repeat of the first pair adds nothing, "Other." still gets a new number although
  // its counter is unchanged, and "Two." is kept only once it has a translation, giving sentences
  // 1, 2 and 3.
  r.RecordPair(Pair("One.", "一。", 0));
  r.RecordPair(Pair("One.", "一。", 0));         // the same pair again
  r.RecordPair(Pair("Other.", "他。", 0));       // another text, same counter
  r.RecordPair(Pair("Two.", "", 1));             // nothing translated
  r.RecordPair(Pair("Two.", "二。", 1));
  ASSERT_EQ(r.Blocks().size(), 3u);
  EXPECT_EQ(r.Blocks()[0].sentence, 1);
  EXPECT_EQ(r.Blocks()[1].sentence, 2);
  EXPECT_EQ(r.Blocks()[2].sentence, 3);
  // After recording, the temporary file holds exactly the encoded blocks with no header line.
  EXPECT_EQ(ReadBytes(dir / "kotobi_tmp.txt"), EncodeBlocks(r.Blocks()));
  EXPECT_EQ(r.UnsavedPairs, 1);
}

TEST_F(DocumentRecorderTest, WordByWordLinesBecomeBlocks) {
  DocumentRecorder& r = Recorder();
  // Word-by-word output is read as source and translation line pairs separated by blank lines;
  // trailing spaces are trimmed but inner ones kept, CRLF and LF both end lines, the unpaired last
  // line is dropped and only the first block is numbered.
  CurrentPair p = Pair("I have", "I   have  \r\n私 持つ\r\n\r\na book\n一冊の本\n\ntrailing", 0);
  p.outputMode = 0;
  p.wordByWordText = u"x";
  r.RecordPair(p);
  ASSERT_EQ(r.Blocks().size(), 2u);
  EXPECT_EQ(r.Blocks()[0], (ParallelBlock{1, u"I   have", u"私 持つ"}));
  EXPECT_EQ(r.Blocks()[1], (ParallelBlock{0, u"a book", u"一冊の本"}));
}

TEST_F(DocumentRecorderTest, SaveWritesHeaderAndBlocksAndRecordingGoesOn) {
  DocumentRecorder& r = Recorder();
  savePath = (dir / "out.ej").string();
  // With nothing recorded the save dialog is never opened and no file is made.
  EXPECT_EQ(r.SaveParallelText(1, Pair("", "", 0)), SaveOutcome::NothingToSave);
  EXPECT_FALSE(fs::exists(savePath));
  EXPECT_TRUE(proposed.empty());

  r.StartSource(u"page.v2.html", u"/docs/");
  r.RecordPair(Pair("One.", "一。", 0));
  // The pair passed to the save is recorded first, so the file holds two blocks.
  EXPECT_EQ(r.SaveParallelText(1, Pair("Two.", "二。", 1)), SaveOutcome::Saved);
  EXPECT_EQ(proposed.back(), "page.ej");
  EXPECT_EQ(r.UnsavedPairs, -1);
  // The chosen file's folder, with a trailing slash, becomes the language's parallel-text folder.
  EXPECT_EQ(U8(settings.Current().parallelFolder), dir.string() + "/");
  // 43 header characters plus CRLF; the header keeps the full source name while the proposed file
  // name drops everything after the first dot.
  EXPECT_EQ(ReadBytes(savePath).substr(0, 45), " FILE=PAGE.V2.HTML    2024/05/06   07:08:09\r\n");
  EXPECT_EQ(SavedBlocks().size(), 2u);

  // Pairs after a save are recorded and the next save has them all.
  r.RecordPair(Pair("Three.", "三。", 2));
  EXPECT_EQ(r.UnsavedPairs, 1);
  EXPECT_EQ(r.SaveParallelText(1, Pair("Three.", "三。", 2)), SaveOutcome::Saved);
  // Only the second save finds an existing file, so the overwrite question is asked exactly once;
  // passing the already-recorded pair again does not duplicate it.
  EXPECT_EQ(questions, std::vector<std::string>{"上書きしてもいいですか"});
  const std::vector<ParallelBlock> blocks = SavedBlocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(U8(blocks[2].source), "Three.");
}

TEST_F(DocumentRecorderTest, FailedOrRefusedSavesKeepThePairsUnsaved) {
  DocumentRecorder& r = Recorder();
  r.RecordPair(Pair("One.", "一。", 0));

  // An empty path from the save dialog counts as a cancel.
  savePath = "";  // cancelled
  EXPECT_EQ(r.SaveParallelText(1, Pair("One.", "一。", 0)), SaveOutcome::Cancelled);
  EXPECT_EQ(r.UnsavedPairs, 1);

  fs::create_directories(dir / "locked");
  savePath = (dir / "locked" / "out.ej").string();
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // A root user bypasses the permission bits, so the write-failure checks only run for other
  // users.
  if (::geteuid() != 0) {
    EXPECT_EQ(r.SaveParallelText(1, Pair("One.", "一。", 0)), SaveOutcome::Failed);
    EXPECT_EQ(r.UnsavedPairs, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("対訳ファイルを保存できませんでした"), std::string::npos);
  }

  // Refusing to overwrite leaves the old file as it was.
  savePath = (dir / "old.ej").string();
  WriteBytes(savePath, "keep me");
  answer = false;
  EXPECT_EQ(r.SaveParallelText(1, Pair("One.", "一。", 0)), SaveOutcome::Cancelled);
  EXPECT_EQ(ReadBytes(savePath), "keep me");
  // Asking 0 with a No answer does not save.
  EXPECT_EQ(r.SaveParallelText(0, Pair("One.", "一。", 0)), SaveOutcome::NothingToSave);
  EXPECT_EQ(r.UnsavedPairs, 1);
}

TEST_F(DocumentRecorderTest, NewDocumentHonoursTheAnswer) {
  DocumentRecorder& r = Recorder();
  r.RecordPair(Pair("One.", "一。", 0));

  // Yes, then the save is cancelled: nothing is emptied.
  answer = true;
  savePath = "";
  // Agreeing to save and then cancelling the dialog returns false and keeps the record.
  EXPECT_FALSE(r.NewDocument(Pair("One.", "一。", 0)));
  EXPECT_EQ(r.Blocks().size(), 1u);

  // Yes and a save: the file is written, then the record restarts.
  savePath = (dir / "new.ej").string();
  // After a successful save the record, the unsaved count and the temporary file are reset and the
  // header becomes the new-document one.
  EXPECT_TRUE(r.NewDocument(Pair("One.", "一。", 0)));
  EXPECT_EQ(SavedBlocks().size(), 1u);
  EXPECT_TRUE(r.Blocks().empty());
  EXPECT_EQ(r.UnsavedPairs, 0);
  EXPECT_EQ(U8(r.HeaderLine), " FILE=       　2024/05/06   07:08:09");
  EXPECT_EQ(ReadBytes(dir / "kotobi_tmp.txt"), "");

  // No: nothing saved, the record restarts all the same.
  r.RecordPair(Pair("Two.", "二。", 0));
  answer = false;
  fs::remove(savePath);
  EXPECT_TRUE(r.NewDocument(Pair("Two.", "二。", 0)));
  EXPECT_FALSE(fs::exists(savePath));
  EXPECT_TRUE(r.Blocks().empty());
}

// Extensions compare without case; ".eng" is a sentence-unit file only for language 1 and ".esp"
// only for language 2, HTML extensions win at any language, ".bun" always means sentence units,
// and anything else is free text.
TEST(SourceKindTest, KindFromTheName) {
  struct Case {
    const char* name;
    int16_t language;
    SourceFileKind kind;
  };
  const Case cases[] = {
      {"text.ENG", 1, SourceFileKind::SentenceUnit}, {"text.esp", 2, SourceFileKind::SentenceUnit},
      {"text.eng", 2, SourceFileKind::FreeText},     {"notes.txt", 1, SourceFileKind::FreeText},
      {"page.HTM", 1, SourceFileKind::Html},         {"page.html", 0, SourceFileKind::Html},
      {"list.bun", 0, SourceFileKind::SentenceUnit},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindOfSourceFile(U16(c.name), c.language), c.kind) << c.name;
  }
}

// --- Settings -----------------------------------------------------------------

class SettingsTest : public TempFolder {};

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
  // The argument is the default folder for every language's paths; a missing file is not an error
  // and yields no warning.
  SettingsStore s(u"/home/u/");
  std::string warning;
  EXPECT_TRUE(s.Load((dir / "kotobi95.ini").string(), warning));
  EXPECT_TRUE(warning.empty());
  EXPECT_EQ(s.currentLanguage, 1);
  EXPECT_EQ(U8(s.Current().basicDictionary), "engj95");
  EXPECT_EQ(U8(s.Current().specialisedDictionary), "compej95");
  EXPECT_FALSE(s.UseSpecialised());
  EXPECT_EQ(U8(s.languages[2].sentenceUnitFolder), "/home/u/");
}

TEST_F(SettingsTest, WriteAllSettingsWritesEveryKeyInCodePage932AndReadsBack) {
  const std::string path = (dir / "kotobi95.ini").string();
  SettingsStore s(u"/home/u/");
  s.currentLanguage = 2;
  s.languages[2].useSpecialised = u"1";
  const u16 longFolder = u"/data/" + u16(300, u'x') + u"/";
  s.languages[1].sourceFolder = longFolder;
  std::string error;
  ASSERT_TRUE(s.WriteAllSettings(path, error)) << error;

  const std::string bytes = ReadBytes(path);
  bool valid = false;
  // The validity flag serves only to prove the file is not UTF-8.
  Utf8ToUtf16(bytes, &valid);
  EXPECT_FALSE(valid);  // code page 932, not UTF-8
  IniFile ini;
  ASSERT_TRUE(ini.Parse(Cp932::Get().Decode(bytes)));
  int keys = 0;
  // Eight keys are tried in each of four sections and exactly 20 must exist, so adding or dropping
  // a written key changes the count.
  for (const u16view section : {u16view(u"Kotobi95"), kLanguageSections[0], kLanguageSections[1], kLanguageSections[2]}) {
    for (const u16view key : {u16view(u"言語"), u16view(u"ﾌｫﾝﾄ"), u16view(u"基本辞書"), u16view(u"専門辞書"),
                              u16view(u"専門辞書使用"), u16view(u"原文パス"), u16view(u"対訳ファイルパス"),
                              u16view(u"文単位変換パス")}) {
      bool found = false;
      ini.Get(section, key, u"", &found);
      keys += found ? 1 : 0;
    }
  }
  EXPECT_EQ(keys, 20);
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);

  SettingsStore back;
  std::string warning;
  ASSERT_TRUE(back.Load(path, warning));
  EXPECT_EQ(back.currentLanguage, 2);
  EXPECT_TRUE(back.UseSpecialised());
  // A value of over 300 characters comes back whole.
  EXPECT_EQ(back.languages[1].sourceFolder, longFolder);  // long values are not cut
}

TEST_F(SettingsTest, LanguageValuesAndUtf8Files) {
  struct Case {
    const char* value;
    int16_t language;
  };
  // Only these two spellings select a language; the other katakana form and any other value give
  // 0.
  const Case cases[] = {{"英語", 1}, {"ｴｽﾍﾟﾗﾝﾄ語", 2}, {"エスペラント語", 0}, {"その他", 0}};
  const std::string path = (dir / "kotobi95.ini").string();
  for (const Case& c : cases) {
    // A UTF-8 file with LF line ends is read as well.
    WriteBytes(path, std::string("[Kotobi95]\n言語=") + c.value + "\n[英語]\n基本辞書=/my/dict.dic\n");
    SettingsStore s;
    std::string warning;
    ASSERT_TRUE(s.Load(path, warning)) << c.value;
    EXPECT_EQ(s.currentLanguage, c.language) << c.value;
    EXPECT_EQ(U8(s.languages[1].basicDictionary), "/my/dict.dic");
    EXPECT_EQ(U8(s.ReadSetting(u"英語", u"基本辞書", u"x")), "/my/dict.dic");
  }
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndIsKeptAside) {
  const std::string path = (dir / "kotobi95.ini").string();
  // Binary bytes with NULs, text with no sections or keys, and a section header followed by one
  // non-ASCII byte are all treated as damaged.
  const std::string damaged[] = {std::string("\x7F" "ELF\0\0\x01", 7), "just some text\nno keys\n",
                                 "[Kotobi95]\n\x82"};
  for (const std::string& bytes : damaged) {
    WriteBytes(path, bytes);
    SettingsStore s;
    std::string warning;
    EXPECT_FALSE(s.Load(path, warning));
    EXPECT_NE(warning.find("defaults"), std::string::npos);
    EXPECT_EQ(s.currentLanguage, 1);
    EXPECT_FALSE(fs::exists(path));
    // Each round writes the file afresh, because the previous round's Load moved it to the
    // ".damaged" name.
    EXPECT_EQ(ReadBytes(path + ".damaged"), bytes);
  }
}

TEST_F(SettingsTest, UnknownKeysSurviveAWrite) {
  const std::string path = (dir / "kotobi95.ini").string();
  WriteBytes(path, "[Extra]\nmine=kept\n");
  SettingsStore s;
  std::string warning;
  ASSERT_TRUE(s.Load(path, warning));
  std::string error;
  ASSERT_TRUE(s.WriteAllSettings(path, error));
  SettingsStore back;
  ASSERT_TRUE(back.Load(path, warning));
  // A section the store does not know is carried through WriteAllSettings unchanged.
  EXPECT_EQ(U8(back.ReadSetting(u"Extra", u"mine", u"")), "kept");
}

}  // namespace
}  // namespace kotobi
