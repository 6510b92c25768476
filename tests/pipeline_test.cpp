/*
 * Tests the translation pipeline through its hooks. The front ends, the clause driver, the
 * sentence segmenter, the source reader and the pair recorder are lambdas that log into fixture
 * fields. Each test runs commands and checks both the window state and what each hook was given.
 * Tests set public source fields directly to reach the states that open commands would leave:
 * SourceKind 1 is a free-text file and 2 a long typed text, and SourceState 1 is an open source
 * and 2 a used-up one. The last tests use a pipeline built without hooks and check its own
 * sentence cutting.
 */
#include "app/pipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

// Fake subsystems around one pipeline: front ends and the clause driver log
// what they are given; the long text is cut at CR LF; the source file is a
// list of lines (sentence-per-line) or of sentences (free text).
class PipelineTest : public ::testing::Test {
 protected:
  // Hooks() captures this, and pipeline is declared last, so every field the lambdas log into is
  // already built when the pipeline is constructed.
  PipelineTest() : pipeline(s, window, Hooks()) {}

  PipelineHooks Hooks() {
    PipelineHooks h;
    h.EnglishFrontEnd = [this](Session&, u16& sentence) {
      frontEnd.push_back("en:" + U8(sentence));
      return u"逐語 " + sentence;
    };
    h.EsperantoFrontEnd = [this](Session&, u16& sentence) {
      frontEnd.push_back("eo:" + U8(sentence));
      return u"逐語 " + sentence;
    };
    h.ClauseDriver = [this](Session&) {
      ++clauseDriverRuns;
      // The clause driver translates pipeline.SourceSentence, so each result shows which sentence
      // the pipeline had set before the run.
      return u"訳 " + pipeline.SourceSentence;
    };
    // Mode 1 serves the free-text file sentences in turn. Any other mode cuts LongTextRest at the
    // next CR LF and stores what follows back into it. A non-empty buffer yields "stale buffer",
    // which would show in the front-end log if the pipeline passed on a buffer it had not cleared.
    h.NextSentenceFromText = [this](TextQueue& buffer, int16_t mode) {
      segmenterModes.push_back(mode);
      if (mode == 1) {
        if (nextFileSentence >= fileSentences.size()) return u16();
        return U16(fileSentences[nextFileSentence++]);
      }
      if (!buffer.empty()) return u16(u"stale buffer");
      const u16 rest(pipeline.LongTextRest.view());
      const size_t cut = rest.find(u"\r\n");
      u16 sentence = rest.substr(0, cut);
      pipeline.LongTextRest = cut == u16::npos ? u16() : rest.substr(cut + 2);
      return sentence;
    };
    h.ReadSourceLine = [this](u16& line) {
      if (nextLine >= lines.size()) return false;
      line = U16(lines[nextLine++]);
      return true;
    };
    h.CloseSource = [this] { ++closes; };
    h.RecordPair = [this] { recorded.push_back(U8(window.InputText) + "|" + U8(window.ResultText)); };
    // Notation conversion turns cx into c^ so the language test can see it ran; the repair hook
    // appends * so each repair shows in the text.
    h.ConvertNotation = [](u16& sentence) { sentence = ReplaceAll(sentence, u"cx", u"c^"); };
    h.RepairLatin3Letters = [](u16view text) { return u16(text) + u"*"; };
    return h;
  }

  // A sentence-per-line file just opened: state 1 and its first sentence in
  // the input box, as the open command leaves it.
  void OpenLineFile(std::vector<std::string> fileLines) {
    lines = std::move(fileLines);
    pipeline.SourceKind = 0;
    pipeline.SourceState = 1;
    window.JumpMenuEnabled = true;
    // FetchNextSentence reads through ReadSourceLine and puts the first line that is not blank
    // into the input box.
    pipeline.FetchNextSentence();
  }

  void Type(const std::string& text) { window.InputText = U16(text); }

