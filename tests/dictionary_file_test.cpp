/*
 * Checks the dictionary file layer on images held in memory or written to disk. It covers opening
 * and index checks, how a pattern chooses its search mode, the order in which searches walk record
 * chains, and how searches behave on corrupt chains and indexes, then the settings-driven
 * Dictionaries layer built on it. Images come from FixtureImage, which builds them from
 * TAB-separated source text, or from RawImage, which lays out records and next pointers directly
 * so that broken files can be made. Each search is drained through All, and its final code and the
 * sink's messages are compared.
 */
#include "dictionary/dictionary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "dictionary/dictionaries.h"
#include "dictionary/dictionary_tool.h"
#include "frame/cp932.h"
#include "frame/session.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::FixtureImage;
using testing::RecordingSink;
using testing::U16;
using testing::U8;

// Turns UTF-8 test text into CP932 bytes, because RawImage stores record text exactly as given.
std::string Sjis(const std::string& utf8) { return Cp932::Get().Encode(U16(utf8)); }

// A file image from raw record text areas (bytes) and next pointers; the
// index covers them all as slot 1..52 starting at record 1.
struct Raw {
  // Copied into the record's text area; anything beyond kTextAreaSize is dropped.
  std::string bytes;
  // Written as a 16-bit value just after the text area; it may be 0, negative or past the last
  // record on purpose.
  int next;
};
// Record 0 holds the index as 16-bit words, word n at byte 2*(n-1), and record i starts at
// i*kRecordSize. For example, two records give an image of 3*kRecordSize bytes with word 53 = 3
// and word 128 = 2.
std::string RawImage(const std::vector<Raw>& records, const std::map<int, int>& index = {}) {
  std::string image((records.size() + 1) * kRecordSize, '\0');
  // By default every initial slot 1..52 starts at record 1.
  for (int n = 1; n <= 52; ++n) WriteInt16(image, static_cast<size_t>(2 * (n - 1)), 1);
  // Word 53 is one past the last record.
  WriteInt16(image, 104, static_cast<int16_t>(records.size() + 1));
  // Word 60 (byte 118) holds the value that opening expects; the test below shows 9998 there being
  // refused.
  WriteInt16(image, 118, 9999);
  WriteInt16(image, 254, static_cast<int16_t>(records.size()));
  // Applied after the defaults, so a map entry overrides them, including words outside 1..52.
  for (const auto& [n, value] : index) WriteInt16(image, static_cast<size_t>(2 * (n - 1)), static_cast<int16_t>(value));
  for (size_t i = 0; i < records.size(); ++i) {
    const size_t base = (i + 1) * kRecordSize;
    // Text shorter than the area leaves its remaining bytes zero.
    image.replace(base, std::min<size_t>(records[i].bytes.size(), kTextAreaSize),
                  records[i].bytes.substr(0, kTextAreaSize));
    WriteInt16(image, base + kTextAreaSize, static_cast<int16_t>(records[i].next));
  }
  return image;
}

// Index words I[first..last] set to one value.
std::map<int, int> From(int first, int last, int value) {
  // Used as the index overrides of RawImage; From(27, 53, 40) sets words 27 through 53 to 40.
  std::map<int, int> m;
  for (int n = first; n <= last; ++n) m[n] = value;
  return m;
}

// All entries of a search: the results and the final code.
struct Found {
  std::vector<std::string> entries;
  int end = 0;
};
// Calls NextMatch until it returns anything other than 1, keeping each entry found and the code
// that ended the search.
Found All(DictionaryFiles& files, int slot = 0) {
  Found f;
  u16 entry;
  // The cap turns a search that never ends into a test failure instead of a hang.
  for (int i = 0; i < 100000; ++i) {
    f.end = files.NextMatch(slot, entry);
    if (f.end != 1) return f;
    f.entries.push_back(U8(entry));
  }
  ADD_FAILURE() << "search does not end";
  return f;
}

class DictionaryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep concurrent or repeated runs out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("kotobi-dict-file-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // any open.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
  RecordingSink sink_;
  // Declared after sink_, so sink_ already exists when files_ is constructed around it.
  DictionaryFiles files_{sink_};
};

// Has two "book" lines, a key with a blank, a "^" key and a non-ASCII key, twelve lines in all.
const char* const kSource =
    "apple\tりんご10\n"
    "apple pie\tアップルパイ10\n"
    "book\t本10\t予約するr930\n"
    "book\t帳簿10\n"
    "bookcase\t本棚10\n"
    "booklet\t小冊子10\n"
    "box\t箱10\n"
    "cat\t猫12\n"
    "New York\tニューヨーク15\n"
    "c^evalo\t馬12\n"
    "日本\tにっぽん19\n"
    "zebra\tしまうま12\n";

