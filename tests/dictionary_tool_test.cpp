#include "dictionary/dictionary_tool.h"

#include <gtest/gtest.h>

#include "dictionary/dictionary_file.h"
#include "dictionary/entry.h"
#include "frame/cp932.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

std::string Build(const std::string& source, bool encoded, ToolReport& report) {
  std::vector<SourceEntry> entries;
  ParseDictionarySource(source, "words.txt", entries, report);
  if (!report.errors.empty()) return std::string();
  return BuildDictionaryImage(entries, encoded, report);
}

std::string Dumped(const std::string& image) {
  std::vector<std::string> problems;
  std::string out;
  for (const u16& line : DumpDictionaryImage(image, problems)) out += U8(line) + "\n";
  EXPECT_TRUE(problems.empty());
  return out;
}

const char* const kSource =
    "# a comment line\n"
    "\n"
    "book\t本10\t予約するr930\r\n"
    "apple\tりんご10\n"
    "book\t帳簿10\n"
    "ŝipo\t船10\n"
    "Ĉu\tか60\n"
    "New York\tニューヨーク15\n"
    "U.S.A.\t米国19\n"
    " !!u\tu~\n"
    "日本\tにっぽん19\n"
    "zebra\tしまうま12\n";

TEST(DictionaryToolTest, SourceErrorsNameFileAndLine) {
  struct Case {
    std::string line;
    const char* error;
  };
  const Case cases[] = {
      {"no tab here", "words.txt:2: no TAB between the key and the alternatives"},
      {"\tりんご10", "words.txt:2: empty key"},
      {"apple\t", "words.txt:2: alternative 1 is empty"},
      {"apple\tx10\t\ty10", "words.txt:2: alternative 2 is empty"},
      {"apple\t😀10", "words.txt:2: character U+D83D has no code page 932 form"},
      {"한\tx10", "words.txt:2: character U+D55C has no code page 932 form"},
      {"ap\x01ple\tx10", "words.txt:2: control character U+0001"},
      {"ab\xff\tx10", "words.txt:2: invalid UTF-8"},
      {"a*b\tx10", "words.txt:2: key \"a*b\" holds a search pattern character"},
      {"=ab\tx10", "words.txt:2: key \"=ab\" holds a search pattern character"},
      // A NUL would end the record's text: nothing after it could be read.
      {std::string("\0book\tx10", 9), "words.txt:2: control character U+0000"},
      {std::string("book\tx\0" "10", 9), "words.txt:2: control character U+0000"},
      {" book\tx10", "words.txt:2: key \" book\" begins or ends with a blank"},
      {"book \tx10", "words.txt:2: key \"book \" begins or ends with a blank"},
      {" !!u \tu~", "words.txt:2: key \" !!u \" begins or ends with a blank"},
  };
  for (const auto& c : cases) {
    ToolReport report;
    EXPECT_TRUE(Build("ok\tよい50\n" + c.line + "\n", false, report).empty()) << c.line;
    ASSERT_EQ(report.errors.size(), 1u) << c.line;
    EXPECT_EQ(report.errors[0].substr(0, std::string(c.error).size()), c.error) << report.errors[0];
  }
  // Key length counts the stored form: 50 characters pass, 51 do not, and
  // an encoded key may grow past the limit.
  ToolReport report;
  EXPECT_FALSE(Build(std::string(50, 'k') + "\tx10\n", false, report).empty());
  EXPECT_TRUE(Build(std::string(51, 'k') + "\tx10\n", false, report).empty());
  EXPECT_EQ(report.errors.back(), "words.txt:1: key \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\" is longer than 50 characters");
  report = {};
  EXPECT_TRUE(Build("K" + std::string(45, 'k') + "\tx10\n", true, report).empty());
  EXPECT_NE(report.errors.back().find("in its encoded form"), std::string::npos);
  // An encoded key that reads back with a blank at its end.
  report = {};
  EXPECT_TRUE(Build("theater<\tx10\n", true, report).empty());
  EXPECT_NE(report.errors.back().find("ends with a blank in its decoded form"), std::string::npos);
  // A key whose encoded form would not read back the same.
  report = {};
  EXPECT_TRUE(Build("a-.b\tx10\n", true, report).empty());
  EXPECT_NE(report.errors.back().find("does not read back the same"), std::string::npos);
  // A key above "z" is stored with a warning.
  report = {};
  EXPECT_FALSE(Build("日本\tにっぽん19\n", false, report).empty());
  ASSERT_EQ(report.warnings.size(), 1u);
  EXPECT_NE(report.warnings[0].find("words.txt:1: key \"日本\" begins with a character above"), std::string::npos);
}