  Session s;
  WindowState window;
  std::vector<std::string> frontEnd;
  int clauseDriverRuns = 0;
  std::vector<int> segmenterModes;
  std::vector<std::string> fileSentences;
  size_t nextFileSentence = 0;
  std::vector<std::string> lines;
  size_t nextLine = 0;
  int closes = 0;
  std::vector<std::string> recorded;
  TranslationPipeline pipeline;
};

// --- Cleaning the input -----------------------------------------------------

TEST_F(PipelineTest, CleaningRulesRepeatUntilNothingMatches) {
  struct Case {
    const char* input;
    bool ignoreGreaterThan;
    const char* cleaned;
  };
  const Case cases[] = {
      {"a    b", false, "a b"},
      {"a     b", false, "a  b"},      // the first four become one, the fifth stays
      {"a       b", false, "a b"},     // 7 -> 4 -> 1
      {"a        b", false, "a  b"},   // 8: two runs of four
      {"a　b", false, "a b"},
      {"a　　　　b", false, "a b"},    // full-width blanks first, then the run of four
      {"a\n b", false, "a\nb"},
      {"a\n   b", false, "a\nb"},
      {"a > b >", false, "a > b >"},
      {"a > b >", true, "a  b"},
      {"  padded  ", false, "padded"},
  };
  // Each case runs the whole command and checks both the cleaned box and the single sentence the
  // front end received.
  for (const Case& c : cases) {
    frontEnd.clear();
    s.IgnoreGreaterThan = c.ignoreGreaterThan;
    Type(c.input);
    pipeline.TranslateCommand();
    EXPECT_EQ(U8(window.InputText), c.cleaned) << c.input;
    ASSERT_EQ(frontEnd.size(), 1u) << c.input;
    EXPECT_EQ(frontEnd[0], std::string("en:") + c.cleaned) << c.input;
  }
}

TEST_F(PipelineTest, IgnoreGreaterThanFollowsTheCheckBox) {
  // The click copies the check box into the session flag that cleaning reads; each > is removed,
  // and the blanks around it stay.
  window.IgnoreGreaterThanChecked = true;
  pipeline.IgnoreGreaterThanClicked();
  EXPECT_TRUE(s.IgnoreGreaterThan);
  Type("x > y");
  pipeline.TranslateCommand();
  EXPECT_EQ(frontEnd.back(), "en:x  y");
}

TEST_F(PipelineTest, EmptyInputIsNotTranslated) {
  // Input of half-width and full-width blanks only is empty after cleaning, so neither the front
  // end nor the clause driver runs.
  Type(" 　   ");
  pipeline.TranslateCommand();
  EXPECT_TRUE(frontEnd.empty());
  EXPECT_EQ(clauseDriverRuns, 0);
}

TEST_F(PipelineTest, ApostrophePairsBecomeDoubleQuotes) {
  // Pairs of apostrophes are replaced left to right, so ''Go''' gives "Go" followed by a lone '.
  // Only the text given to the front end changes.
  Type("He said ''Go'''");
  pipeline.TranslateCommand();
  EXPECT_EQ(frontEnd.back(), "en:He said \"Go\"'");
  EXPECT_EQ(U8(window.InputText), "He said ''Go'''");  // the box keeps what was typed
}

TEST_F(PipelineTest, DumpCommandSwitchesDebugOnAndIsTranslated) {
  // The trimmed input #dump# switches on debug mode and the debug controls, and is then translated
  // as usual.
  Type("  #dump#  ");
  pipeline.TranslateCommand();
  EXPECT_TRUE(s.trace.DebugMode);
  EXPECT_TRUE(window.DebugControlsVisible);
  EXPECT_EQ(frontEnd.back(), "en:#dump#");
}

