// The main window's commands without widgets: captions, language and
// notation, source files with the jump, batch runs, the dictionary settings
// checks, the clipboard conversion, fonts and the single-instance lock.
#include "app/main_window.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/clipboard_letters.h"
#include "app/font_faces.h"
#include "app/instance_lock.h"
#include "app/startup.h"
#include "frame/file_io.h"
#include "test_support.h"

namespace kotobi {
namespace {

namespace fs = std::filesystem;
using testing::FixtureImage;
using testing::RecordingSink;
using testing::U16;
using testing::U8;

// Binary mode keeps "\r\n" and zero bytes exactly as given. The temporary stream is closed at the
// end of the statement, so the file is complete before the next line reads or opens it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The error text from ReadWholeFile is thrown away. Callers compare only the returned bytes, for
// example the settings file before and after a refused dictionary choice.
std::string ReadBytes(const fs::path& path) {
  std::string bytes, error;
  ReadWholeFile(path.string(), bytes, error);
  return bytes;
}

// A program folder with small dictionaries under the default names, the
// settings and scratch files beside them, and dialogs that answer from
// fields of the fixture and record what they were asked.
class MainWindowTest : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test's name, so runs and tests never share files.
  // remove_all clears what an earlier run left. The dictionaries are written before Load, because
  // Load opens them.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("kotobi_main_window_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    WriteBytes(dir / "engj95.dic", FixtureImage("book\t本10\nI\t私20\n"));
    WriteBytes(dir / "compej95.dic", FixtureImage("computer\tコンピュータ10\n"));
    WriteBytes(dir / "espj95.dic", FixtureImage("libro\t本10\n"));
    // A file that exists under a dictionary name but holds 600 copies of one byte, so it cannot
    // open as a valid dictionary; the settings test uses it for the faulty-index case.
    WriteBytes(dir / "broken.dic", std::string(600, '\x7f'));
    // The trailing "/" lets the store join bare file names straight onto the folder.
    settings = std::make_unique<SettingsStore>(U16(dir.string() + "/"));
    MainWindowDialogs dialogs;
    // Every dialog records into asked in one fixed form, "title | text" with an "okcancel " or
    // "yesno " prefix, so the tests can compare whole strings.
    dialogs.message = [this](u16view text, u16view title) { asked.push_back(U8(title) + " | " + U8(text)); };
    dialogs.askOkCancel = [this](u16view text, u16view title) {
      asked.push_back("okcancel " + U8(title) + " | " + U8(text));
      // The OK/Cancel question is always answered with Cancel.
      return false;
    };
    dialogs.askYesNo = [this](u16view text, u16view) {
      asked.push_back("yesno " + U8(text));
      // The Yes/No answer is the fixture field yes, which stays false unless a test sets it.
      return yes;
    };
    dialogs.askText = [this](u16view, u16view) { return textAnswer; };
    dialogs.chooseOpenFile = [this](const OpenDialogRequest& request) {
      openRequests.push_back(request);
      return OpenDialogAnswer{openAnswer, 1};
    };
    // An empty saveAnswer acts as a cancelled save dialog, which the exit test relies on.
    dialogs.chooseSaveFile = [this](const SaveDialogRequest&) { return saveAnswer; };
    // The settings path, the scratch file and the program folder all lie in dir. settings and sink
    // are fields, so they outlive commands for as long as it holds them.
    commands = std::make_unique<MainWindowCommands>(*settings, (dir / "kotobi95.ini").string(),
                                                    (dir / "kotobi_tmp.txt").string(),
                                                    U16(dir.string()), sink, dialogs);
    commands->Load();
  }
  void TearDown() override {
    // commands is destroyed first, so whatever it holds open in dir is released before the folder
    // is removed.
    commands.reset();
    fs::remove_all(dir);
  }

