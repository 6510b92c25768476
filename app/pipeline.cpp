#include "app/pipeline.h"

#include <utility>

#include "frame/clause_driver.h"

namespace kotobi {

namespace {

// Longer input is cut into sentences even without a line break.
constexpr size_t kLongTextLength = 500;

// Stand-in front end: the whole sentence is one word whose Japanese is the
// sentence itself, followed by the empty terminal slot.
u16 KeepSentenceAsOneWord(Session& s, u16& sentence) {
  s.ResetForSentence();
  s.LastWord = 0;
  s.RangeStart = 0;
  s.RangeEnd = 0;
  s.Words[0] = Word{};
  sentence = Trim(sentence);
  if (sentence.empty()) return u16();
  s.SourceTokens[0] = sentence;
  s.LastToken = 1;
  s.TokenCover[0] = 1;
  Word& word = s.Words[0];
  word.WordEnd = 1;
  word.WordClass = word_class::kProperNoun;
  word.WordSource = 2;
  word.WordJapanese = sentence;
  s.Words[1] = Word{};
  s.LastWord = 1;
  s.RangeEnd = 1;
  return sentence;
}

// Applies a replacement until the text no longer holds `from`. Every rule
// used with it shortens the text or removes `from` for good, so it ends.
void ReplaceUntilGone(u16& text, u16view from, u16view to) {
  while (Contains(text, from)) text = ReplaceAll(text, from, to);
}

// The counter box after a step: "(" + the number with its leading blank + ")".
u16 CounterText(int number) {
  u16 out = u"(";
  if (number >= 0) out.push_back(u' ');
  out.append(ToU16(number)).push_back(u')');
  return out;
}

}  // namespace

TranslationPipeline::TranslationPipeline(Session& session, WindowState& windowState,
                                         PipelineHooks pipelineHooks)
    : s(session), window(windowState), hooks(std::move(pipelineHooks)) {
  if (!hooks.EnglishFrontEnd) hooks.EnglishFrontEnd = KeepSentenceAsOneWord;
  if (!hooks.EsperantoFrontEnd) hooks.EsperantoFrontEnd = KeepSentenceAsOneWord;
  if (!hooks.ClauseDriver) {
    hooks.ClauseDriver = [](Session& table) {
      PassThroughTransfer transfer;
      return kotobi::ClauseDriver(table, transfer, IdentityRealizer());
    };
  }
  if (!hooks.NextSentenceFromText) {
    hooks.NextSentenceFromText = [this](TextQueue& buffer, int16_t mode) {
      segmenter.language = s.CurrentLanguage;
      return kotobi::NextSentenceFromText(buffer, LongTextRest, mode, segmenter);
    };
  }
  if (!hooks.ReadSourceLine) hooks.ReadSourceLine = [](u16&) { return false; };
  if (!hooks.CloseSource) hooks.CloseSource = [] {};
  if (!hooks.RecordPair) hooks.RecordPair = [] {};
  if (!hooks.ConvertNotation) hooks.ConvertNotation = [](u16&) {};
  if (!hooks.RepairLatin3Letters) hooks.RepairLatin3Letters = [](u16view text) { return u16(text); };
  if (!hooks.SentencesOfInput) {
    hooks.SentencesOfInput = [](u16view input) { return std::vector<u16>{u16(input)}; };
  }
}

void TranslationPipeline::CleanInput() {
  u16 text = window.InputText;
  ReplaceUntilGone(text, u"　", u" ");
  // Four blanks become one, again and again: five leave two, seven one.
  ReplaceUntilGone(text, u"    ", u" ");
  ReplaceUntilGone(text, u"\n ", u"\n");
  if (s.IgnoreGreaterThan) ReplaceUntilGone(text, u">", u"");
  if (text != window.InputText) window.InputText = std::move(text);
}

bool TranslationPipeline::HasSentenceSource() const {
  return SourceKind == 2 || SourceState == 1 || SourceState == 2;
}

void TranslationPipeline::TranslateCommand() {
  window.BusyCursor = true;
  window.InputText = Trim(window.InputText);
  if (window.InputText == u"#dump#") {
    s.trace.DebugMode = true;
    window.DebugControlsVisible = true;
  }
  CleanInput();
  window.BusyCursor = false;

  for (;;) {
    window.InputText = Trim(window.InputText);
    if (SourceState == 2) return;
    if (BatchRunning) {
      SourceSentence = LastFetchedSentence;
      if (HtmlSource) SourceSentence = hooks.RepairLatin3Letters(SourceSentence);
      window.InputText = SourceSentence;
    } else {
      SourceSentence = window.InputText;
      if (SourceSentence.size() > kLongTextLength || Contains(SourceSentence, u"\r")) {
        StartLongText(SourceSentence);
        SourceSentence = window.InputText;
      }
    }
    if (!SourceSentence.empty()) TranslateSentence();

    s.LetEventsRun();
    BatchRunning = window.BatchSelected ? 1 : 0;
    if (!BatchRunning) return;
    // Typed input with no source file and no long text has no next
    // sentence: stepping on would empty the boxes and then translate empty
    // sentences until the user selects "対話". The run ends here instead,
    // leaving the result on screen, and the next command takes the input
    // box again, as it does in interactive mode.
    if (!HasSentenceSource()) {
      BatchRunning = 0;
      return;
    }
    if (NextSentenceStep() != 0) {
      NextSentenceStep();
      return;
    }
  }
}

void TranslationPipeline::StartLongText(u16view text) {
  ResumeSourceKind = SourceKind;
  SegmentBuffer.clear();
  LongTextRest = u16(text);
  window.InputText.clear();
  SourceKind = 2;
  window.InputText = hooks.NextSentenceFromText(SegmentBuffer, 0);
}

void TranslationPipeline::TranslateSentence() {
  window.BusyCursor = true;
  SourceSentence = ReplaceAll(SourceSentence, u"''", u"\"");
  const bool esperanto = s.CurrentLanguage == kEsperanto;
  if (esperanto) hooks.ConvertNotation(SourceSentence);
  TranslatedSentence.clear();
  translatedAhead_ = false;
  auto frontEnd = [this, esperanto](u16& sentence) {
    return esperanto ? hooks.EsperantoFrontEnd(s, sentence) : hooks.EnglishFrontEnd(s, sentence);
  };
  std::vector<u16> pieces = hooks.SentencesOfInput(SourceSentence);
  if (pieces.size() > 1) {
    // The tables hold one sentence: each goes through the front end and the
    // clause driver before the next, in either result mode, and the
    // translations are joined (the word-by-word texts one per line).
    WordByWordText.clear();
    for (u16& piece : pieces) {
      if (!WordByWordText.empty()) WordByWordText.push_back(u'\n');
      WordByWordText += frontEnd(piece);
      s.LetEventsRun();
      TranslatedSentence += hooks.ClauseDriver(s);
    }
    translatedAhead_ = true;
  } else {
    WordByWordText = frontEnd(SourceSentence);
  }
  TranslationCurrent = 0;
  if (OutputMode == 1) {
    if (!translatedAhead_) {
      s.LetEventsRun();
      TranslatedSentence = hooks.ClauseDriver(s);
    }
    ShowResult(1);
    TranslationCurrent = 1;
  } else {
    window.ResultLabel = u"逐語訳";
    window.ResultFontSize = 9.25;
    window.ResultText = WordByWordText;
  }
  if (BatchRunning) window.InputText = SourceSentence;
  window.BusyCursor = false;
}

int16_t TranslationPipeline::NextSentenceStep() {
  hooks.RecordPair();
  if (!window.InputText.empty()) {
    ++SentenceCounter;
    window.CounterText = CounterText(SentenceCounter + 1);
  }
  TranslatedSentence.clear();
  int16_t result = 0;
  if (SourceKind == 2 || SourceState != 0) {
    result = FetchNextSentence();
  } else {
    LastFetchedSentence.clear();
    window.InputText.clear();
    window.ResultText.clear();
  }
  TranslationCurrent = -1;
  return result;
}

int16_t TranslationPipeline::FetchNextSentence() {
  u16 sentence;
  int16_t result = 0;
  bool fromFreeText = false;
  if (SourceKind == 2) {
    sentence = hooks.NextSentenceFromText(SegmentBuffer, 0);
    if (sentence.empty()) {
      if (ResumeSourceKind == 1) {
        // The long text is used up; the free-text file goes on.
        SourceKind = 1;
        SegmentBuffer.clear();
        fromFreeText = true;
      } else {
        SourceKind = 0;
        result = 1;
      }
    }
  } else {
    if (SourceState != 1) {
      window.BusyCursor = false;
      return 0;
    }
    if (SourceKind == 1) {
      fromFreeText = true;
    } else {
      for (;;) {
        u16 line;
        if (!hooks.ReadSourceLine(line)) {
          hooks.CloseSource();
          window.NextEnabled = false;
          window.JumpMenuEnabled = false;
          SourceState = 2;
          window.BusyCursor = false;
          return 1;
        }
        if (!Trim(line).empty()) {
          sentence = std::move(line);
          break;
        }
      }
    }
  }

  if (fromFreeText) {
    sentence = hooks.NextSentenceFromText(SegmentBuffer, 1);
    result = 0;
    if (sentence.empty()) {
      window.NextEnabled = false;
      window.JumpMenuEnabled = false;
      SourceState = 2;
      window.InputText.clear();
      window.ResultText.clear();
      result = 1;
    }
  }

  if (!BatchRunning) {
    if (HtmlSource) sentence = hooks.RepairLatin3Letters(sentence);
    if (SourceState == 2) sentence.clear();
    window.InputText = sentence;
    window.ResultText.clear();
  }
  if (!sentence.empty()) LastFetchedSentence = sentence;
  window.BusyCursor = false;
  return result;
}

void TranslationPipeline::ShowResult(int16_t mode) {
  if (mode != 0) {
    // Edits the user made to the word-by-word text survive the switch.
    if (OutputMode == 0) WordByWordText = window.ResultText;
    window.ResultLabel = u"訳文";
    window.ResultFontSize = 12.0;
    window.ResultText = TranslatedSentence;
    OutputMode = 1;
  } else {
    if (OutputMode == 1) TranslatedSentence = window.ResultText;
    window.ResultLabel = u"逐語訳";
    window.ResultFontSize = 9.25;
    window.ResultText = WordByWordText;
    OutputMode = 0;
  }
  window.MainWindowShown = true;
}

void TranslationPipeline::TranslatedOptionClicked() {
  if (TranslationCurrent == 0 && !translatedAhead_) {
    TranslatedSentence = hooks.ClauseDriver(s);
    TranslationCurrent = 1;
  }
  ShowResult(1);
}

void TranslationPipeline::WordByWordOptionClicked() { ShowResult(0); }

void TranslationPipeline::IgnoreGreaterThanClicked() {
  s.IgnoreGreaterThan = window.IgnoreGreaterThanChecked;
}

void TranslationPipeline::ResetSourceState() {
  SentenceCounter = 0;
  window.NextEnabled = true;
  SourceState = 0;
  BatchRunning = 0;
  InteractiveMode = 1;
  window.BatchSelected = false;
  LongTextRest.clear();
  // A long text in progress is dropped with its rest: the buffer would
  // otherwise hand its old sentences to the next "次データ(&N)".
  SegmentBuffer.clear();
  SourceKind = 0;
  window.InputText.clear();
  window.ResultText.clear();
}

}  // namespace kotobi