TEST_F(DictionaryFileTest, OpenReadsTheIndexAndRefusesFaultyOnes) {
  const std::string image = FixtureImage(kSource);
  const std::string plain = Write("plain.dic", image);
  Write("noext.dic", image);
  EXPECT_EQ(files_.OpenDictionaryFile(0, U16(plain)), 0);
  EXPECT_TRUE(files_.IsOpen(0));
  // lastRecord is one less than recordCount once a file is open.
  EXPECT_EQ(files_.Slot(0)->lastRecord, files_.Slot(0)->recordCount - 1);
  EXPECT_EQ(files_.OpenDictionaryFile(1, U16((dir_ / "noext").string())), 0);  // ".dic" appended
  // An encoded-key image opens with 1 where a plain one opens with 0.
  EXPECT_EQ(files_.OpenDictionaryFile(2, U16(Write("enc.dic", FixtureImage(kSource, true)))), 1);
  EXPECT_EQ(files_.OpenDictionaryFile(0, U16((dir_ / "missing.dic").string())), -1);
  EXPECT_FALSE(files_.IsOpen(0));
  EXPECT_TRUE(sink_.messages.empty());  // the file layer does not report a missing file

  // Bad slot numbers.
  EXPECT_EQ(files_.OpenDictionaryFile(3, U16(plain)), -9);
  EXPECT_EQ(files_.CloseDictionaryFile(-1), -1);
  EXPECT_EQ(files_.StartSearch(7, u"a"), -1);
  // The third message comes from StartSearch on slot 7.
  ASSERT_EQ(sink_.messages.size(), 3u);
  EXPECT_EQ(sink_.messages[0], "辞書番号が正しくない  3");
  EXPECT_EQ(sink_.messages[1], "辞書番号が正しくない -1");
  sink_.messages.clear();

  // Faulty indexes: the first n with I[n-1] > I[n], else 60 for I[60].
  std::string bad11 = image;
  // Word 10 gets 40 and word 11 gets 39, so the first descent is at n = 11, as the message shows.
  WriteInt16(bad11, 2 * 9, 40);
  WriteInt16(bad11, 2 * 10, 39);
  const std::string path11 = Write("bad11.dic", bad11);
  EXPECT_EQ(files_.OpenDictionaryFile(0, U16(path11)), -2);
  EXPECT_FALSE(files_.IsOpen(0));
  std::string bad60 = image;
  // Every word before 60 stays ordered, so only the word-60 check fails.
  WriteInt16(bad60, 118, 9998);
  const std::string path60 = Write("bad60.dic", bad60);
  EXPECT_EQ(files_.OpenDictionaryFile(0, U16(path60)), -2);
  // All zeros pass the ordering check for words 1..59, so this is refused at 60.
  const std::string empty = Write("empty.dic", "");  // reads as an index of zeros
  EXPECT_EQ(files_.OpenDictionaryFile(0, U16(empty)), -2);
  ASSERT_EQ(sink_.messages.size(), 3u);
  EXPECT_EQ(sink_.messages[0], path11 + " 辞書のインデックス部が正しくない  11");
  EXPECT_EQ(sink_.messages[1], path60 + " 辞書のインデックス部が正しくない  60");
  EXPECT_EQ(sink_.messages[2], empty + " 辞書のインデックス部が正しくない  60");
}