  // A source file in the program folder.
  std::string Source(const std::string& name, const std::string& text) {
    WriteBytes(dir / name, text);
    return (dir / name).string();
  }
  void OpenSource(const std::string& path) {
    // The open dialog hands back openAnswer, so setting it before the command decides which file
    // is opened; the request itself is kept in openRequests.
    openAnswer = path;
    commands->OpenSource();
  }
  std::string Input() const { return U8(commands->window.InputText); }

  fs::path dir;
  RecordingSink sink;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<MainWindowCommands> commands;
  std::vector<std::string> asked;
  std::vector<OpenDialogRequest> openRequests;
  bool yes = false;
  // Empty until a test sets it; Jump receives whatever it holds.
  std::optional<u16> textAnswer;
  std::string openAnswer;
  std::string saveAnswer;
};

// After Load alone: the English language in the caption, no specialised dictionary, and the jump
// menu off because no source file is open. A translation then proves the basic dictionary works,
// since "book" maps to 本 only in the fixture engj95.
TEST_F(MainWindowTest, LoadOpensTheDictionariesAndShowsTheCaptions) {
  EXPECT_EQ(U8(commands->view.Caption), "「コトビ95」 (英日) (無題)");
  EXPECT_EQ(U8(commands->view.SpecialisedText), "使用しない");
  EXPECT_FALSE(commands->view.SpecialisedMaintenanceEnabled);
  EXPECT_FALSE(commands->view.NotationShown);
  EXPECT_FALSE(commands->window.JumpMenuEnabled);
  EXPECT_TRUE(commands->translator.BasicOpen());
  // The streamed message is evaluated only when the check fails, that is, when messages has an
  // entry.
  EXPECT_TRUE(sink.messages.empty()) << sink.messages.front();

  commands->window.InputText = u"I have a book.";
  commands->Translate();
  EXPECT_NE(commands->window.ResultText.find(u"本"), u16::npos) << U8(commands->window.ResultText);
}