TEST_F(PipelineTest, LanguageChoosesFrontEndAndNotation) {
  const struct {
    int16_t language;
    const char* expected;
  } cases[] = {{kEnglish, "en:cxu"}, {kOtherLanguage, "en:cxu"}, {kEsperanto, "eo:c^u"}};
  for (const auto& c : cases) {
    s.CurrentLanguage = c.language;
    Type("cxu");
    pipeline.TranslateCommand();
    EXPECT_EQ(frontEnd.back(), c.expected);
  }
}

// --- One sentence or a long text -------------------------------------------

TEST_F(PipelineTest, FiveHundredCharactersAreOneSentenceFiveHundredOneAreSegmented) {
  // 500 characters stay one sentence: the segmenter is not called, SourceKind stays 0, and the
  // front end gets all of them, 3 + 500 = 503 with the en: prefix. One more character sends the
  // text to the segmenter in mode 0 as a long text of kind 2.
  Type(std::string(500, 'a'));
  pipeline.TranslateCommand();
  EXPECT_TRUE(segmenterModes.empty());
  EXPECT_EQ(pipeline.SourceKind, 0);
  EXPECT_EQ(frontEnd.back().size(), 503u);

  Type(std::string(501, 'b'));
  pipeline.TranslateCommand();
  EXPECT_EQ(segmenterModes, std::vector<int>{0});
  EXPECT_EQ(pipeline.SourceKind, 2);
  EXPECT_EQ(frontEnd.back(), "en:" + std::string(501, 'b'));
}

TEST_F(PipelineTest, CarriageReturnMakesALongTextTakenSentenceBySentence) {
  pipeline.SourceKind = 1;  // a free-text source stays to be resumed
  Type("One.\r\nTwo.");
  pipeline.TranslateCommand();
  // Only the first sentence is translated; the rest waits in LongTextRest, and the former kind 1
  // is kept in ResumeSourceKind.
  EXPECT_EQ(frontEnd, std::vector<std::string>{"en:One."});
  EXPECT_EQ(U8(window.InputText), "One.");
  EXPECT_EQ(pipeline.SourceKind, 2);
  EXPECT_EQ(pipeline.ResumeSourceKind, 1);
  EXPECT_EQ(U8(pipeline.LongTextRest), "Two.");

  // The step fetches the next sentence, clears the result and sets TranslationCurrent to -1, so
  // the fetched sentence counts as not yet translated.
  EXPECT_EQ(pipeline.NextSentenceStep(), 0);
  EXPECT_EQ(U8(window.InputText), "Two.");
  EXPECT_EQ(U8(window.ResultText), "");
  EXPECT_EQ(U8(pipeline.LastFetchedSentence), "Two.");
  EXPECT_EQ(pipeline.TranslationCurrent, -1);
  pipeline.TranslateCommand();
  EXPECT_EQ(frontEnd.back(), "en:Two.");
}

TEST_F(PipelineTest, LongTextUsedUpReturnsToTypedInput) {
  Type("One.\r\nTwo.");
  pipeline.TranslateCommand();
  EXPECT_EQ(pipeline.NextSentenceStep(), 0);
  // The second step finds the long text used up: it returns non-zero and goes back to typed input,
  // with state 0 and an empty box.
  EXPECT_NE(pipeline.NextSentenceStep(), 0);
  EXPECT_EQ(pipeline.SourceKind, 0);
  EXPECT_EQ(U8(window.InputText), "");
  EXPECT_EQ(pipeline.SourceState, 0);
}

TEST_F(PipelineTest, BatchOverALongTextResumesTheFreeTextFile) {
  pipeline.SourceKind = 1;
  pipeline.SourceState = 1;
  fileSentences = {"File one.", "File two."};
  pipeline.SegmentBuffer = u"left from the file";
  window.BatchSelected = true;
  Type("A.\r\nB.");
  // The batch runs through both long-text sentences, goes back to the free-text file kept in
  // ResumeSourceKind, and reads it to the end. That leaves the file used up, with Next and the
  // jump menu disabled.
  pipeline.TranslateCommand();
  EXPECT_EQ(frontEnd,
            (std::vector<std::string>{"en:A.", "en:B.", "en:File one.", "en:File two."}));
  EXPECT_EQ(pipeline.SourceKind, 1);
  EXPECT_EQ(pipeline.SourceState, 2);
  EXPECT_FALSE(window.NextEnabled);
  EXPECT_FALSE(window.JumpMenuEnabled);
  EXPECT_EQ(U8(window.InputText), "");
  EXPECT_EQ(U8(window.ResultText), "");
}

