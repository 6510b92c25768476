#include "dictionary/dictionary_update.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "dictionary/dictionary_tool.h"
#include "dictionary/entry.h"
#include "frame/cp932.h"
#include "frame/file_io.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::FixtureImage;
using testing::RecordingSink;
using testing::U16;
using testing::U8;

std::string ReadBytes(const std::string& path) {
  std::string bytes, error;
  EXPECT_TRUE(ReadWholeFile(path, bytes, error)) << path << ": " << error;
  return bytes;
}

const char* const kSource =
    "apple\tりんご10\n"
    "book\t本10\t予約するr930\n"
    "book\t帳簿10\n"
    "box\t箱10\n"
    "cat\t猫12\n"
    "New York\tニューヨーク15\n"
    "zebra\tしまうま12\n";

class DictionaryUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kotobi-dict-update-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "test.dic").string();
    editor_.today = [] { return u16(u"05-17-2024"); };
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void Use(const std::string& image) {
    std::ofstream(path_, std::ios::binary) << image;
    ASSERT_GE(files_.OpenDictionaryFile(0, U16(path_)), 0);
    std::string error;
    ASSERT_TRUE(editor_.OpenHistory(U16(path_), error)) << error;
  }
  // Fetch, then store the lines (joined with CR LF).
  int Store(const std::string& headword, const std::vector<std::string>& lines, std::string* fetched = nullptr) {
    u16 old;
    editor_.FetchForEdit(U16(headword), old);
    if (fetched) *fetched = U8(old);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\r\n" : "") + lines[i];
    return editor_.StoreEdit(U16(headword), U16(joined));
  }
  std::vector<std::string> Lookup(const std::string& word) {
    std::vector<std::string> out;
    files_.StartSearch(0, U16(word));
    u16 key, alternative;
    while (files_.NextAlternative(0, key, alternative) == 1) out.push_back(U8(alternative));
    return out;
  }
  std::string History() { return U8(Cp932::Get().Decode(ReadBytes((dir_ / "test.his").string()))); }
  std::vector<std::string> Problems() { return CheckDictionaryImage(ReadBytes(path_)).problems; }

  std::filesystem::path dir_;
  std::string path_;
  RecordingSink sink_;
  DictionaryFiles files_{sink_};
  DictionaryEditor editor_{files_, sink_};
};

TEST_F(DictionaryUpdateTest, FetchGivesOneAlternativePerLine) {
  Use(FixtureImage(kSource));
  u16 lines;
  EXPECT_EQ(editor_.FetchForEdit(u"book", lines), 1);
  EXPECT_EQ(U8(lines), "本10\r\n予約するr930\r\n帳簿10");
  EXPECT_EQ(U8(editor_.EditBefore), "");
  EXPECT_EQ(U8(editor_.EditAfter), "box\t箱10\r");
  ASSERT_EQ(editor_.EditRecords.size(), 1u);
  EXPECT_EQ(editor_.FetchForEdit(u"bone", lines), 0);
  EXPECT_EQ(U8(lines), "");
  EXPECT_EQ(U8(editor_.EditAfter), "book\t本10\t予約するr930\rbook\t帳簿10\rbox\t箱10\r");
}