// Menu items and language codes differ: item 1 gives language 2, item 2 gives 0 and item 0 gives
// 1. The cases run in order on one object, so the last one reopens English after the second closed
// it. Each case rereads the ini file to show that the choice was written at once.
TEST_F(MainWindowTest, LanguageMenuSetsLanguageCaptionNotationAndSettings) {
  struct Case {
    int item;
    int16_t language;
    const char* caption;
    bool notation;
    const char* message;  // the language other has no "user95" in the folder
  };
  const Case cases[] = {
      {1, 2, "「コトビ95」 (エス日) (無題)", true, ""},
      {2, 0, "「コトビ95」   (無題)", false, "user95 | 辞書が開けません"},
      {0, 1, "「コトビ95」 (英日) (無題)", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    asked.clear();
    commands->ChooseLanguage(c.item);
    EXPECT_EQ(settings->currentLanguage, c.language);
    EXPECT_EQ(commands->translator.session.CurrentLanguage, c.language);
    EXPECT_EQ(U8(commands->view.Caption), c.caption);
    EXPECT_EQ(commands->view.NotationShown, c.notation);
    if (c.notation) {
      EXPECT_EQ(U8(commands->view.NotationText), "各種対応");
    }
    // An empty message field means no dialog is expected.
    EXPECT_EQ(asked, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    // The basic dictionary is open exactly when no message was shown.
    EXPECT_EQ(commands->translator.BasicOpen(), !*c.message);
    SettingsStore reread;
    std::string warning;
    ASSERT_TRUE(reread.Load((dir / "kotobi95.ini").string(), warning));
    EXPECT_EQ(reread.currentLanguage, c.language);
  }
}

// Item 1 selects the language that has the notation menu. The notation choice lasts from case to
// case, because each case sets its own before typing, and every converted text is looked for in
// the source sentence after Translate.
TEST_F(MainWindowTest, NotationChoiceReachesTheEsperantoSentence) {
  commands->ChooseLanguage(1);
  struct Case {
    int choice;
    const char* caption;
    const char* typed;
    const char* converted;
  };
  const Case cases[] = {
      {1, "c^ cx u^ u~ ux ", "cxu vi ux", "c^u vi u~"},
      {3, "ch w ", "chiuj", "c^iuj"},
      {0, "各種対応", "^cu", "c^u"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    commands->ChooseNotation(c.choice);
    EXPECT_EQ(U8(commands->view.NotationText), c.caption);
    commands->window.InputText = U16(c.typed);
    commands->Translate();
    // find rather than equality, because the pipeline's sentence may carry more than the typed
    // text.
    EXPECT_NE(commands->pipeline.SourceSentence.find(U16(c.converted)), u16::npos)
        << U8(commands->pipeline.SourceSentence);
  }
}

// A sentence-unit file with CRLF and one blank line: the estimate of 4 counts only the lines with
// text. Translate and Next twice advance from the first line to the third, so the counter shows "(
// 3)".
TEST_F(MainWindowTest, OpenStepAndJumpThroughASentenceFile) {
  OpenSource(Source("story.eng", "First line.\r\n\r\nSecond line.\r\nThird line.\r\nFourth line.\r\n"));
  ASSERT_EQ(openRequests.size(), 1u);
  EXPECT_EQ(U8(openRequests[0].title), "コトビ(入力英文ファイル名)");
  EXPECT_EQ(U8(openRequests[0].filter),
            "文単位データ(*.eng)|*.eng|テキスト(*.txt；*.log)|*.txt;*.log|全ファイル(*.*)|*.*|");
  EXPECT_EQ(Input(), "First line.");
  EXPECT_TRUE(commands->window.JumpMenuEnabled);
  EXPECT_EQ(U8(commands->view.Caption), " 「コトビ」(英日) (" + (dir / "story.eng").string() + ")");
  // Five lines, one of them blank, give the estimate 4.
  EXPECT_EQ(commands->SourceEstimate, 4);

  commands->Translate();
  commands->Next();
  commands->Translate();
  commands->Next();
  EXPECT_EQ(Input(), "Third line.");
  EXPECT_EQ(U8(commands->window.CounterText), "( 3)");

  struct Jump {
    const char* answer;
    const char* input;
    const char* counter;
  };
  const Jump jumps[] = {
      {"1", "First line.", "( 1)"},   // backwards: the file is read again
      {"4", "Fourth line.", "( 4)"},  // forwards: skipped to
      {"2", "Second line.", "( 2)"},
      {"", "Second line.", "( 2)"},       // empty: nothing happens
      {"12345", "Second line.", "( 2)"},  // five characters: nothing
  };
  for (const Jump& j : jumps) {
    SCOPED_TRACE(j.answer);
    textAnswer = U16(j.answer);
    commands->Jump();
    EXPECT_EQ(Input(), j.input);
    EXPECT_EQ(U8(commands->window.CounterText), j.counter);
    // Every jump, even a refused one, leaves TranslationCurrent at -1.
    EXPECT_EQ(commands->pipeline.TranslationCurrent, -1);
  }
}

TEST_F(MainWindowTest, AFreeTextFileIsCutIntoSentences) {
  // "boo-" at a line end joins with "k": the dictionary knows "book".
  OpenSource(Source("notes.txt", "I have a boo-\r\nk. It is red.\r\nThe end!\r\n"));
  // The joined word and the full stop make the first sentence; the line break inside it is not a
  // sentence end.
  EXPECT_EQ(Input(), "I have a book.");
  // Three sentence ends give the estimate 3.
  EXPECT_EQ(commands->SourceEstimate, 3);
  commands->Next();
  EXPECT_EQ(Input(), "It is red.");
  textAnswer = u"1";
  commands->Jump();
  EXPECT_EQ(Input(), "I have a book.");
}

// A path that does not exist: exactly one message, the source state -1 and the document title
// unchanged, so typed input stays in use.
TEST_F(MainWindowTest, UnreadableSourceIsReportedAndLeavesTypedInput) {
  openAnswer = (dir / "missing.eng").string();
  commands->OpenSource();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("ファイルが開けません"), std::string::npos) << asked[0];
  EXPECT_EQ(commands->pipeline.SourceState, -1);
  EXPECT_EQ(U8(commands->DocumentTitle), "無題");
}

// The hooks are set before Translate, which runs through the whole file. The first progress text
// uses the estimate of 5. Afterwards the run is marked stopped, the progress text is cleared, the
// source state is 2, and five blocks are recorded, one for each line.
TEST_F(MainWindowTest, BatchRunShowsProgressAndRecordsEverySentence) {
  OpenSource(Source("five.eng", "I have a book.\nA book.\nThe book.\nMy book.\nYour book.\n"));
  commands->SelectBatch();
  std::vector<std::string> progress;
  int pumps = 0;
  commands->eventPump = [&] { ++pumps; };
  commands->onBatchStep = [&] { progress.push_back(U8(commands->view.Progress)); };
  commands->Translate();
  EXPECT_GT(pumps, 0);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.front(), "文 1 / 約 5");
  EXPECT_FALSE(commands->view.BatchRunning);
  EXPECT_TRUE(commands->view.Progress.empty());
  EXPECT_EQ(commands->pipeline.SourceState, 2);  // the file is used up
  EXPECT_EQ(commands->documents.Blocks().size(), 5u);
}

// The step hook calls SelectInteractive during the first sentence, as a click would, so the run
// stops before the file is used up.
TEST_F(MainWindowTest, SelectingInteractiveStopsABatchRun) {
  OpenSource(Source("five.eng", "I have a book.\nA book.\nThe book.\nMy book.\nYour book.\n"));
  commands->SelectBatch();
  commands->eventPump = [] {};
  // The user clicks "対話" while the first sentence is shown.
  commands->onBatchStep = [&] { commands->SelectInteractive(); };
  commands->Translate();
  // The state is 1 here and 2 in the batch test above, where the file was used up.
  EXPECT_EQ(commands->pipeline.SourceState, 1);  // the source is still open
  EXPECT_LT(commands->documents.Blocks().size(), 5u);
  EXPECT_TRUE(commands->window.NextEnabled);
  // A new run goes on from where the last one stopped.
  const std::string stoppedAt = Input();
  commands->Next();
  EXPECT_NE(Input(), stoppedAt);
}

// The cases share one commands object and run in order. An accepted choice changes the settings in
// force for the cases after it; a refused choice must leave the ini file byte for byte as it was.
TEST_F(MainWindowTest, DictionarySettingsAcceptOnlyFilesThatOpen) {
  struct Case {
    const char* basic;
    const char* specialised;
    bool use;
    bool accepted;
    const char* message;  // what the user is told, empty for nothing
  };
  const std::string good = (dir / "engj95.dic").string();
  const std::string broken = (dir / "broken.dic").string();
  const Case cases[] = {
      {"engj95", "missing", false, true, ""},  // not used: not tested
      {"missing", "compej95", true, false, "missing | 辞書が開けません"},
      {"engj95", "missing", true, false, "okcancel missing | 辞書が開けません"},
      {broken.c_str(), "", false, false, ""},  // a faulty index is shown by the engine
      {"", "", false, true, ""},               // an empty name is taken untested
      {good.c_str(), " compej95 ", true, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.basic) + " / " + c.specialised);
    asked.clear();
    // The snapshot taken before each attempt is what a refused choice is compared against.
    const std::string before = ReadBytes(dir / "kotobi95.ini");
    const bool accepted =
        commands->AcceptDictionarySettings({U16(c.basic), U16(c.specialised), c.use});
    EXPECT_EQ(accepted, c.accepted);
    if (*c.message) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], c.message);
    }
    if (!accepted) {
      EXPECT_EQ(ReadBytes(dir / "kotobi95.ini"), before);
      continue;
    }
    // The stored basic name is the typed one trimmed, so surrounding blanks are dropped before
    // saving.
    EXPECT_EQ(U8(settings->Current().basicDictionary), U8(Trim(U16(c.basic))));
    EXPECT_EQ(settings->UseSpecialised(), c.use);
    EXPECT_EQ(commands->view.SpecialisedMaintenanceEnabled, c.use);
    SettingsStore reread;
    std::string warning;
    ASSERT_TRUE(reread.Load((dir / "kotobi95.ini").string(), warning));
    EXPECT_EQ(reread.languages[1].basicDictionary, settings->languages[1].basicDictionary);
    // The specialised flag is stored as the text "1" or "0".
    EXPECT_EQ(reread.languages[1].useSpecialised, c.use ? u"1" : u"0");
  }
  // A refused choice leaves the dictionaries closed until the dialog is
  // closed; then the settings in force open again.
  EXPECT_FALSE(commands->AcceptDictionarySettings({u"missing", u"", false}));
  EXPECT_FALSE(commands->translator.BasicOpen());
  commands->DictionarySettingsClosed();
  EXPECT_TRUE(commands->translator.BasicOpen());
  // The last accepted choice is in use: the specialised name got ".dic".
  EXPECT_EQ(U8(commands->view.SpecialisedText), "compej95.dic");
  EXPECT_TRUE(commands->translator.Files().IsOpen(1));
}