// --- Sources and the batch loop ---------------------------------------------

TEST_F(PipelineTest, BatchOverSentencePerLineFileSkipsBlankLinesAndEndsExhausted) {
  // Lines that are empty or hold only blanks are skipped, and the source is closed once when used
  // up.
  OpenLineFile({"First.", "", "   ", "Second.", "", "Third.", "  "});
  EXPECT_EQ(U8(window.InputText), "First.");
  window.BatchSelected = true;
  pipeline.TranslateCommand();
  EXPECT_EQ(frontEnd, (std::vector<std::string>{"en:First.", "en:Second.", "en:Third."}));
  EXPECT_EQ(pipeline.SourceState, 2);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(window.NextEnabled);
  EXPECT_FALSE(window.JumpMenuEnabled);
  // At least three pairs are recorded, each the input box joined with the clause driver's result
  // for that sentence.
  ASSERT_GE(recorded.size(), 3u);
  EXPECT_EQ(recorded[0], "First.|訳 First.");
  EXPECT_EQ(recorded[2], "Third.|訳 Third.");

  // An exhausted source ends every later command at once.
  Type("More.");
  pipeline.TranslateCommand();
  EXPECT_EQ(frontEnd.size(), 3u);
}

TEST_F(PipelineTest, HtmlLettersAreRepairedOnceInEitherMode) {
  // Each fetched line is repaired once, whether the step or the batch loop fetched it; a second
  // repair would show as **.
  pipeline.HtmlSource = true;
  OpenLineFile({"First.", "Second.", "Third."});
  EXPECT_EQ(U8(window.InputText), "First.*");
  EXPECT_EQ(pipeline.NextSentenceStep(), 0);
  EXPECT_EQ(U8(window.InputText), "Second.*");

  window.BatchSelected = true;
  pipeline.TranslateCommand();
  EXPECT_EQ(frontEnd, (std::vector<std::string>{"en:Second.*", "en:Third.*"}));
}

TEST_F(PipelineTest, EventsCanStopABatchRun) {
  OpenLineFile({"One.", "Two.", "Three.", "Four."});
  window.BatchSelected = true;
  int events = 0;
  // letEventsRun is called between sentences. Clearing BatchSelected there stops the loop after
  // the current sentence, which leaves the source open at state 1 with that sentence in the box.
  s.letEventsRun = [&] {
    ++events;
    if (frontEnd.size() == 2) window.BatchSelected = false;  // the user picks "対話"
  };
  pipeline.TranslateCommand();
  EXPECT_EQ(frontEnd, (std::vector<std::string>{"en:One.", "en:Two."}));
  EXPECT_EQ(pipeline.BatchRunning, 0);
  EXPECT_EQ(pipeline.SourceState, 1);
  EXPECT_EQ(U8(window.InputText), "Two.");
  EXPECT_GE(events, 4);  // before each clause driver run and after each sentence
}

TEST_F(PipelineTest, BatchOverTypedInputTranslatesOnceAndStops) {
  // With SourceState 0 or -1 there is no file to read, so the batch translates the box once,
  // records no pair and leaves no batch running.
  for (const int16_t state : {int16_t{0}, int16_t{-1}}) {
    frontEnd.clear();
    recorded.clear();
    pipeline.SourceState = state;
    window.BatchSelected = true;
    Type("Hello.");
    pipeline.TranslateCommand();
    EXPECT_EQ(frontEnd, std::vector<std::string>{"en:Hello."}) << state;
    EXPECT_EQ(U8(window.ResultText), "訳 Hello.") << state;
    EXPECT_EQ(pipeline.BatchRunning, 0) << state;
    EXPECT_TRUE(recorded.empty()) << state;

    // The next command takes the input box again.
    Type("Bye.");
    pipeline.TranslateCommand();
    EXPECT_EQ(frontEnd.back(), "en:Bye.") << state;
  }
}

