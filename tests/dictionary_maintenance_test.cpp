#include "app/dictionary_maintenance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "dictionary/dictionary_tool.h"
#include "frame/cp932.h"
#include "frame/file_io.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::FixtureImage;
using testing::U16;
using testing::U8;

// --- The pieces without a dictionary -----------------------------------------

TEST(ClassCodeInsertionTest, CodesReplaceTheDictionaryFormEnding) {
  struct Case {
    const char* item;
    bool english;
    int forms;
    const char* text;
    int caret;  // -1: at the end
    const char* expected;
  };
  const Case cases[] = {
      {"k930 動詞(か行５段)", true, 0, "書く", -1, "書k930"},
      {"S930 動詞(さ変)", true, 0, "勉強する", -1, "勉強S930"},
      {"x930 動詞(上１,下１)", true, 0, "食べる", -1, "食べx930"},
      {"w930 動詞(わ行５段)", true, 0, "買う", -1, "買w930"},
      {"d930 動詞(だ行５段)", true, 0, "出ず", -1, "出d930"},
      {"g930 動詞(が行５段)", true, 0, "泳ぐ", -1, "泳g930"},
      // The form digit of the checked boxes, for English only.
      {"k930 動詞(か行５段)", true, 2 + 4, "書く", -1, "書k630"},
      {"k930 動詞(か行５段)", true, 1, "書く", -1, "書k130"},
      {"k930 動詞(か行５段)", false, 6, "書く", -1, "書k930"},
      // Two-digit codes have no form digit; no ending to remove.
      {"10 名詞(一般)", true, 6, "日本", -1, "日本10"},
      // "は行" has no ending of its own in the list.
      {"h930 動詞(は行５段)", true, 0, "思う", -1, "思うh930"},
      // A one-character text keeps its only character.
      {"S930 動詞(さ変)", true, 0, "する", -1, "するS930"},
      // The ending is taken off the word before the caret, not the end of
      // the box: the caret after the first line of two.
      {"k930 動詞(か行５段)", true, 0, "書く\r\n行く", 2, "書k930\r\n行く"},
      {"r930 動詞(ら行５段)", true, 0, "走る\n本10", 2, "走r930\n本10"},
  };
  const ConjugationTables tables = BuildConjugationTables();
  for (const Case& c : cases) {
    const u16 text = U16(c.text);
    ClassCodeInsertion out;
    ASSERT_TRUE(InsertClassCode(tables, U16(c.item), c.english, c.forms, text,
                                c.caret < 0 ? static_cast<int>(text.size()) : c.caret, out))
        << c.item << " " << c.text;
    EXPECT_EQ(U8(out.text), c.expected) << c.item << " " << c.text;
    // The caret stands just after the code, before the rest of the box.
    const size_t caret = c.caret < 0 ? text.size() : static_cast<size_t>(c.caret);
    EXPECT_EQ(out.text.substr(static_cast<size_t>(out.caret)), text.substr(caret)) << c.item << " " << c.text;
  }
}

TEST(ClassCodeInsertionTest, NothingHappensWithTheCaretAtTheStart) {
  const ConjugationTables tables = BuildConjugationTables();
  ClassCodeInsertion out;
  for (const int caret : {0, 1, -5})
    EXPECT_FALSE(InsertClassCode(tables, u"10 名詞(一般)", true, 0, u"本です", caret, out));
  // A caret past the end counts as the end.
  ASSERT_TRUE(InsertClassCode(tables, u"10 名詞(一般)", true, 0, u"本です", 99, out));
  EXPECT_EQ(U8(out.text), "本です10");
}