// With the basic name of language 2 cleared, choosing item 1 reports it in a message with an empty
// title, and the dictionary stays closed.
TEST_F(MainWindowTest, MissingBasicDictionaryNameIsReportedOnLanguageChange) {
  settings->languages[2].basicDictionary.clear();
  commands->ChooseLanguage(1);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0], " | 辞書が設定されていません");
  EXPECT_FALSE(commands->translator.BasicOpen());
}

// BeforePaste(false) while the box has text changes nothing. Once the box is emptied,
// BeforePaste(true) drops the open source: counter 0, source state 0, batch unselected,
// interactive mode 1.
TEST_F(MainWindowTest, PasteIntoAnEmptyInputBoxReturnsToTypedInput) {
  OpenSource(Source("three.eng", "One.\nTwo.\nThree.\n"));
  commands->Next();
  commands->SelectBatch();
  commands->BeforePaste(false);  // text in the box: nothing changes
  EXPECT_EQ(commands->pipeline.SentenceCounter, 1);
  commands->window.InputText.clear();
  commands->BeforePaste(true);
  EXPECT_EQ(commands->pipeline.SentenceCounter, 0);
  EXPECT_EQ(commands->pipeline.SourceState, 0);
  EXPECT_FALSE(commands->window.BatchSelected);
  EXPECT_EQ(commands->pipeline.InteractiveMode, 1);
}