TEST_F(DictionaryUpdateTest, StoresAddDeleteAndReplaceWithHistory) {
  Use(FixtureImage(kSource));
  const std::string before = ReadBytes(path_);
  // Added at its key position.
  EXPECT_EQ(Store("bone", {"骨10"}), 1);
  EXPECT_EQ(Lookup("bone"), std::vector<std::string>{"骨10"});
  EXPECT_EQ(Lookup("book"), (std::vector<std::string>{"本10", "予約するr930", "帳簿10"}));
  // One of three lines replaced.
  EXPECT_EQ(Store("book", {"本10", "予約するr930", "帳面10"}), 1);
  EXPECT_EQ(Lookup("book"), (std::vector<std::string>{"本10", "予約するr930", "帳面10"}));
  // Re-ordered without a change of lines.
  EXPECT_EQ(Store("book", {"帳面10", "本10", "予約するr930"}), 1);
  EXPECT_EQ(Lookup("book"), (std::vector<std::string>{"帳面10", "本10", "予約するr930"}));
  // A line added to existing ones.
  EXPECT_EQ(Store("box", {"箱10", "ボックス10"}), 1);
  // Deleted.
  EXPECT_EQ(Store("cat", {}), 1);
  EXPECT_TRUE(Lookup("cat").empty());
  EXPECT_EQ(Lookup("New York"), std::vector<std::string>{"ニューヨーク15"});
  // Unchanged: nothing written.
  const std::string now = ReadBytes(path_);
  EXPECT_EQ(Store("box", {"箱10", "ボックス10"}), 0);
  EXPECT_EQ(ReadBytes(path_), now);
  EXPECT_NE(now, before);

  EXPECT_EQ(History(),
            "05-17-2024(ADD)bone//骨10\r\n"
            "05-17-2024(OLD)book//帳簿10\r\n"
            "05-17-2024(NEW)book//帳面10\r\n"
            "05-17-2024(DEL)book//\r\n"
            "05-17-2024(ADD)box//ボックス10\r\n"
            "05-17-2024(DEL)cat//猫12\r\n");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_TRUE(sink_.messages.empty());
}

TEST_F(DictionaryUpdateTest, ContentThatNoLongerFitsGoesToAnAppendedRecord) {
  Use(FixtureImage(kSource));
  const int lastBefore = files_.Slot(0)->lastRecord;
  // Twenty alternatives of 12 bytes: about 280 bytes, more than one record.
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back("本の意味" + std::to_string(10 + i) + "10");
  EXPECT_EQ(Store("book", lines), 1);
  EXPECT_EQ(files_.Slot(0)->lastRecord, lastBefore + 1);
  EXPECT_EQ(ReadBytes(path_).size(), static_cast<size_t>(lastBefore + 2) * kRecordSize);
  EXPECT_EQ(Lookup("book"), lines);
  EXPECT_EQ(Lookup("box"), std::vector<std::string>{"箱10"});
  // The appended record follows the last record written, ahead of the rest
  // of the chain.
  const DictionarySlot& s = *files_.Slot(0);
  const int bookRecord = s.index[InitialSlot(u"b")];
  EXPECT_EQ(files_.Record(0, bookRecord).next, lastBefore + 1);
  EXPECT_EQ(files_.Record(0, lastBefore + 1).next, s.index[InitialSlot(u"b") + 1]);
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  // Shrinking it again takes the appended record out of the chain and the
  // file: no empty record is left behind.
  EXPECT_EQ(Store("book", {"本10"}), 1);
  EXPECT_EQ(Lookup("book"), std::vector<std::string>{"本10"});
  EXPECT_EQ(files_.Slot(0)->lastRecord, lastBefore);
  const DictionaryCheck c = CheckDictionaryImage(ReadBytes(path_));
  EXPECT_TRUE(c.problems.empty());
  EXPECT_EQ(c.emptyRecords, 1);  // the one that ends every built file
  EXPECT_EQ(ReadBytes(path_).size(), static_cast<size_t>(lastBefore + 1) * kRecordSize);
}

TEST_F(DictionaryUpdateTest, KeysAtTheEdgesOfSlotsAndOfTheChain) {
  Use(FixtureImage(kSource));
  struct Case {
    const char* headword;
    const char* line;
  };
  const Case cases[] = {
      {"zzz", "最後10"},        // after every key of the last record
      {"quail", "うずら12"},    // an initial slot without any entry
      {"Aardvark", "ツチブタ12"},  // before every key
      {"apple", "林檎10"},      // the only key of its slot, replaced
      {"apricot", "あんず10"},  // after the last key of a slot
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Store(c.headword, {c.line}), 1) << c.headword;
    EXPECT_EQ(Lookup(c.headword), std::vector<std::string>{c.line}) << c.headword;
    EXPECT_EQ(Problems(), std::vector<std::string>{}) << c.headword;
  }
  for (const char* neighbour : {"zebra", "cat", "book", "New York", "box"})
    EXPECT_FALSE(Lookup(neighbour).empty()) << neighbour;
}