TEST_F(PipelineTest, FreeTextFileUsedUpEndsTheSource) {
  pipeline.SourceKind = 1;
  pipeline.SourceState = 1;
  fileSentences = {"Only."};
  window.ResultText = u"old";
  // FetchNextSentence returns 0 when it puts a sentence in the box and non-zero when the file has
  // none left. The third call, on the used-up source, does not call the segmenter, as the two
  // logged modes show.
  EXPECT_EQ(pipeline.FetchNextSentence(), 0);
  EXPECT_EQ(U8(window.InputText), "Only.");
  EXPECT_EQ(U8(window.ResultText), "");
  EXPECT_NE(pipeline.FetchNextSentence(), 0);
  EXPECT_EQ(pipeline.SourceState, 2);
  EXPECT_FALSE(window.NextEnabled);
  EXPECT_EQ(U8(pipeline.LastFetchedSentence), "Only.");
  // Nothing more is fetched once the source is used up.
  EXPECT_EQ(pipeline.FetchNextSentence(), 0);
  EXPECT_EQ(segmenterModes, (std::vector<int>{1, 1}));
}

// --- The next-sentence step and the counter -----------------------------------

TEST_F(PipelineTest, NextStepCountsNonEmptyInputOnly) {
  // The label starts as ( 1 ), with a blank before the closing bracket; later labels have none, so
  // after one counted step it reads ( 2).
  EXPECT_EQ(U8(window.CounterText), "( 1 )");
  Type("Hello.");
  pipeline.TranslateCommand();
  // A step on a translated, non-empty input records the pair and adds one to the counter.
  EXPECT_EQ(pipeline.NextSentenceStep(), 0);
  EXPECT_EQ(pipeline.SentenceCounter, 1);
  EXPECT_EQ(U8(window.CounterText), "( 2)");
  EXPECT_EQ(recorded, std::vector<std::string>{"Hello.|訳 Hello."});
  // Typed input: the boxes and the last sentence are emptied for the next one.
  EXPECT_EQ(U8(window.InputText), "");
  EXPECT_EQ(U8(window.ResultText), "");
  EXPECT_EQ(U8(pipeline.TranslatedSentence), "");
  EXPECT_EQ(pipeline.TranslationCurrent, -1);

  // A step on the empty box counts nothing and records nothing.
  EXPECT_EQ(pipeline.NextSentenceStep(), 0);
  EXPECT_EQ(pipeline.SentenceCounter, 1);
  EXPECT_EQ(U8(window.CounterText), "( 2)");

  // Nine more non-empty steps bring SentenceCounter to 10, shown as ( 11), since the label shows
  // the counter plus one.
  for (int i = 0; i < 9; ++i) {
    Type("x");
    pipeline.NextSentenceStep();
  }
  EXPECT_EQ(U8(window.CounterText), "( 11)");
}

// --- Result modes -------------------------------------------------------------