TEST_F(MainWindowTest, SaveNewAndExitKeepThePairs) {
  commands->window.InputText = u"I have a book.";
  commands->Translate();
  commands->Next();
  // Exit with a Yes to "保存しますか" and a cancelled save dialog: stays.
  yes = true;
  saveAnswer.clear();
  // Yes to the save question with a cancelled save dialog keeps the program running, and Exit
  // returns false.
  EXPECT_FALSE(commands->Exit());
  // A save goes through and exit ends the program, settings written.
  saveAnswer = (dir / "pairs.ej").string();
  commands->SaveParallel();
  const std::string saved = ReadBytes(dir / "pairs.ej");
  EXPECT_NE(saved.find("( 1 )"), std::string::npos);
  // The ini file is deleted first, so the file found afterwards can only have been written by
  // Exit.
  fs::remove(dir / "kotobi95.ini");
  EXPECT_TRUE(commands->Exit());
  EXPECT_TRUE(fs::exists(dir / "kotobi95.ini"));
  // "新規(&N)" empties the record and restarts the counter.
  commands->New();
  // After New the caption starts with 翻訳 and the counter restarts at "( 1 )".
  EXPECT_EQ(U8(commands->view.Caption), "翻訳 (無題)");
  EXPECT_EQ(U8(commands->window.CounterText), "( 1 )");
  EXPECT_TRUE(commands->documents.Blocks().empty());
}