// A file whose I[53] is the number just past its last record (no empty
// record at the end): the first record an update appends must not take that
// number, or slot 52 searches would stop in front of it.
TEST_F(DictionaryUpdateTest, AppendingNeverTakesTheRecordThatEndsSlot52) {
  std::string image = FixtureImage(kSource);
  const int last = ReadInt16(image, 254);
  image.resize(static_cast<size_t>(last) * kRecordSize);  // drop the empty end record
  WriteInt16(image, 254, static_cast<int16_t>(last - 1));
  WriteInt16(image, static_cast<size_t>(last - 1) * kRecordSize + kTextAreaSize, 0);
  for (int n = InitialSlot(u"z") + 1; n <= 53; ++n) WriteInt16(image, static_cast<size_t>(2 * (n - 1)), static_cast<int16_t>(last));
  StampChecksum(image);
  ASSERT_EQ(CheckDictionaryImage(image).problems, std::vector<std::string>{});
  Use(image);
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back("縞馬の意味" + std::to_string(10 + i) + "10");
  EXPECT_EQ(Store("zebra", lines), 1);
  EXPECT_EQ(Lookup("zebra"), lines);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(DictionaryUpdateTest, EncodedDictionaryStoresTheEncodedKey) {
  Use(FixtureImage(kSource, true));
  std::string fetched;
  EXPECT_EQ(Store("New York", {"ニューヨーク15", "紐育15"}, &fetched), 1);
  EXPECT_EQ(fetched, "ニューヨーク15");
  EXPECT_EQ(Lookup("New York"), (std::vector<std::string>{"ニューヨーク15", "紐育15"}));
  EXPECT_EQ(Store("U.S.A.", {"米国19"}), 1);
  EXPECT_EQ(Lookup("U.S.A."), std::vector<std::string>{"米国19"});
  EXPECT_EQ(History(), "05-17-2024(ADD)New York//紐育15\r\n05-17-2024(ADD)U.S.A.//米国19\r\n");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  EXPECT_EQ(U8(editor_.StoredHeadword(u"usa. #133")), "usa. #133");  // already encoded
}

TEST_F(DictionaryUpdateTest, LinesTooLongAreRefusedWithoutAnyChange) {
  Use(FixtureImage(kSource));
  const std::string before = ReadBytes(path_);
  // Over 250 - 4 characters.
  EXPECT_EQ(Store("book", {std::string(247, 'x')}), -1);
  // Within the character limit but over one record in bytes: refused, never cut.
  std::string wide;
  for (int i = 0; i < 124; ++i) wide += "本";
  EXPECT_EQ(Store("book", {wide + "10"}), -1);
  EXPECT_EQ(sink_.messages, (std::vector<std::string>{"桁数オーバ", "桁数オーバ"}));
  EXPECT_EQ(ReadBytes(path_), before);
  // The longest lines that fit: 246 characters; 4 + 1 + 248 + 1 = 254 bytes.
  EXPECT_EQ(Store("book", {std::string(246, 'x')}), 1);
  EXPECT_EQ(Lookup("book").front().size(), 246u);
  wide.resize(wide.size() - 3);  // 123 characters of two bytes
  EXPECT_EQ(Store("book", {wide + "10", "x10"}), 1);
  EXPECT_EQ(Lookup("book"), (std::vector<std::string>{wide + "10", "x10"}));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(DictionaryUpdateTest, StoreWithoutAFetchOfThatHeadwordIsRefused) {
  Use(FixtureImage(kSource));
  const std::string before = ReadBytes(path_);
  EXPECT_EQ(editor_.StoreEdit(u"book", u"本10"), -1);
  u16 lines;
  editor_.FetchForEdit(u"box", lines);
  EXPECT_EQ(editor_.StoreEdit(u"book", u"本10"), -1);
  EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(DictionaryUpdateTest, HistoryPathFollowsTheDictionaryName) {
  EXPECT_EQ(U8(HistoryPath(u"eng.dic")), "eng.his");
  EXPECT_EQ(U8(HistoryPath(u"eng")), "eng.his");
  EXPECT_EQ(U8(HistoryPath(u"./dics.v2/eng.dic")), "./dics.v2/eng.his");
  EXPECT_EQ(U8(HistoryPath(u"C:\\kotobi\\esp.2.dic")), "C:\\kotobi\\esp.his");
  std::tm date{};
  date.tm_year = 2024 - 1900;
  date.tm_mon = 0;
  date.tm_mday = 5;
  EXPECT_EQ(U8(HistoryDate(date)), "01-05-2024");
}

// A failing write at any step leaves the old file, byte for byte.
TEST_F(DictionaryUpdateTest, WriteErrorsAtEveryStepLeaveTheOldFile) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back("本の意味" + std::to_string(10 + i) + "10");
  Use(FixtureImage(kSource));
  const std::string before = ReadBytes(path_);
  for (int failAt = 1;; ++failAt) {
    int steps = 0;
    editor_.writeStep = [&](const char* step) {
      ++steps;
      return steps != failAt || std::string(step) == "sync-folder";
    };
    sink_.messages.clear();
    const int r = Store("book", lines);
    if (r == 1) break;  // every step passed
    EXPECT_EQ(r, -2) << failAt;
    EXPECT_EQ(ReadBytes(path_), before) << failAt;
    EXPECT_EQ(History(), "") << failAt;  // no record of a change that was not made
    ASSERT_EQ(sink_.messages.size(), 1u) << failAt;
    EXPECT_NE(sink_.messages[0].find("No space left on device"), std::string::npos);
    ASSERT_LT(failAt, 100);
  }
  EXPECT_EQ(Lookup("book"), lines);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);  // no temporary files left
}

// An edit of a file that another writer replaced after it was read is
// refused: storing it would undo the other writer's change.
TEST_F(DictionaryUpdateTest, FileChangedSinceItWasReadIsNotOverwritten) {
  Use(FixtureImage(kSource));
  u16 old;
  editor_.FetchForEdit(u"book", old);
  {
    RecordingSink sink;
    DictionaryFiles files(sink);
    DictionaryEditor other(files, sink);
    ASSERT_GE(files.OpenDictionaryFile(0, U16(path_)), 0);
    u16 lines;
    other.FetchForEdit(u"cat", lines);
    ASSERT_EQ(other.StoreEdit(u"cat", u"ねこ12"), 1);
  }
  const std::string theirs = ReadBytes(path_);
  EXPECT_EQ(editor_.StoreEdit(u"book", u"本10"), -3);
  EXPECT_EQ(ReadBytes(path_), theirs);
  ASSERT_EQ(sink_.messages.size(), 1u);
  EXPECT_NE(sink_.messages[0].find("changed by another program"), std::string::npos);
  EXPECT_EQ(History(), "");
  // Fetched again, the edit lands and keeps the other one.
  EXPECT_EQ(Store("book", {"本10"}), 1);
  EXPECT_EQ(Lookup("cat"), std::vector<std::string>{"ねこ12"});
  EXPECT_EQ(Lookup("book"), std::vector<std::string>{"本10"});
}

// A process killed at any step leaves the old or the new entries.
TEST_F(DictionaryUpdateTest, KilledAtEveryStepLeavesOldOrNew) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back("本の意味" + std::to_string(10 + i) + "10");
  Use(FixtureImage(kSource));
  const std::string before = ReadBytes(path_);
  bool sawNew = false;
  for (int killAt = 1; killAt < 100 && !sawNew; ++killAt) {
    std::ofstream(path_, std::ios::binary) << before;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RecordingSink sink;
      DictionaryFiles files(sink);
      DictionaryEditor editor(files, sink);
      if (files.OpenDictionaryFile(0, U16(path_)) < 0) ::_exit(3);
      int steps = 0;
      editor.writeStep = [&](const char*) {
        if (++steps == killAt) ::_exit(86);
        return true;
      };
      u16 old;
      editor.FetchForEdit(u"book", old);
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\r\n" : "") + lines[i];
      ::_exit(editor.StoreEdit(u"book", U16(joined)) == 1 ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code == 0 || code == 86) << killAt;
    ASSERT_GE(files_.OpenDictionaryFile(0, U16(path_)), 0) << killAt;
    EXPECT_EQ(Problems(), std::vector<std::string>{}) << killAt;
    const auto book = Lookup("book");
    const bool isOld = book == std::vector<std::string>{"本10", "予約するr930", "帳簿10"};
    const bool isNew = book == lines;
    EXPECT_TRUE(isOld || isNew) << killAt;
    EXPECT_EQ(Lookup("box"), std::vector<std::string>{"箱10"}) << killAt;
    if (isNew) sawNew = true;
    EXPECT_TRUE(code != 0 || isNew);
  }
  EXPECT_TRUE(sawNew);
}