TEST(MissingWordsTest, RunsOfLatinLettersOfThreeToNineteen) {
  struct Case {
    std::vector<const char*> texts;
    const char* queue;
  };
  const Case cases[] = {
      {{"私は", "glorp", "を", "持っている"}, "glorp "},
      // Two letters are too short, twenty too long; 3 and 19 count.
      {{"ab", "abc", "abcdefghijklmnopqrs", "abcdefghijklmnopqrst"}, "abc abcdefghijklmnopqrs "},
      // Runs end at anything that is not a letter or "~"; each word once.
      {{"zorkを", "zork", "Zork", "u~nu~", "書k930"}, "zork Zork u~nu~ "},
      {{"本", "の"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    std::vector<u16> texts;
    for (const char* t : c.texts) texts.push_back(U16(t));
    EXPECT_EQ(U8(MissingWordsOf(texts)), c.queue);
  }
}

TEST(MissingWordsTest, TakingWordsOffTheQueue) {
  u16 queue = u"hundo amikiS bona ";
  EXPECT_EQ(U8(TakeMissingWord(queue)), "hundo");
  // A guessed Esperanto verb is offered in its dictionary form.
  EXPECT_EQ(U8(TakeMissingWord(queue)), "amiki");
  EXPECT_EQ(U8(TakeMissingWord(queue)), "bona");
  EXPECT_TRUE(queue.empty());
  EXPECT_EQ(U8(TakeMissingWord(queue)), "");
  u16 last = u"word";  // no blank after the last word
  EXPECT_EQ(U8(TakeMissingWord(last)), "word");
  EXPECT_TRUE(last.empty());
}

TEST(TakeReadingsTest, TrailingBlanksAndLineBreaksGo) {
  EXPECT_EQ(U8(TakeReadings(u"本10\r\n書物10  \r\n\r\n  ")), "本10\r\n書物10");
  EXPECT_EQ(U8(TakeReadings(u"  本10")), "  本10");
  EXPECT_EQ(U8(TakeReadings(u"\r\n\r\n")), "");
}

// --- The window's events over a dictionary file ------------------------------

const char* const kSource =
    "apple\tりんご10\n"
    "book\t本10\t予約するr930\n"
    "box\t箱10\n"
    "zebra\tしまうま12\n";

std::string ReadBytes(const std::string& path) {
  std::string bytes, error;
  ReadWholeFile(path, bytes, error);
  return bytes;
}

class DictionaryMaintenanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kotobi-maintenance-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "eng.dic").string();
    std::ofstream(path_, std::ios::binary) << FixtureImage(kSource);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A window over the fixture, loaded, with answers to its questions.
  std::unique_ptr<DictionaryMaintenance> Open(int16_t language = 1, const char* missing = "",
                                              const std::string& path = "") {
    MaintenanceDialogs dialogs;
    dialogs.message = [this](u16view text, u16view title) { messages.push_back(U8(title) + " | " + U8(text)); };
    dialogs.askYesNo = [this](u16view text, u16view title) {
      questions.push_back(U8(title) + " | " + U8(text));
      return answer;
    };
    auto m = std::make_unique<DictionaryMaintenance>(U16(path.empty() ? path_ : path), language, U16(missing),
                                                     previous, dialogs);
    m->SetToday([] { return u16(u"05-17-2024"); });
    m->Load();
    return m;
  }
  static void Type(DictionaryMaintenance& m, const char* headword) { m.HeadwordEdited(U16(headword)); }
  std::vector<std::string> Lookup(const std::string& headword) {
    testing::SilentSink sink;
    DictionaryFiles files(sink);
    EXPECT_GE(files.OpenDictionaryFile(0, U16(path_)), 0);
    std::vector<std::string> out;
    if (files.StartSearch(0, U16(headword)) < 0) return out;
    u16 key, alternative;
    while (files.NextAlternative(0, key, alternative) > 0) out.push_back(U8(alternative));
    return out;
  }
  std::string History() { return U8(Cp932::Get().Decode(ReadBytes((dir_ / "eng.his").string()))); }
  std::vector<std::string> Problems() { return CheckDictionaryImage(ReadBytes(path_)).problems; }

  std::filesystem::path dir_;
  std::string path_;
  u16 previous;
  bool answer = true;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
};