// The headwords an edit may store are those a source line can hold, so
// that a dump of the file builds again with every entry.
TEST(DictionaryToolTest, KeyProblemRefusesWhatASourceLineCannotHold) {
  const struct {
    const char16_t* key;
    const char* problem;  // "" for a key that is fine
  } cases[] = {
      {u"book", ""},
      {u"New York", ""},
      {u"c^evalo", ""},
      {u" !!u", ""},
      {u"a#b", ""},
      {u"#x", "key \"#x\" begins with \"#\", which makes its line a comment"},
      {u" book", "key \" book\" begins or ends with a blank"},
      {u"book\u3000", "begins or ends with a blank"},
      {u"a*b", "holds a search pattern character"},
      {u"=ab", "holds a search pattern character"},
      {u"a\tb", "holds a TAB"},
      {u"a\x1b", "control character U+001B"},
      {u"", "empty key"},
  };
  for (const auto& c : cases) {
    const std::string problem = KeyProblem(c.key);
    if (*c.problem == 0)
      EXPECT_EQ(problem, "") << U8(c.key);
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << U8(c.key) << ": " << problem;
  }
  // A file written before such headwords were refused: the dump still shows
  // the entry and says that building the dump would lose it.
  ToolReport report;
  const std::string image = BuildDictionaryImage({{"old", 1, u"#x", {u"本10"}}, {"old", 2, u"book", {u"本10"}}}, false, report);
  ASSERT_TRUE(report.errors.empty());
  std::vector<std::string> problems;
  const std::vector<u16> lines = DumpDictionaryImage(image, problems);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], u"#x\t本10");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("key \"#x\" begins with \"#\""), std::string::npos) << problems[0];
}

TEST(DictionaryToolTest, DumpSkipsAnEncodedKeyThatDecodesToNothing) {
  // " #" opens the code part of an encoded key: nothing is left before it.
  ToolReport report;
  std::string image = Build(kSource, true, report);
  ASSERT_TRUE(report.errors.empty());
  const int bookRecord = ReadInt16(image, 2 * (InitialSlot(u"b") - 1));
  const std::string text = Cp932::Get().Encode(u" #b\t本10\r");
  image.replace(static_cast<size_t>(bookRecord) * kRecordSize, 254, text + std::string(254 - text.size(), '\0'));
  std::vector<std::string> problems;
  const std::vector<u16> lines = DumpDictionaryImage(image, problems);
  bool seen = false;
  for (const auto& p : problems) seen = seen || p.find("key decodes to nothing") != std::string::npos;
  EXPECT_TRUE(seen);
  for (const u16& line : lines) EXPECT_NE(line.front(), u'\t');
  EXPECT_FALSE(CheckDictionaryImage(image).problems.empty());
}