TEST_F(PipelineTest, WordByWordModeLeavesTheClauseDriverForTheOption) {
  // Mode 0 shows the word-by-word result at 9.25 and runs no clause driver until the translated
  // option is picked; that option shows the translation at 12.
  pipeline.ShowResult(0);
  Type("Hello.");
  pipeline.TranslateCommand();
  EXPECT_EQ(clauseDriverRuns, 0);
  EXPECT_EQ(pipeline.TranslationCurrent, 0);
  EXPECT_EQ(U8(window.ResultLabel), "逐語訳");
  EXPECT_EQ(window.ResultFontSize, 9.25);
  EXPECT_EQ(U8(window.ResultText), "逐語 Hello.");

  pipeline.TranslatedOptionClicked();
  EXPECT_EQ(clauseDriverRuns, 1);
  EXPECT_EQ(pipeline.TranslationCurrent, 1);
  EXPECT_EQ(U8(window.ResultText), "訳 Hello.");
  EXPECT_EQ(U8(window.ResultLabel), "訳文");
  EXPECT_EQ(window.ResultFontSize, 12.0);

  pipeline.WordByWordOptionClicked();
  pipeline.TranslatedOptionClicked();
  EXPECT_EQ(clauseDriverRuns, 1);  // the table is already collapsed

  // A fetched sentence is not translated yet: the empty result shows.
  pipeline.NextSentenceStep();
  pipeline.WordByWordOptionClicked();
  pipeline.TranslatedOptionClicked();
  EXPECT_EQ(clauseDriverRuns, 1);
  EXPECT_EQ(U8(window.ResultText), "");
}

TEST_F(PipelineTest, SentencesOfOneInputAreTranslatedOneByOneInEitherMode) {
  // Splits at each |: bar - from with npos keeps the rest, so "One.|Two.|Three." gives three
  // pieces and text without a bar gives one.
  pipeline.hooks.SentencesOfInput = [](u16view input) {
    std::vector<u16> pieces;
    for (size_t from = 0;;) {
      const size_t bar = input.find(u'|', from);
      pieces.push_back(u16(input.substr(from, bar - from)));
      if (bar == u16view::npos) return pieces;
      from = bar + 1;
    }
  };
  // Each translation is made from the table of its own sentence.
  pipeline.hooks.ClauseDriver = [this](Session&) {
    ++clauseDriverRuns;
    return U16("[" + frontEnd.back().substr(3) + "]");
  };
  Type("One.|Two.|Three.");
  pipeline.TranslateCommand();
  EXPECT_EQ(frontEnd, (std::vector<std::string>{"en:One.", "en:Two.", "en:Three."}));
  EXPECT_EQ(clauseDriverRuns, 3);
  EXPECT_EQ(U8(window.ResultText), "[One.][Two.][Three.]");
  // Translations of the sentences are joined with nothing between them, and word-by-word results
  // with newlines.
  EXPECT_EQ(U8(pipeline.WordByWordText), "逐語 One.\n逐語 Two.\n逐語 Three.");

  // Word by word: the translations are made at once, since the table keeps
  // only the last sentence, and the option shows them without a new run.
  pipeline.ShowResult(0);
  Type("Four.|Five.");
  pipeline.TranslateCommand();
  EXPECT_EQ(U8(window.ResultText), "逐語 Four.\n逐語 Five.");
  EXPECT_EQ(clauseDriverRuns, 5);
  pipeline.TranslatedOptionClicked();
  EXPECT_EQ(clauseDriverRuns, 5);
  EXPECT_EQ(U8(window.ResultText), "[Four.][Five.]");

  // One sentence keeps the deferred translation of the word-by-word mode.
  pipeline.ShowResult(0);
  Type("Six.");
  pipeline.TranslateCommand();
  EXPECT_EQ(clauseDriverRuns, 5);
  pipeline.TranslatedOptionClicked();
  EXPECT_EQ(clauseDriverRuns, 6);
  EXPECT_EQ(U8(window.ResultText), "[Six.]");
}