TEST_F(DictionaryMaintenanceTest, LoadFillsTheControls) {
  auto m = Open(1, "glorp ");
  EXPECT_EQ(U8(m->view.Caption), " 辞書ﾒﾝﾃﾅﾝｽ (" + path_ + ")");
  EXPECT_FALSE(m->view.OkEnabled);
  EXPECT_FALSE(m->view.PreviousShown);
  EXPECT_TRUE(m->view.UnknownShown && m->view.UnknownEnabled);
  EXPECT_TRUE(m->view.FormChecksShown);
  EXPECT_FALSE(m->view.CloseRequested);
  EXPECT_TRUE(messages.empty());
  auto esperanto = Open(2);
  EXPECT_FALSE(esperanto->view.FormChecksShown);
  EXPECT_FALSE(esperanto->view.UnknownShown);
  // A name without "." is the ".dic" file.
  auto bare = Open(1, "", (dir_ / "eng").string());
  EXPECT_FALSE(bare->view.CloseRequested);
  EXPECT_EQ(U8(bare->Path()), path_);
}

TEST_F(DictionaryMaintenanceTest, EnterShowsTheReadingsOnePerLine) {
  auto m = Open();
  Type(*m, "book");
  EXPECT_TRUE(m->view.OkEnabled);
  m->Ok();
  EXPECT_EQ(U8(m->view.ReadingsBox), "本10\r\n予約するr930");
  EXPECT_EQ(m->view.Focus, MaintenanceFocus::Readings);
  EXPECT_EQ(U8(m->Headword), "book");
  // A headword with no entry shows an empty box, ready for new lines.
  Type(*m, "bone  ");
  m->Ok();
  EXPECT_EQ(U8(m->Headword), "bone");
  EXPECT_EQ(U8(m->view.ReadingsBox), "");
  EXPECT_TRUE(questions.empty());
}

TEST_F(DictionaryMaintenanceTest, HeadwordsThatAreNotLookedUp) {
  struct Case {
    const char* headword;
    bool message;
  };
  const Case cases[] = {
      {"", false},      {"   ", false},    {"=book", false}, {"＝本", false},  {"bo*k", false},
      {"bo＊k", false}, {"本", true},      {"{x", true},     {"a\tb", true},
      {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", true},
      // Headwords the source format cannot hold, refused as `dict edit`
      // refuses them.
      {"#x", true},     {" book", true},   {"book\u3000", true}, {"bo\x01ok", true},
  };
  for (const Case& c : cases) {
    auto m = Open();
    messages.clear();
    Type(*m, c.headword);
    m->Ok();
    EXPECT_TRUE(m->Headword.empty()) << c.headword;
    EXPECT_EQ(messages.size(), c.message ? 1u : 0u) << c.headword;
    if (c.message) {
      EXPECT_NE(messages[0].find("見出し語が正しくありません"), std::string::npos) << messages[0];
    }
  }
}

// A headword written before such headwords were refused (here "#x") is
// shown and can be deleted, but nothing new is stored under it.
TEST_F(DictionaryMaintenanceTest, AStoredHeadwordTheSourceCannotHoldCanOnlyBeDeleted) {
  ToolReport report;
  std::ofstream(path_, std::ios::binary) << BuildDictionaryImage(
      {{"old", 1, u"#x", {u"印10"}}, {"old", 2, u"book", {u"本10"}}}, false, report);
  ASSERT_TRUE(report.errors.empty());
  auto m = Open();
  Type(*m, "#x");
  m->Ok();
  EXPECT_EQ(U8(m->view.ReadingsBox), "印10");
  const std::string before = ReadBytes(path_);
  m->ReadingsEdited(u"印10\r\n記号10");
  m->Store();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("見出し語が正しくありません (key \"#x\" begins with \"#\""), std::string::npos)
      << messages[0];
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_EQ(U8(m->view.ReadingsBox), "印10\r\n記号10");  // the edit stays
  m->ReadingsEdited(u"");
  m->Store();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(History(), "05-17-2024(DEL)#x//印10\r\n");
  EXPECT_EQ(Lookup("book"), std::vector<std::string>{"本10"});
}