TEST(DictionaryToolTest, BuiltFilesKeepEveryInvariant) {
  for (const bool encoded : {false, true}) {
    ToolReport report;
    const std::string image = Build(kSource, encoded, report);
    ASSERT_TRUE(report.errors.empty()) << report.errors.front();
    const DictionaryCheck c = CheckDictionaryImage(image);
    EXPECT_EQ(c.problems, std::vector<std::string>{});
    EXPECT_EQ(c.entries, 10);
    EXPECT_EQ(c.keyEncoding, encoded ? 1 : 0);
    EXPECT_EQ(ReadInt16(image, 118), 9999);
    EXPECT_EQ(ReadInt16(image, 254), static_cast<int16_t>(image.size() / kRecordSize - 1));
    EXPECT_EQ(ReadInt16(image, 0), 1);
  }
  ToolReport report;
  const std::string empty = Build("# nothing\n", false, report);
  EXPECT_EQ(empty.size(), 2u * kRecordSize);
  EXPECT_EQ(CheckDictionaryImage(empty).problems, std::vector<std::string>{});

  // Entries in search order; Esperanto letters in the internal notation.
  EXPECT_EQ(Dumped(Build(kSource, false, report)),
            " !!u\tu~\n"
            "C^u\tか60\n"
            "New York\tニューヨーク15\n"
            "U.S.A.\t米国19\n"
            "apple\tりんご10\n"
            "book\t本10\t予約するr930\n"
            "book\t帳簿10\n"
            "s^ipo\t船10\n"
            "zebra\tしまうま12\n"
            "日本\tにっぽん19\n");
  // Encoded: every spelling of a word sorts with it.
  EXPECT_EQ(Dumped(Build(kSource, true, report)),
            " !!u\tu~\n"
            "apple\tりんご10\n"
            "book\t本10\t予約するr930\n"
            "book\t帳簿10\n"
            "C^u\tか60\n"
            "New York\tニューヨーク15\n"
            "s^ipo\t船10\n"
            "U.S.A.\t米国19\n"
            "zebra\tしまうま12\n"
            "日本\tにっぽん19\n");
}

// Characters stored under another character's code (WAVE DASH becomes
// FULLWIDTH TILDE) are sorted as they read back, so the check, which reads
// them back, finds the keys in order; dump and build again give the same bytes.
TEST(DictionaryToolTest, KeysSortAsTheyReadBack) {
  const char* const source =
      "a\xE3\x80\x9C\tx10\n"   // a + WAVE DASH (U+301C)
      "a\xE4\xB8\x80\tx10\n"   // a + 一 (U+4E00)
      "a\xEF\xBD\x9E\tx10\n";  // a + FULLWIDTH TILDE (U+FF5E)
  ToolReport report;
  const std::string image = Build(source, false, report);
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(CheckDictionaryImage(image).problems, std::vector<std::string>{});
  ToolReport again;
  EXPECT_EQ(Build(Dumped(image), false, again), image);
}

// The checksum in the index catches every single changed bit of a file;
// a file without it is still accepted, with a note.
TEST(DictionaryToolTest, ChecksumCatchesEveryFlippedBit) {
  ToolReport report;
  const std::string image = Build(kSource, false, report);
  ASSERT_EQ(VerifyChecksum(image), ChecksumState::kMatches);
  for (size_t byte = 0; byte < image.size(); ++byte) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string flipped = image;
      flipped[byte] = static_cast<char>(flipped[byte] ^ (1 << bit));
      const DictionaryCheck c = CheckDictionaryImage(flipped);
      // A flip in the mark itself makes the file read as one without a
      // checksum: the check says so.
      const bool inMark = byte == kChecksumOffset || byte == kChecksumOffset + 1;
      ASSERT_FALSE(inMark ? c.notes.empty() : c.problems.empty()) << "byte " << byte << " bit " << bit;
    }
  }
  std::string old = image;
  for (size_t i = kChecksumOffset; i < kChecksumOffset + 6; ++i) old[i] = '\0';
  const DictionaryCheck c = CheckDictionaryImage(old);
  EXPECT_EQ(c.problems, std::vector<std::string>{});
  ASSERT_EQ(c.notes.size(), 1u);
  EXPECT_NE(c.notes[0].find("no checksum"), std::string::npos);
}