// The browse request splits the current path into folder and proposed name and builds its title
// from the language. ResolveDictionaryName joins a bare name onto the program folder with "/" and
// keeps a path that starts with "/".
TEST(DictionaryChoiceTest, BrowseRequestAndCaption) {
  const OpenDialogRequest r = DictionaryBrowseRequest(u"/data/dics/engj95.dic", 1);
  EXPECT_EQ(U8(r.title), "コトビ辞書設定　言語：英語");
  EXPECT_EQ(U8(r.folder), "/data/dics/");
  EXPECT_EQ(U8(r.proposedName), "engj95.dic");
  EXPECT_EQ(U8(r.filter), "辞書(*.dic)|*.dic|");
  EXPECT_EQ(U8(DictionarySettingsCaption(2)), "コトビ辞書設定　言語：ｴｽﾍﾟﾗﾝﾄ語");
  EXPECT_EQ(U8(ResolveDictionaryName(u"engj95", u"/opt/k")), "/opt/k/engj95");
  EXPECT_EQ(U8(ResolveDictionaryName(u"/x/y.dic", u"/opt/k")), "/x/y.dic");
}

// Text is read as caption and pattern pairs split at "|". A caption with no pattern after it gives
// no entry, so "only a caption" yields an empty list.
TEST(FilterListTest, CaptionsAndPatterns) {
  const auto filters = ParseFilterList(u"文単位データ(*.eng)|*.eng|テキスト(*.txt；*.log)|*.txt;*.log|");
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(U8(filters[1].caption), "テキスト(*.txt；*.log)");
  EXPECT_EQ(U8(filters[1].patterns), "*.txt;*.log");
  EXPECT_TRUE(ParseFilterList(u"").empty());
  EXPECT_EQ(ParseFilterList(u"only a caption").size(), 0u);
}