TEST_F(DictionaryMaintenanceTest, StoreWritesWithoutAskingAndKeepsTheHistory) {
  auto m = Open();
  Type(*m, "book");
  m->Ok();
  m->ReadingsEdited(u"本10\n書物10\n\n");
  m->Store();
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(Lookup("book"), (std::vector<std::string>{"本10", "書物10"}));
  EXPECT_EQ(History(), "05-17-2024(OLD)book//予約するr930\r\n05-17-2024(NEW)book//書物10\r\n");
  // Both boxes emptied, "前回" offers the headword again.
  EXPECT_TRUE(m->view.HeadwordBox.empty() && m->view.ReadingsBox.empty());
  EXPECT_TRUE(m->view.PreviousShown);
  EXPECT_EQ(U8(previous), "book");
  m->Previous();
  EXPECT_EQ(U8(m->view.HeadwordBox), "book");
  EXPECT_EQ(Problems(), std::vector<std::string>{});

  // Clearing every line deletes the headword's entries.
  m->Ok();
  m->ReadingsEdited(u"");
  m->Store();
  EXPECT_EQ(Lookup("book"), std::vector<std::string>{});
  EXPECT_NE(History().find("(DEL)book//本10\r\n書物10\r\n"), std::string::npos) << History();
  // A new headword is added.
  Type(*m, "bone");
  m->Ok();
  m->ReadingsEdited(u"骨10");
  m->Store();
  EXPECT_EQ(Lookup("bone"), std::vector<std::string>{"骨10"});
  EXPECT_EQ(Lookup("box"), std::vector<std::string>{"箱10"});
  EXPECT_EQ(Problems(), std::vector<std::string>{});
  // The window's "previous" lives on in the next window.
  auto next = Open();
  EXPECT_TRUE(next->view.PreviousShown);
}

TEST_F(DictionaryMaintenanceTest, OkAndReturnAskBeforeStoringAnEdit) {
  auto m = Open();
  Type(*m, "box");
  m->Ok();
  m->ReadingsEdited(u"箱10\r\n函10");
  answer = false;
  Type(*m, "apple");
  m->Ok();  // No: nothing stored, the next headword shown
  EXPECT_EQ(questions, std::vector<std::string>{"box | 更新しますか"});
  EXPECT_EQ(Lookup("box"), std::vector<std::string>{"箱10"});
  EXPECT_EQ(U8(m->view.ReadingsBox), "りんご10");

  answer = true;
  m->ReadingsEdited(u"りんご10\r\n林檎10");
  EXPECT_TRUE(m->Return());
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(Lookup("apple"), (std::vector<std::string>{"りんご10", "林檎10"}));
  EXPECT_TRUE(m->view.Closed);

  // An unchanged box, or an emptied one with OK, asks nothing.
  auto again = Open();
  Type(*again, "box");
  again->Ok();
  again->Ok();
  again->ReadingsEdited(u"");
  again->Ok();
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(Lookup("box"), std::vector<std::string>{"箱10"});
}

TEST_F(DictionaryMaintenanceTest, CancelForgetsTheEdit) {
  auto m = Open();
  Type(*m, "box");
  m->Ok();
  m->ReadingsEdited(u"函10");
  m->Cancel();
  EXPECT_TRUE(m->view.HeadwordBox.empty() && m->view.ReadingsBox.empty() && m->Headword.empty());
  EXPECT_EQ(m->view.Focus, MaintenanceFocus::Headword);
  m->Store();
  EXPECT_EQ(Lookup("box"), std::vector<std::string>{"箱10"});
  EXPECT_TRUE(questions.empty());
}

TEST_F(DictionaryMaintenanceTest, RefusedLinesStayInTheBox) {
  const std::string before = ReadBytes(path_);
  const std::vector<std::pair<std::u16string, std::string>> refused = {
      {u16(250, u'x'), "桁数オーバ"},
      {u16(u"本10\r\n") + u16(130, u'本') + u"10", "桁数オーバ"},  // fits in characters, not in bytes
      {u"한국10", "辞書に書けない文字があります: 한"},
      {u"本\x01" u"10", "制御文字"},
  };
  for (const auto& [content, message] : refused) {
    auto m = Open();
    messages.clear();
    Type(*m, "box");
    m->Ok();
    m->ReadingsEdited(content);
    m->Store();
    ASSERT_EQ(messages.size(), 1u) << message;
    EXPECT_NE(messages[0].find(message), std::string::npos) << messages[0];
    EXPECT_EQ(m->view.ReadingsBox, content);
    EXPECT_EQ(U8(m->Headword), "box");
    EXPECT_EQ(ReadBytes(path_), before);
    // Fixed, the same headword stores.
    m->ReadingsEdited(u"函10");
    m->Store();
    EXPECT_EQ(Lookup("box"), std::vector<std::string>{"函10"});
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << before;
  }
}