// A headword whose content grows past its record and shrinks back, again and
// again, gives back the records it no longer needs: the file never grows
// past its size after the first round, returns to its first size when the
// content shrinks, and never holds a run of empty records that stops a search.
// Same for one editor kept open (the maintenance window) and for a new
// editor per edit (one `dict edit` per change).
TEST_F(DictionaryUpdateTest, GrowingAndShrinkingAgainReusesTheEmptyRecords) {
  std::vector<std::string> longLines;
  for (int i = 0; i < 30; ++i) longLines.push_back("長い読み方の例その" + std::to_string(i) + "10");
  const std::vector<std::string> shortLines = {"本10", "書物10"};
  struct Case {
    std::vector<std::string> headwords;
    bool newEditorPerEdit;
  };
  const Case cases[] = {{{"book"}, false}, {{"book"}, true}, {{"book", "box"}, false}, {{"book", "box"}, true}};
  for (const Case& c : cases) {
    const std::string what = c.headwords.back() + (c.newEditorPerEdit ? ", new editor per edit" : ", one editor");
    Use(FixtureImage(kSource));
    const size_t sizeBefore = ReadBytes(path_).size();
    size_t sizeAfterFirstRound = 0;
    for (int round = 0; round < 200; ++round) {
      const std::string& headword = c.headwords[static_cast<size_t>(round) % c.headwords.size()];
      const std::vector<std::string>& lines = (round / c.headwords.size()) % 2 ? shortLines : longLines;
      if (c.newEditorPerEdit) {
        DictionaryFiles files(sink_);
        DictionaryEditor editor(files, sink_);
        ASSERT_GE(files.OpenDictionaryFile(0, U16(path_)), 0);
        u16 old;
        editor.FetchForEdit(U16(headword), old);
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\r\n" : "") + lines[i];
        ASSERT_EQ(editor.StoreEdit(U16(headword), U16(joined)), 1) << what << ", round " << round;
        ASSERT_GE(files_.OpenDictionaryFile(0, U16(path_)), 0);
      } else {
        ASSERT_EQ(Store(headword, lines), 1) << what << ", round " << round;
      }
      if (round + 1 == static_cast<int>(c.headwords.size())) sizeAfterFirstRound = ReadBytes(path_).size();
      ASSERT_EQ(Problems(), std::vector<std::string>{}) << what << ", round " << round;
      if (sizeAfterFirstRound) {
        ASSERT_LE(ReadBytes(path_).size(), sizeAfterFirstRound) << what << ", round " << round;
      }
    }
    EXPECT_EQ(ReadBytes(path_).size(), sizeBefore) << what;
    for (const std::string& headword : c.headwords) EXPECT_EQ(Lookup(headword), shortLines) << what;
    EXPECT_EQ(Lookup("zebra"), std::vector<std::string>{"しまうま12"}) << what;
  }
  EXPECT_TRUE(sink_.messages.empty());
}