TEST_F(DictionaryFileTest, PatternsChooseTheMode) {
  ASSERT_EQ(files_.OpenDictionaryImage(0, u"plain", FixtureImage(kSource)), 0);
  ASSERT_EQ(files_.OpenDictionaryImage(1, u"enc", FixtureImage(kSource, true)), 1);
  struct Case {
    const char* pattern;
    int mode;
    const char* key;  // key text in the plain file
  };
  const Case cases[] = {
      {"=本", 5, "本"},   {"*", 0, ""},       {"*oo*", 3, "oo"}, {"*ook", 2, "ook"},
      {"bo**", 6, "bo"},  {"bo*", 7, "bo"},   {"book", 9, "book"}, {"b*k", 8, "b"},
      {"=", 9, "="},      {"＝abc", 5, "abc"}, {"＝a", 9, "＝a"},  {"bo＊", 7, "bo"},
  };
  for (const auto& c : cases) {
    // The mode number comes back and the parsed key text stays in search.keyText; "＝" and "＊" act
    // like "=" and "*" in the cases that pass more than one character.
    EXPECT_EQ(files_.StartSearch(0, U16(c.pattern)), c.mode) << c.pattern;
    EXPECT_EQ(U8(files_.Slot(0)->search.keyText), c.key) << c.pattern;
  }
  // Encoded keys: the pattern is encoded unless it begins with "*" or "=".
  EXPECT_EQ(files_.StartSearch(1, u"abc"), 9);
  EXPECT_EQ(U8(files_.Slot(1)->search.keyText), "abc");
  EXPECT_EQ(files_.StartSearch(1, u"Abc"), 9);
  // Only the encoded file encodes the pattern, so the same "Abc" stays as written on slot 0.
  EXPECT_EQ(U8(files_.Slot(1)->search.keyText), "abc #100");
  EXPECT_EQ(files_.StartSearch(0, u"Abc"), 9);
  EXPECT_EQ(U8(files_.Slot(0)->search.keyText), "Abc");

  // 50 characters are searched; 51 find nothing.
  EXPECT_EQ(files_.StartSearch(0, u16(50, u'b')), 9);
  EXPECT_EQ(All(files_).end, -7);
  // After a refused pattern, NextMatch on that slot returns -1 instead of searching.
  EXPECT_EQ(files_.StartSearch(0, u16(51, u'b')), -2);
  u16 entry;
  EXPECT_EQ(files_.NextMatch(0, entry), -1);
  // Encoding can push a pattern over the limit.
  EXPECT_EQ(files_.StartSearch(1, U16("A" + std::string(45, 'a'))), -2);
  // An empty pattern (`kotobi dict search FILE ""`) names nothing: no mode
  // is chosen from a first character it does not have, and nothing is found.
  for (const int slot : {0, 1}) {
    // Both plain and encoded files refuse the empty pattern alike.
    EXPECT_EQ(files_.StartSearch(slot, u""), -2);
    EXPECT_EQ(files_.NextMatch(slot, entry), -1);
  }
}

TEST_F(DictionaryFileTest, SearchesFindTheirEntriesInChainOrder) {
  ASSERT_EQ(files_.OpenDictionaryImage(0, u"plain", FixtureImage(kSource)), 0);
  ASSERT_EQ(files_.OpenDictionaryImage(1, u"enc", FixtureImage(kSource, true)), 1);
  struct Case {
    int slot;
    const char* pattern;
    std::vector<std::string> keys;
    int end;
  };
  const Case cases[] = {
      // Duplicate keys come in chain order, then the search passes the range.
      {0, "book", {"book", "book"}, -7},
      {0, "bo*", {"book", "book", "bookcase", "booklet", "box"}, -1},  // last of its slot
      {0, "boo*t", {"booklet"}, -7},
      {0, "box**", {"box", "c^evalo", "cat", "zebra", "日本"}, -3},
      {0, "*ook", {"book", "book"}, -3},
      {0, "*oo*", {"book", "book", "bookcase", "booklet"}, -3},
      {0, "=本", {"book", "bookcase", "日本"}, -3},
      {0, "apple pie", {"apple pie"}, -1},  // the last key of its initial slot
      {0, "zz", {}, -7},
      {0, "日本", {}, -1},   // a key beginning above "z" is not searched
      {0, "*日本", {}, -1},
      {0, "New York", {"New York"}, -1},
      // Encoded file: keys compared encoded, suffix and contains on decoded keys.
      {1, "New York", {"new<york #1001000"}, -1},
      {1, "new york", {}, -7},
      {1, "*York*", {"new<york #1001000"}, -3},
      {1, "*w Y*", {"new<york #1001000"}, -3},
      {1, "*^evalo", {"cﾟevalo"}, -3},
      {1, "c^*", {"cﾟevalo"}, -1},
      {1, "c*", {"cat", "cﾟevalo"}, -1},  // the mark sorts after every letter
  };
  for (const auto& c : cases) {
    files_.StartSearch(c.slot, U16(c.pattern));
    const Found f = All(files_, c.slot);
    std::vector<std::string> keys;
    // Only the key, the text before the first TAB, is compared.
    for (const auto& e : f.entries) keys.push_back(e.substr(0, e.find('\t')));
    EXPECT_EQ(keys, c.keys) << c.pattern;
    EXPECT_EQ(f.end, c.end) << c.pattern;
  }
}

