// The translate command behind the main window, without the window: it
// cleans the input, takes one sentence at a time from the input box, a long
// pasted text or an open source file, runs the language's front end and the
// clause driver, and shows the result. The window binds its controls to a
// WindowState and its buttons to the operations of TranslationPipeline.
#pragma once

#include <functional>
#include <vector>

#include "frame/session.h"
#include "source/segmenter.h"

namespace kotobi {

// The controls of the main window the pipeline reads and writes.
struct WindowState {
  u16 InputText;                    // the input box "原文"
  u16 ResultText;                   // the result box
  u16 ResultLabel = u"訳文";        // "訳文" or "逐語訳"
  double ResultFontSize = 12.0;     // points; 9.25 for the word-by-word text
  u16 CounterText = u"( 1 )";       // the sentence counter box
  bool BusyCursor = false;          // hourglass pointer shown
  bool NextEnabled = true;          // button "次データ(&N)"
  bool JumpMenuEnabled = false;     // menu "ｼﾞｬﾝﾌﾟ(&J)"
  bool DebugControlsVisible = false;  // "test", "dump", "pass"
  bool BatchSelected = false;       // option "一括" (false: "対話")
  bool IgnoreGreaterThanChecked = false;  // check box "\">\"を無視"
  bool MainWindowShown = false;
};

// What other subsystems provide to the pipeline. An empty member is
// replaced by a stand-in when the pipeline is built (see TranslationPipeline).
struct PipelineHooks {
  // Front ends: analyse the sentence into the session's tables (they may
  // rewrite the sentence) and return the word-by-word text.
  std::function<u16(Session&, u16& sentence)> EnglishFrontEnd;
  std::function<u16(Session&, u16& sentence)> EsperantoFrontEnd;
  // Translates the table the front end left; returns the finished sentence.
  std::function<u16(Session&)> ClauseDriver;
  // The next sentence of the free text: mode 0 from LongTextRest, mode 1
  // from the open source file; empty when the text is used up.
  std::function<u16(TextQueue& buffer, int16_t mode)> NextSentenceFromText;
  // The next line of the open sentence-per-line file; false at its end.
  std::function<bool(u16& line)> ReadSourceLine;
  std::function<void()> CloseSource;
  // Records the current pair in the scratch parallel-text file.
  std::function<void()> RecordPair;
  // Esperanto: the user's letter notation into the internal one, in place.
  std::function<void(u16& sentence)> ConvertNotation;
  // Esperanto letters of an HTML source into the internal notation.
  std::function<u16(u16view text)> RepairLatin3Letters;
  // The sentences of one input (a typed line or a fetched sentence), each
  // translated on its own and the results joined; one piece when empty.
  std::function<std::vector<u16>(u16view input)> SentencesOfInput;
};

class TranslationPipeline {
 public:
  // Stand-ins for empty hooks: a front end that keeps the sentence as one
  // word whose Japanese is the sentence itself; the clause driver with the
  // pass-through transfer; the segmenter over the long text and the
  // `segmenter` context's file; no source lines; no recording; no notation change.
  TranslationPipeline(Session& session, WindowState& window, PipelineHooks hooks = {});
  // The stand-in hooks refer to this object.
  TranslationPipeline(const TranslationPipeline&) = delete;
  TranslationPipeline& operator=(const TranslationPipeline&) = delete;

  // Button "実行(&T)".
  void TranslateCommand();
  // Takes a long text (pasted, or read whole) to be cut into sentences:
  // its first sentence becomes the input, "次データ(&N)" takes the next.
  void StartLongText(u16view text);
  // Button "次データ(&N)" and the batch loop. 0: a sentence is ready or there
  // is no source; nonzero: the source is exhausted.
  int16_t NextSentenceStep();
  // Same results; also used by the jump command.
  int16_t FetchNextSentence();
  // Result box mode 0 (word by word) or 1 (translated sentence).
  void ShowResult(int16_t mode);
  // The window's options and check box call these three (only the tests do
  // until the main window exists).
  // Options "訳文" and "逐語訳" of the result group.
  void TranslatedOptionClicked();
  void WordByWordOptionClicked();
  // Check box "\">\"を無視".
  void IgnoreGreaterThanClicked();
  // Back to typed input: counter, source state, interactive mode, boxes.
  // The scratch file's own counters are the caller's.
  void ResetSourceState();

  u16 SourceSentence;
  u16 TranslatedSentence;
  u16 WordByWordText;
  int16_t OutputMode = 1;
  int16_t InteractiveMode = 1;
  int16_t BatchRunning = 0;
  int16_t TranslationCurrent = -1;
  int16_t SourceKind = 0;
  int16_t ResumeSourceKind = 0;
  int16_t SourceState = 0;
  TextQueue LongTextRest;
  TextQueue SegmentBuffer;
  u16 LastFetchedSentence;
  int16_t SentenceCounter = 0;
  bool HtmlSource = false;
  // What the built-in segmenter uses besides the text: the dictionary
  // lookup for hyphenated words, the affix table and the open free-text
  // file. Its language follows the session's.
  SegmenterContext segmenter;

  Session& s;
  WindowState& window;
  PipelineHooks hooks;

 private:
  // The input held several sentences, all translated already: the
  // "訳文" option shows their joined translation instead of running the
  // clause driver on the last one's table again.
  bool translatedAhead_ = false;
  void CleanInput();
  void TranslateSentence();
  bool HasSentenceSource() const;
};

}  // namespace kotobi