// A file an earlier version wrote: an entry shrank and left its appended
// record empty in the chain after it. Growing the entry again writes into
// that record instead of appending one.
TEST_F(DictionaryUpdateTest, GrowingReusesAnEmptyAppendedRecordLeftInTheChain) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back("本の意味" + std::to_string(10 + i) + "10");
  Use(FixtureImage(kSource));
  const std::string original = ReadBytes(path_);
  ASSERT_EQ(Store("book", lines), 1);
  std::string image = ReadBytes(path_);
  const int bookRecord = files_.Slot(0)->index[InitialSlot(u"b")];
  const int appended = files_.Record(0, bookRecord).next;
  ASSERT_GT(appended, files_.Slot(0)->index[53]);
  // The book record as it was before the growth, the appended one blank
  // and still in the chain.
  image.replace(static_cast<size_t>(bookRecord) * kRecordSize, kTextAreaSize, original,
                static_cast<size_t>(bookRecord) * kRecordSize, kTextAreaSize);
  image.replace(static_cast<size_t>(appended) * kRecordSize, kTextAreaSize, std::string(kTextAreaSize, '\0'));
  StampChecksum(image);
  ASSERT_EQ(CheckDictionaryImage(image).problems, std::vector<std::string>{});
  Use(image);
  ASSERT_EQ(Lookup("book"), (std::vector<std::string>{"本10", "予約するr930", "帳簿10"}));
  ASSERT_EQ(Store("book", lines), 1);
  EXPECT_EQ(ReadBytes(path_).size(), image.size());
  EXPECT_EQ(files_.Record(0, bookRecord).next, appended);
  EXPECT_EQ(Lookup("book"), lines);
  EXPECT_EQ(Lookup("box"), std::vector<std::string>{"箱10"});
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// One headword whose entry spans far more records than a search may pass
// without an entry (160 lines of one record each), then deleted or shrunk:
// the records it no longer needs must not stay behind as a run of empty
// records that stops searches with a pointer error. Grown back and shrunk
// again, the file stays bounded. The entry is written by an edit (its
// records appended) or by the compiler (its records inside the slots).
TEST_F(DictionaryUpdateTest, ShrinkingAnEntryOfManyRecordsLeavesEverySearchWorking) {
  std::vector<std::string> longLines;
  for (int i = 0; i < 160; ++i) longLines.push_back("読み" + std::to_string(1000 + i) + std::string(220, 'x') + "10");
  std::string builtSource = kSource;
  for (const std::string& line : longLines) builtSource += "book\t" + line + "\n";
  const std::vector<std::string> halfLines(longLines.begin(), longLines.begin() + 80);
  const std::vector<std::string> oneLine = {"本10"};
  const std::vector<std::string> none;
  struct Case {
    const char* what;
    const std::vector<std::string>* after;
    bool builtWithTheEntry;
    bool newEditorPerEdit;
  };
  const Case cases[] = {
      {"delete", &none, false, false},          {"delete", &none, false, true},
      {"shrink to one line", &oneLine, false, false}, {"shrink to one line", &oneLine, false, true},
      {"shrink by half", &halfLines, false, false},   {"shrink by half", &halfLines, false, true},
      {"delete", &none, true, false},           {"shrink to one line", &oneLine, true, true},
      {"shrink by half", &halfLines, true, false},
  };
  // The keys other than "book" that a listing of every entry passes, and
  // how the listing ended.
  auto others = [&](int& end) {
    int count = 0;
    files_.StartSearch(0, u"*");
    u16 key, alternatives;
    while ((end = files_.NextEntry(0, key, alternatives)) == 1) count += key != u"book";
    return count;
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.what) + (c.builtWithTheEntry ? ", built" : ", edited in") +
                             (c.newEditorPerEdit ? ", new editor per edit" : ", one editor");
    Use(FixtureImage(c.builtWithTheEntry ? builtSource : std::string(kSource)));
    auto store = [&](const std::vector<std::string>& lines) {
      if (!c.newEditorPerEdit) return Store("book", lines);
      DictionaryFiles files(sink_);
      DictionaryEditor editor(files, sink_);
      EXPECT_GE(files.OpenDictionaryFile(0, U16(path_)), 0);
      u16 old;
      editor.FetchForEdit(u"book", old);
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\r\n" : "") + lines[i];
      const int r = editor.StoreEdit(u"book", U16(joined));
      EXPECT_GE(files_.OpenDictionaryFile(0, U16(path_)), 0);
      return r;
    };
    std::vector<std::string> built = {"本10", "予約するr930", "帳簿10"};
    if (c.builtWithTheEntry) {
      built.insert(built.end(), longLines.begin(), longLines.end());
      ASSERT_EQ(Lookup("book"), built) << what;
    } else {
      ASSERT_EQ(store(longLines), 1) << what;
      ASSERT_EQ(Lookup("book"), longLines) << what;
    }
    const size_t grown = ReadBytes(path_).size();
    for (int round = 0; round < 6; ++round) {
      ASSERT_EQ(store(*c.after), 1) << what << ", round " << round;
      EXPECT_EQ(Problems(), std::vector<std::string>{}) << what << ", round " << round;
      EXPECT_EQ(Lookup("book"), *c.after) << what << ", round " << round;
      for (const char* neighbour : {"apple", "box", "cat", "New York", "zebra"})
        EXPECT_EQ(Lookup(neighbour).size(), 1u) << what << ", round " << round << ": " << neighbour;
      int end = 0;
      EXPECT_EQ(others(end), 5) << what << ", round " << round;
      EXPECT_NE(end, kPointerError) << what << ", round " << round;
      ASSERT_EQ(store(longLines), 1) << what << ", round " << round;
      EXPECT_EQ(Problems(), std::vector<std::string>{}) << what << ", round " << round;
      EXPECT_EQ(Lookup("book"), longLines) << what << ", round " << round;
      // Built: the entry's records inside the slot are left behind once, and
      // the grown entry is appended.
      EXPECT_LE(ReadBytes(path_).size(), c.builtWithTheEntry ? 2 * grown : grown) << what << ", round " << round;
    }
    EXPECT_TRUE(sink_.messages.empty()) << what << ": " << sink_.messages.front();
    sink_.messages.clear();
  }
}