TEST_F(DictionaryFileTest, UpperBoundSortsAfterEveryFollowingCharacter) {
  // Keys with a prefix followed by the highest characters a record can hold.
  ASSERT_EQ(files_.OpenDictionaryImage(0, u"f", FixtureImage("ca\tx10\ncaｱ\tx10\ncaﾟ\tx10\nca本\tx10\ncb\tx10\n")), 0);
  // The upper bound of "ca*" must take in the half-width kana, the mark and the kanji after "ca"
  // while stopping before "cb".
  files_.StartSearch(0, u"ca*");
  const Found f = All(files_);
  EXPECT_EQ(f.entries.size(), 4u);
  EXPECT_EQ(f.end, -7);
}

TEST_F(DictionaryFileTest, NextEntryAndNextAlternative) {
  ASSERT_EQ(files_.OpenDictionaryImage(1, u"enc", FixtureImage(kSource, true)), 1);
  files_.StartSearch(1, u"New York");
  u16 key, rest;
  // NextEntry gives the key exactly as stored, even when it is encoded, and the alternatives
  // unsplit.
  EXPECT_EQ(files_.NextEntry(1, key, rest), 1);
  EXPECT_EQ(U8(key), "new<york #1001000");  // as stored
  EXPECT_EQ(U8(rest), "ニューヨーク15");

  ASSERT_EQ(files_.OpenDictionaryImage(0, u"plain", FixtureImage(kSource)), 0);
  files_.StartSearch(0, u"book");
  std::vector<std::string> got;
  u16 alternative;
  int r;
  while ((r = files_.NextAlternative(0, key, alternative)) == 1) got.push_back(U8(key) + "=" + U8(alternative));
  EXPECT_EQ(got, (std::vector<std::string>{"book=本10", "book=予約するr930", "book=帳簿10"}));
  EXPECT_LT(r, 0);

  files_.StartSearch(1, u"c^evalo");
  EXPECT_EQ(files_.NextAlternative(1, key, alternative), 1);
  EXPECT_EQ(U8(key), "c^evalo");  // decoded
}

TEST_F(DictionaryFileTest, NextMatchLetsEventsRunBeforeEachStep) {
  int events = 0;
  // The hook runs once per NextMatch call, including the last call that returns no entry, hence
  // entries + 1.
  files_.SetLetEventsRun([&] { ++events; });
  ASSERT_EQ(files_.OpenDictionaryImage(0, u"plain", FixtureImage(kSource)), 0);
  files_.StartSearch(0, u"*");
  const Found f = All(files_);
  EXPECT_EQ(events, static_cast<int>(f.entries.size()) + 1);
}

TEST_F(DictionaryFileTest, EmptyRecordsAndThePointerGuard) {
  // Records 1..n without entries, then one with an entry.
  auto chain = [](int emptyCount) {
    std::vector<Raw> records;
    for (int i = 0; i < emptyCount; ++i) records.push_back({"", i + 2});
    records.push_back({"apple\tりんご10\r", 0});
    for (auto& r : records) r.bytes = Sjis(r.bytes);
    return RawImage(records);
  };
  // 140 empty records before the entry are still walked through.
  ASSERT_EQ(files_.OpenDictionaryImage(0, u"ok", chain(140)), 0);
  files_.StartSearch(0, u"*");
  Found f = All(files_);
  EXPECT_EQ(f.entries, std::vector<std::string>{"apple\tりんご10"});
  EXPECT_EQ(f.end, -3);
  EXPECT_TRUE(sink_.messages.empty());

  // One empty record more stops the search with -10 and a pointer error before the entry is
  // reached.
  ASSERT_EQ(files_.OpenDictionaryImage(0, u"long", chain(141)), 0);
  files_.StartSearch(0, u"*");
  f = All(files_);
  EXPECT_TRUE(f.entries.empty());
  EXPECT_EQ(f.end, -10);
  EXPECT_EQ(sink_.messages, std::vector<std::string>{" 辞書ポインターエラー"});
}