TEST_F(DictionaryMaintenanceTest, AFileChangedMeanwhileIsNotOverwritten) {
  auto m = Open();
  Type(*m, "box");
  m->Ok();
  m->ReadingsEdited(u"函10");
  // Another program stores a change in between.
  auto other = Open();
  Type(*other, "apple");
  other->Ok();
  other->ReadingsEdited(u"林檎10");
  other->Store();
  messages.clear();
  m->Store();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("changed by another program"), std::string::npos) << messages[0];
  EXPECT_EQ(U8(m->view.ReadingsBox), "函10");
  EXPECT_EQ(Lookup("box"), std::vector<std::string>{"箱10"});
  // The headword was read again: a second 更新 stores over the new file,
  // and the other change stays.
  m->Store();
  EXPECT_EQ(Lookup("box"), std::vector<std::string>{"函10"});
  EXPECT_EQ(Lookup("apple"), std::vector<std::string>{"林檎10"});
}

TEST_F(DictionaryMaintenanceTest, ReadOnlyFileIsReportedAndKept) {
  auto m = Open();
  ::chmod(path_.c_str(), 0444);
  const std::string before = ReadBytes(path_);
  Type(*m, "box");
  m->Ok();
  m->ReadingsEdited(u"函10");
  m->Store();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("read-only"), std::string::npos) << messages[0];
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_EQ(U8(m->view.ReadingsBox), "函10");
  ::chmod(path_.c_str(), 0644);
}

TEST_F(DictionaryMaintenanceTest, FilesThatCannotBeMaintainedCloseTheWindow) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no file
    const char* message;
  };
  std::string damaged = FixtureImage(kSource);
  damaged[300] = '\x01';  // a control byte inside an entry, checksum no longer right
  const Case cases[] = {
      {"missing.dic", "", "missing.dic | " },
      {"damaged.dic", damaged, "kotobi dict check"},
      {"short.dic", "not a dictionary", "辞書"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir_ / c.name).string();
    if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
    messages.clear();
    auto m = Open(1, "", path);
    ASSERT_FALSE(messages.empty()) << c.name;
    EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    EXPECT_TRUE(m->view.CloseRequested);
    // Nothing can be looked up; the window closes when the headword box
    // gets the focus.
    Type(*m, "box");
    m->Ok();
    EXPECT_TRUE(m->Headword.empty());
    m->HeadwordFocused();
    EXPECT_TRUE(m->view.Closed);
  }
  auto missing = Open(1, "", (dir_ / "missing.dic").string());
  EXPECT_EQ(messages.back(), (dir_ / "missing.dic").string() + " | " + (dir_ / "missing.dic").string() + "がありません");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing.his"));
}

TEST_F(DictionaryMaintenanceTest, UnknownWordsAreOfferedOneByOne) {
  auto m = Open(1, "book glorp ");
  m->NextUnknown();
  EXPECT_EQ(U8(m->view.HeadwordBox), "book");
  EXPECT_EQ(U8(m->view.ReadingsBox), "本10\r\n予約するr930");
  EXPECT_TRUE(m->view.UnknownEnabled);
  m->NextUnknown();
  EXPECT_EQ(U8(m->view.HeadwordBox), "glorp");
  EXPECT_EQ(U8(m->Headword), "glorp");
  EXPECT_EQ(U8(m->view.ReadingsBox), "");
  // Used up: the button is disabled at once.
  EXPECT_FALSE(m->view.UnknownEnabled);
  m->ReadingsEdited(u"グロープ10");
  m->Store();
  EXPECT_EQ(Lookup("glorp"), std::vector<std::string>{"グロープ10"});
}