// Random edits against a model: after each one the file passes every check
// and holds exactly the model's entries.
TEST_F(DictionaryUpdateTest, RandomEditsKeepEveryInvariant) {
  std::mt19937 random(11);
  std::map<std::string, std::vector<std::string>> model;
  std::string source;
  // Keys in slots with and without entries, at slot edges and at the end.
  const char* const words[] = {"a", "ab", "abc", "b", "ba", "c", "m", "mm", "x", "y", "z", "zz", "zzz", "Q", "1"};
  for (const char* w : {"ab", "ba", "mm", "zz"}) {
    model[w] = {std::string(w) + "語10"};
    source += std::string(w) + "\t" + w + "語10\n";
  }
  Use(FixtureImage(source));
  for (int round = 0; round < 150; ++round) {
    const std::string word = words[random() % std::size(words)];
    std::vector<std::string> lines;
    const int count = static_cast<int>(random() % 4 == 0 ? 0 : random() % 12);
    for (int i = 0; i < count; ++i)
      lines.push_back("読み" + std::to_string(round) + "_" + std::to_string(i) + std::string(random() % 40, 'x') + "10");
    Store(word, lines);
    if (lines.empty())
      model.erase(word);
    else
      model[word] = lines;
    ASSERT_EQ(Problems(), std::vector<std::string>{}) << "round " << round << " " << word;
    std::vector<std::string> dumpProblems;
    const auto dumped = DumpDictionaryImage(ReadBytes(path_), dumpProblems);
    std::map<std::string, std::vector<std::string>> seen;
    for (const u16& line : dumped) {
      const std::string l = U8(line);
      const size_t tab = l.find('\t');
      std::string rest = l.substr(tab + 1);
      for (size_t at; (at = rest.find('\t')) != std::string::npos; rest.erase(0, at + 1))
        seen[l.substr(0, tab)].push_back(rest.substr(0, at));
      seen[l.substr(0, tab)].push_back(rest);
    }
    ASSERT_EQ(seen, model) << "round " << round;
  }
  EXPECT_TRUE(sink_.messages.empty());
}

}  // namespace
}  // namespace kotobi