TEST(DictionaryToolTest, LongLinesSplitBetweenAlternativesAndRoundTrip) {
  std::string line = "many";
  for (int i = 0; i < 40; ++i) line += "\t読み方" + std::to_string(i) + "10";  // about 400 bytes
  const std::string source = std::string(kSource) + line + "\n" + "many\t最後10\n";
  for (const bool encoded : {false, true}) {
    ToolReport report;
    const std::string image = Build(source, encoded, report);
    ASSERT_TRUE(report.errors.empty());
    EXPECT_EQ(CheckDictionaryImage(image).problems, std::vector<std::string>{});
    // The line became several entries of the same key, in order.
    testing::SilentSink quiet;
    DictionaryFiles files(quiet);
    ASSERT_GE(files.OpenDictionaryImage(0, u"t", image), 0);
    files.StartSearch(0, u"many");
    u16 key, alternative;
    std::vector<std::string> got;
    while (files.NextAlternative(0, key, alternative) == 1) got.push_back(U8(alternative));
    ASSERT_EQ(got.size(), 41u);
    EXPECT_EQ(got[39], "読み方3910");
    EXPECT_EQ(got[40], "最後10");
    // build -> dump -> build gives the same bytes.
    const std::string dumped = Dumped(image);
    EXPECT_EQ(Build(dumped, encoded, report), image);
  }
  // One alternative too long for a record even alone.
  ToolReport report;
  EXPECT_TRUE(Build("key\t" + std::string(250, 'x') + "\n", false, report).empty());
  EXPECT_EQ(report.errors.back(), "words.txt:1: alternative 1 is too long: 255 bytes with key, TAB and CR; a record holds 254");
}

TEST(DictionaryToolTest, CheckAcceptsOneHeadwordSpanningRecordsInAnyTextOrder) {
  // Alternatives in descending text order: the entry that begins the next
  // record sorts below the one that began the record before, under the same
  // key. The check orders records by key, as the searches do.
  std::string line = "many";
  for (int i = 60; i > 0; --i) line += "\t読み方" + std::to_string(100 + i) + "10";
  for (const bool encoded : {false, true}) {
    ToolReport report;
    const std::string image = Build(std::string(kSource) + line + "\n", encoded, report);
    ASSERT_TRUE(report.errors.empty());
    ASSERT_GE(image.size(), 5u * kRecordSize);
    EXPECT_EQ(CheckDictionaryImage(image).problems, std::vector<std::string>{});
  }
}