TEST_F(PipelineTest, SwitchingModesKeepsTheUsersEdits) {
  Type("Hello.");
  pipeline.TranslateCommand();
  EXPECT_EQ(U8(window.ResultText), "訳 Hello.");
  // The translate command also sets MainWindowShown.
  EXPECT_TRUE(window.MainWindowShown);

  // On a mode switch, the box text is saved into the slot of the mode being left and the other
  // mode's saved text is shown, so edits in either mode survive switching back.
  window.ResultText = u"訳 edited";
  pipeline.WordByWordOptionClicked();
  EXPECT_EQ(U8(pipeline.TranslatedSentence), "訳 edited");
  EXPECT_EQ(U8(window.ResultText), "逐語 Hello.");
  EXPECT_EQ(pipeline.OutputMode, 0);

  window.ResultText = u"逐語 edited";
  pipeline.TranslatedOptionClicked();
  EXPECT_EQ(U8(pipeline.WordByWordText), "逐語 edited");
  EXPECT_EQ(U8(window.ResultText), "訳 edited");
  pipeline.WordByWordOptionClicked();
  EXPECT_EQ(U8(window.ResultText), "逐語 edited");
}

TEST_F(PipelineTest, ResetReturnsToTypedInput) {
  Type("One.\r\nTwo.\r\nThree.");
  pipeline.TranslateCommand();
  // The counter is set by hand to check that the reset zeroes it.
  pipeline.SentenceCounter = 4;
  window.BatchSelected = true;
  window.NextEnabled = false;
  // Reset returns to typed input and interactive mode, clears the long text and the box, turns
  // batch off and enables Next.
  pipeline.ResetSourceState();
  EXPECT_EQ(pipeline.SentenceCounter, 0);
  EXPECT_EQ(pipeline.SourceState, 0);
  EXPECT_EQ(pipeline.SourceKind, 0);
  EXPECT_EQ(pipeline.InteractiveMode, 1);
  EXPECT_FALSE(window.BatchSelected);
  EXPECT_TRUE(window.NextEnabled);
  EXPECT_EQ(U8(pipeline.LongTextRest), "");
  EXPECT_EQ(U8(window.InputText), "");

  // What is typed next is translated on its own; the step after it does not
  // bring back the old text.
  Type("New.");
  pipeline.TranslateCommand();
  // The step after New. finds no old long text to fetch, so the box is left empty.
  EXPECT_EQ(pipeline.NextSentenceStep(), 0);
  EXPECT_EQ(U8(window.InputText), "");
}

// --- The stand-ins ---------------------------------------------------------------

TEST(PipelineDefaults, StandInsTranslateTheSentenceAsItIs) {
  Session s;
  WindowState window;
  // Without hooks the result equals the input; the long text is cut at its lines with the empty
  // line skipped, and after the last sentence the step returns non-zero.
  TranslationPipeline pipeline(s, window);
  window.InputText = u"A b.\r\n\r\nC d.";
  pipeline.TranslateCommand();
  EXPECT_EQ(U8(window.ResultText), "A b.");
  EXPECT_EQ(pipeline.NextSentenceStep(), 0);
  EXPECT_EQ(U8(window.InputText), "C d.");
  pipeline.TranslateCommand();
  EXPECT_EQ(U8(window.ResultText), "C d.");
  EXPECT_NE(pipeline.NextSentenceStep(), 0);
}

}  // namespace
}  // namespace kotobi

namespace kotobi {
namespace {

using testing::U8;

TEST(PipelineDefaults, ALongTextIsCutIntoSentencesAcrossLines) {
  Session s;
  WindowState window;
  TranslationPipeline pipeline(s, window);
  // The dots of Mr., 3.30 and p.m. do not end a sentence, He sat and down. are joined across the
  // line break with one blank, and the last piece ends without a full stop.
  window.InputText = u"Mr. Smith came at 3.30 p.m. yesterday. He sat\r\ndown.\r\n\r\nThen he left";
  pipeline.TranslateCommand();
  std::vector<std::string> sentences = {U8(window.InputText)};
  while (pipeline.NextSentenceStep() == 0) sentences.push_back(U8(window.InputText));
  EXPECT_EQ(sentences, (std::vector<std::string>{"Mr. Smith came at 3.30 p.m. yesterday.", "He sat down.",
                                                  "Then he left"}));
}

}  // namespace
}  // namespace kotobi