TEST_F(DictionaryMaintenanceTest, ClassListClickUsesTheCheckedForms) {
  auto m = Open();
  Type(*m, "write");
  m->Ok();
  m->ReadingsEdited(u"書く");
  m->view.FormChecks = {false, true, true};
  m->ClickClassCode(13, 2);  // "k930 動詞(か行５段)"
  EXPECT_EQ(U8(m->view.ReadingsBox), "書k630");
  EXPECT_EQ(m->view.ReadingsCaret, 5);
  m->ClickClassCode(99, 2);  // no such item
  EXPECT_EQ(U8(m->view.ReadingsBox), "書k630");
}

TEST_F(DictionaryMaintenanceTest, FocusIntoTheReadingsLooksTheHeadwordUp) {
  auto m = Open();
  Type(*m, "zebra");
  m->ReadingsFocused();
  EXPECT_EQ(U8(m->view.ReadingsBox), "しまうま12");
  m->ReadingsEdited(u"しまうま12\r\n縞馬12");
  m->ReadingsFocused();  // a headword is shown: nothing happens
  EXPECT_EQ(U8(m->view.ReadingsBox), "しまうま12\r\n縞馬12");
}

// Contents for "book" that take turns: a short one, and one long enough to
// need records of its own.
const std::vector<std::string> kShortBook = {"本10", "書物10"};
std::vector<std::string> LongBook() {
  std::vector<std::string> lines;
  for (int i = 0; i < 12; ++i) lines.push_back("長い読み方の例その" + std::to_string(i) + "10");
  return lines;
}
// One store from the window: look the headword up, replace the readings, 更新.
void StoreFromWindow(DictionaryMaintenance& m, const char16_t* headword, const std::vector<std::string>& lines) {
  m.HeadwordEdited(headword);
  m.Ok();
  u16 content;
  for (const std::string& line : lines) content += U16(line) + u"\r\n";
  m.ReadingsEdited(content);
  m.Store();
}

// Hundreds of stores from one window session, the content of a headword
// growing past its record and shrinking back each time, keep the file sound
// and no larger than after the first growth; shrunk, it is back at its
// first size.
TEST_F(DictionaryMaintenanceTest, ManyStoresFromOneSessionKeepTheFileSound) {
  auto m = Open();
  const size_t first = ReadBytes(path_).size();
  const std::vector<std::string> longBook = LongBook();
  size_t grown = 0;
  for (int round = 0; round < 300; ++round) {
    const bool grow = round % 2 == 0;
    StoreFromWindow(*m, round % 4 < 2 ? u"book" : u"box", grow ? longBook : kShortBook);
    if (round == 2) grown = ReadBytes(path_).size();
    ASSERT_EQ(Problems(), std::vector<std::string>{}) << round;
    if (round >= 2) {
      ASSERT_LE(ReadBytes(path_).size(), grown) << round;
    }
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ReadBytes(path_).size(), first);
  EXPECT_EQ(Lookup("book"), kShortBook);
  EXPECT_EQ(Lookup("box"), kShortBook);
  EXPECT_EQ(Lookup("zebra"), std::vector<std::string>{"しまうま12"});
}

// A process killed at any moment while it stores leaves the old or the new
// entries, and a sound file.
TEST_F(DictionaryMaintenanceTest, KillDuringAStoreLeavesOldOrNewContent) {
  const std::vector<std::string> first = {"本10", "予約するr930"};
  const std::vector<std::string>& a = kShortBook;
  const std::vector<std::string> b = LongBook();
  for (int round = 0; round < 24; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Stores the two contents in turn until it is killed.
      MaintenanceDialogs quiet;
      u16 previousHeadword;
      DictionaryMaintenance m(U16(path_), 1, u16(), previousHeadword, quiet);
      m.Load();
      for (int i = 0;; ++i) StoreFromWindow(m, u"book", i % 2 ? b : a);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500 + round * 1700));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << round;
    EXPECT_EQ(Problems(), std::vector<std::string>{}) << round;
    const std::vector<std::string> now = Lookup("book");
    EXPECT_TRUE(now == first || now == a || now == b) << round << ": " << now.size();
    EXPECT_EQ(Lookup("box"), std::vector<std::string>{"箱10"}) << round;
    EXPECT_EQ(Lookup("zebra"), std::vector<std::string>{"しまうま12"}) << round;
  }
}

}  // namespace
}  // namespace kotobi