TEST(DictionaryToolTest, CheckReportsEveryKindOfDamage) {
  ToolReport report;
  const std::string good = Build(kSource, false, report);
  const int records = static_cast<int>(good.size() / kRecordSize);
  // Each damage comes with a checksum that fits it, so that the check
  // behind the checksum is what reports it.
  auto with = [&](auto change) {
    std::string image = good;
    change(image);
    StampChecksum(image);
    return image;
  };
  auto area = [](int record) { return static_cast<size_t>(record) * kRecordSize; };
  const int bookRecord = ReadInt16(good, 2 * (InitialSlot(u"b") - 1));
  struct Case {
    const char* name;
    std::string image;
    const char* problem;
  };
  const Case cases[] = {
      {"empty", "", "the file is empty"},
      {"index only", good.substr(0, kRecordSize), "the file has no data record"},
      {"cut", good.substr(0, good.size() - 10), "is not a multiple of 256"},
      {"index 11", with([](std::string& i) { WriteInt16(i, 18, 40); WriteInt16(i, 20, 39); }),
       "index: I[10] = 40 is above I[11] = 39"},
      {"index 60", with([](std::string& i) { WriteInt16(i, 118, 0); }), "index: I[60] is 0, not 9999"},
      {"flag", with([](std::string& i) { WriteInt16(i, 116, 7); }), "key-encoding flag I[59] is 7"},
      {"last record", with([](std::string& i) { WriteInt16(i, 254, 2); }), "the last record I[128] is 2"},
      {"loop", with([&](std::string& i) { WriteInt16(i, area(3) + 254, 2); }), "record 3: the chain loops back to record 2"},
      {"past end", with([&](std::string& i) { WriteInt16(i, area(3) + 254, 500); }),
       "record 3: next-record pointer 500 lies outside the file"},
      {"unreached", with([&](std::string& i) { WriteInt16(i, area(2) + 254, 4); }), "1 record(s) not reached from record 1: 3"},
      {"0xFF garbage", with([&](std::string& i) { i.replace(area(bookRecord), 254, std::string(254, '\xFF')); }),
       "bytes after the last entry"},
      {"garbage after entries",
       with([&](std::string& i) { i[area(bookRecord) + 250] = 'x'; }),
       "bytes after the last entry"},
      {"entry without TAB",
       with([&](std::string& i) {
         const std::string text = Cp932::Get().Encode(u"book\rbook\t帳簿10\r");
         i.replace(area(bookRecord), 254, text + std::string(254 - text.size(), '\0'));
       }),
       "entry without TAB: \"book\""},
      {"out of order",
       with([&](std::string& i) { i.replace(area(bookRecord), 4, "bzzz"); }),
       "key \"book\" comes after \"bzzz\" (keys out of order)"},
      {"slot starts after its keys",
       with([&](std::string& i) { WriteInt16(i, 2 * 27, static_cast<int16_t>(bookRecord + 1)); }),
       "an exact search for \"book\" finds 0 of its 2 entries"},
      {"invalid Shift_JIS", with([&](std::string& i) { i[area(bookRecord) + 5] = '\x80'; }),
       "text that is not valid Shift_JIS"},
  };
  for (const auto& c : cases) {
    const auto problems = CheckDictionaryImage(c.image).problems;
    bool seen = false;
    for (const auto& p : problems) seen = seen || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(seen) << c.name << ": " << (problems.empty() ? "no problem" : problems.front());
  }
  EXPECT_GT(records, 4);

  // 141 records in a row without an entry stop every search.
  std::string longChain(143 * kRecordSize, '\0');
  for (int n = 1; n <= 52; ++n) WriteInt16(longChain, static_cast<size_t>(2 * (n - 1)), 1);
  WriteInt16(longChain, 104, 143);
  WriteInt16(longChain, 118, 9999);
  WriteInt16(longChain, 254, 142);
  for (int r = 1; r < 142; ++r) WriteInt16(longChain, area(r) + 254, static_cast<int16_t>(r + 1));
  const std::string entry = Cp932::Get().Encode(u"a\tあ10\r");
  longChain.replace(area(142), entry.size(), entry);
  const auto problems = CheckDictionaryImage(longChain).problems;
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems.front().find("141 records in a row hold no entry"), std::string::npos) << problems.front();

  // The same records taken out of the chain (record 1 points past them, as
  // an edit leaves them): nothing is lost, the file passes with a note. One
  // of them holding a byte is a lost record.
  std::string detached = longChain;
  WriteInt16(detached, area(1) + 254, 142);
  const DictionaryCheck passed = CheckDictionaryImage(detached);
  EXPECT_EQ(passed.problems, std::vector<std::string>{});
  EXPECT_EQ(passed.outsideChain, 140);
  ASSERT_EQ(passed.notes.size(), 2u);  // no checksum, and the records outside the chain
  EXPECT_NE(passed.notes[1].find("140 empty record(s) outside the chain"), std::string::npos) << passed.notes[1];
  detached[area(70) + 253] = 'x';
  const auto lost = CheckDictionaryImage(detached).problems;
  ASSERT_FALSE(lost.empty());
  EXPECT_NE(lost.front().find("1 record(s) not reached from record 1: 70"), std::string::npos) << lost.front();
}

}  // namespace
}  // namespace kotobi