// Sentence-unit files count lines with text ("a", " b ", "c" give 3). Free text counts sentence
// ends, and the point inside "v1.2" does not count, which gives 4. Empty or blank text still gives
// 1.
TEST(BatchProgressTest, EstimatesAndText) {
  struct Case {
    const char* text;
    SourceFileKind kind;
    int about;
  };
  const Case cases[] = {
      {"a\n\n b \r\n\r\nc", SourceFileKind::SentenceUnit, 3},
      {"One. Two! Three?\nv1.2 is out.", SourceFileKind::FreeText, 4},
      {"", SourceFileKind::FreeText, 1},
      {"   \n", SourceFileKind::SentenceUnit, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(EstimateSentenceCount(U16(c.text), c.kind), c.about) << c.text;
  EXPECT_EQ(U8(BatchProgressText(3, 10)), "文 3 / 約 10");
  // The estimate is raised to the counter, so 12 of about 10 reads as 12 of about 12. An estimate
  // of 0 leaves out the "約" part.
  EXPECT_EQ(U8(BatchProgressText(12, 10)), "文 12 / 約 12");  // never "12 of about 10"
  EXPECT_EQ(U8(BatchProgressText(1, 0)), "文 1");
}

// Accented letters become the letter followed by ^ or ~, in both cases. Text with none of them
// returns false and leaves the output untouched, and nothing after a zero unit is converted.
TEST(ClipboardLettersTest, UnicodeLettersBecomeTheNotation) {
  struct Case {
    std::u16string text;
    bool replaced;
    const char* converted;
  };
  const Case cases[] = {
      {u"ĉu vi ŝatas ĝin?", true, "c^u vi s^atas g^in?"},
      {u"ĈĜĤĴŜŬ ĉĝĥĵŝŭ ǔ", true, "C^G^H^J^S^U~ c^g^h^j^s^u~ u~"},
      {std::u16string(u"ĉe\0ĝ", 4), true, "c^e"},  // up to the first zero unit
      {u"plain text 日本語", false, ""},
  };
  for (const Case& c : cases) {
    u16 converted = u"untouched";
    EXPECT_EQ(ConvertUnicodeClipboardLetters(c.text, converted), c.replaced) << U8(c.text);
    EXPECT_EQ(U8(converted), c.replaced ? c.converted : "untouched");
  }
}

// The bytes are converted only when every byte is ASCII or one of the handled letters. One byte
// outside that set, as in the case with a letter followed by Japanese bytes, makes the call return
// false and leaves the output as it was.
TEST(ClipboardLettersTest, Latin3BytesBecomeTheNotationButShiftJisIsLeft) {
  struct Case {
    std::string bytes;
    bool replaced;
    const char* converted;
  };
  const Case cases[] = {
      {"\xE6" "u \xFE" "ati \xDD", true, "c^u s^ati U~"},
      {"\xC6\xD8\xA6\xAC\xDE \xB6\xBC\xF8", true, "C^G^H^J^S^ h^j^g^"},
      {"\x93\xfa\x96\x7b", false, ""},       // Shift_JIS: not Latin-3
      {"\xE6\x93\xfa", false, ""},           // a letter, then Japanese: nothing
      {"ascii only", false, ""},
      {std::string("\xE6\0\x93", 3), true, "c^"},  // up to the first zero byte
  };
  for (const Case& c : cases) {
    u16 converted = u"untouched";
    EXPECT_EQ(ConvertLatin3ClipboardLetters(c.bytes, converted), c.replaced);
    EXPECT_EQ(U8(converted), c.replaced ? c.converted : "untouched");
  }
}

// A requested face that is not installed maps to the nearest installed one, keeping proportional
// against fixed width and Mincho against Gothic. A Gothic face stands in when no Mincho exists,
// and Noto's serif face when only Noto is installed. An installed name is returned as it is, and
// an empty result means nothing fits.
TEST(FontFacesTest, ClosestInstalledJapaneseFace) {
  const std::vector<u16> ipa = {u"DejaVu Sans", u"IPAGothic", u"IPAPGothic", u"IPAMincho", u"IPAPMincho"};
  const std::vector<u16> gothicOnly = {u"DejaVu Sans", u"IPAGothic"};
  const std::vector<u16> noto = {u"Noto Sans CJK JP", u"Noto Serif CJK JP"};
  struct Case {
    const char16_t* requested;
    const std::vector<u16>* installed;
    const char* face;
  };
  const Case cases[] = {
      {u"ＭＳ Ｐゴシック", &ipa, "IPAPGothic"},
      {u"ＭＳ ゴシック", &ipa, "IPAGothic"},
      {u"ＭＳ 明朝", &ipa, "IPAMincho"},
      {u"ＭＳ Ｐ明朝", &ipa, "IPAPMincho"},
      {u"System", &ipa, "IPAPGothic"},
      {u"ＭＳ 明朝", &gothicOnly, "IPAGothic"},  // no Mincho: a Gothic face
      {u"ＭＳ 明朝", &noto, "Noto Serif CJK JP"},
      {u"DejaVu Sans", &ipa, "DejaVu Sans"},  // installed under its own name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U8(ClosestInstalledFace(c.requested, *c.installed)), c.face) << U8(c.requested);
  }
  EXPECT_TRUE(ClosestInstalledFace(u"ＭＳ 明朝", {u"DejaVu Sans"}).empty());
}

// First two lock objects in one process: the second is refused until the first releases. Then a
// child process holds the lock, and after it is killed with SIGKILL and reaped, the parent can
// take it. Last, a folder that does not exist gives Failed with an error that names the folder.
TEST(InstanceLockTest, OnlyOneHolderAndNeverStaleAfterSigkill) {
  const std::string path =
      (fs::temp_directory_path() / ("kotobi_lock_" + std::to_string(::getpid()))).string();
  std::string error;
  {
    InstanceLock first, second;
    ASSERT_EQ(first.Acquire(path, error), InstanceLock::Result::Acquired) << error;
    EXPECT_EQ(second.Acquire(path, error), InstanceLock::Result::HeldElsewhere);
    first.Release();
    EXPECT_EQ(second.Acquire(path, error), InstanceLock::Result::Acquired);
  }
  // A process that holds the lock is killed with SIGKILL: the lock is free.
  int ready[2];
  // The pipe lets the parent wait until the child really holds the lock before it tests for
  // HeldElsewhere.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held;
    std::string childError;
    const char ok = held.Acquire(path, childError) == InstanceLock::Result::Acquired ? '1' : '0';
    // _exit leaves the child without running the test framework's exit handlers.
    if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
    // The child keeps the lock while it sleeps here, until SIGKILL ends it.
    for (;;) ::pause();
  }
  char ok = 0;
  // The read blocks until the child has written its one byte.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, '1');
  InstanceLock parent;
  EXPECT_EQ(parent.Acquire(path, error), InstanceLock::Result::HeldElsewhere);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // This only passes once waitpid has reaped the killed child.
  EXPECT_EQ(parent.Acquire(path, error), InstanceLock::Result::Acquired);
  ::close(ready[0]);
  ::close(ready[1]);
  fs::remove(path);

  InstanceLock nowhere;
  EXPECT_EQ(nowhere.Acquire("/nonexistent-folder/kotobi.lock", error), InstanceLock::Result::Failed);
  EXPECT_NE(error.find("/nonexistent-folder"), std::string::npos);
}

// StartProgram takes the lock and only then reads settings. A second caller gets alreadyRunning
// and its store keeps its defaults, with language 1. After the first lock is released, the second
// lock object succeeds, and a damaged settings file gives the defaults plus a warning.
TEST(StartupTest, ASecondInstanceReadsNothingAndTheFirstReadsItsSettings) {
  const fs::path dir = fs::temp_directory_path() / ("kotobi_startup_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string lockPath = (dir / "kotobi-desktop.lock").string();
  const std::string settingsPath = (dir / "kotobi95.ini").string();
  WriteBytes(settingsPath, "[Kotobi95]\r\n\x8c\xbe\x8c\xea=\xb4\xbd\xcd\xdf\xd7\xdd\xc4\x8c\xea\r\n");

  InstanceLock first;
  SettingsStore firstSettings(u"/prog/");
  const StartupOutcome started = StartProgram(first, lockPath, firstSettings, settingsPath);
  EXPECT_FALSE(started.alreadyRunning);
  EXPECT_TRUE(started.lockWarning.empty());
  EXPECT_EQ(firstSettings.currentLanguage, 2);  // 言語=ｴｽﾍﾟﾗﾝﾄ語 in code page 932

  InstanceLock second;
  SettingsStore secondSettings(u"/prog/");
  EXPECT_TRUE(StartProgram(second, lockPath, secondSettings, settingsPath).alreadyRunning);
  EXPECT_EQ(secondSettings.currentLanguage, 1);  // untouched defaults

  // A damaged settings file: the defaults and a warning.
  first.Release();
  // The length argument keeps the leading zero byte, so all 11 bytes reach the file.
  WriteBytes(settingsPath, std::string("\0\x01\x02garbage\xff", 11));
  SettingsStore third(u"/prog/");
  const StartupOutcome damaged = StartProgram(second, lockPath, third, settingsPath);
  EXPECT_FALSE(damaged.alreadyRunning);
  EXPECT_FALSE(damaged.settingsWarning.empty());
  EXPECT_EQ(third.currentLanguage, 1);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kotobi