TEST_F(DictionaryFileTest, CorruptFilesNeverHangOrReadOutOfBounds) {
  const std::string entry = Sjis("apple\tりんご10\r");
  struct Case {
    const char* name;
    std::string image;
    const char* pattern;
    int end;
    size_t found;
  };
  // Cutting 100 bytes from the end still leaves all twelve entries of kSource readable.
  std::string truncated = FixtureImage(kSource);
  truncated.resize(truncated.size() - 100);
  const Case cases[] = {
      {"loop", RawImage({{entry, 2}, {entry, 1}}), "*", -10, 2},
      {"loop in a skipping scan", RawImage({{entry, 2}, {Sjis("box\t箱10\r"), 1}}), "=zzz", -10, 0},
      {"loop without the skip text", RawImage({{entry, 2}, {entry, 1}}), "*zz*", -10, 0},
      {"self loop of empty records", RawImage({{"", 1}}), "*", -10, 0},
      {"pointer past the end", RawImage({{entry, 9}}), "*", -10, 1},
      {"negative pointer", RawImage({{entry, -5}}), "*", -10, 1},
      {"0xFF text", RawImage({{std::string(254, '\xFF'), 0}}), "*", -3, 0},
      {"garbage without CR", RawImage({{std::string(254, 'x'), 0}}), "*", -3, 0},
      {"entry without TAB", RawImage({{Sjis("apple\r"), 0}}), "*", -5, 0},
      {"entry with TAB first", RawImage({{Sjis("\tりんご10\r"), 0}}), "*", -5, 0},
      {"slot start past the end", RawImage({{entry, 0}}, From(27, 53, 40)), "apple", -10, 0},
      {"index pointing at record 0", RawImage({{entry, 0}}, From(1, 28, 0)), "apple", -2, 0},
      {"truncated file", truncated, "*", -3, 12},
  };
  for (const auto& c : cases) {
    sink_.messages.clear();
    // Every image opens; the damage only shows while searching.
    ASSERT_GE(files_.OpenDictionaryImage(0, u"bad", c.image), 0) << c.name;
    files_.StartSearch(0, U16(c.pattern));
    const Found f = All(files_);
    EXPECT_EQ(f.end, c.end) << c.name;
    EXPECT_EQ(f.entries.size(), c.found) << c.name;
    // Only searches that end with -10 report a pointer error.
    if (c.end == -10) {
      EXPECT_EQ(sink_.messages, std::vector<std::string>{" 辞書ポインターエラー"}) << c.name;
    }
  }
}

TEST_F(DictionaryFileTest, DictionaryLayerOpensFromTheSettings) {
  const std::string basic = Write("basic.dic", FixtureImage(kSource));
  Dictionaries dictionaries(files_, sink_);
  int affixLoads = 0;
  // Called only when slot 0 opens under kEsperanto, by which time the file layer has it open.
  dictionaries.onBasicEsperantoOpened = [&](DictionaryFiles& f) {
    EXPECT_TRUE(f.IsOpen(0));
    ++affixLoads;
  };
  dictionaries.Paths = {U16(basic), U16((dir_ / "missing.dic").string())};
  EXPECT_EQ(dictionaries.OpenDictionary(0, kEsperanto), 0);
  EXPECT_TRUE(dictionaries.IsOpen(0));
  EXPECT_EQ(affixLoads, 1);
  // A slot that is already open returns 0 without reopening it or calling the hook again.
  EXPECT_EQ(dictionaries.OpenDictionary(0, kEsperanto), 0);  // already open: nothing again
  EXPECT_EQ(affixLoads, 1);

  EXPECT_EQ(dictionaries.OpenDictionary(1, kEsperanto), -1);
  // Unlike the file layer, the Dictionaries layer reports a missing file, with the path and the
  // system's error text.
  EXPECT_EQ(sink_.messages, std::vector<std::string>{(dir_ / "missing.dic").string() + " | 辞書が開けません (No such file or directory)"});
  EXPECT_FALSE(dictionaries.IsOpen(1));

  dictionaries.SpecialisedInUse = false;
  // When SpecialisedInUse is false, slot 1 returns 0 without opening anything.
  EXPECT_EQ(dictionaries.OpenDictionary(1, kEnglish), 0);
  EXPECT_FALSE(dictionaries.IsOpen(1));
  dictionaries.Paths[1].clear();
  dictionaries.SpecialisedInUse = true;
  EXPECT_EQ(dictionaries.OpenDictionary(1, kEnglish), 0);  // no path: nothing to open

  dictionaries.CloseDictionary(0);
  EXPECT_FALSE(dictionaries.IsOpen(0));
  EXPECT_FALSE(files_.IsOpen(0));
  EXPECT_EQ(dictionaries.OpenDictionary(0, kEnglish), 0);
  EXPECT_EQ(affixLoads, 1);  // not Esperanto
}

}  // namespace
}  // namespace kotobi
