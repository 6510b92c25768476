// Source documents and the record of what was translated, without windows:
// which kind a source file is, the scratch parallel-text file every
// translated pair is recorded in, and saving the recorded pairs as a
// parallel-text file (".ej"). The desktop windows drive this object and
// supply the dialogs through DocumentDialogs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/parallel_text.h"
#include "app/settings.h"

namespace kotobi {

// How a source file is read: one sentence per line, free text cut into
// sentences, or an HTML page (free text with markup skipped).
enum class SourceFileKind { SentenceUnit, FreeText, Html };

// Sentence-unit when the last three letters of the name, in lower case, are
// the language's extension ("bun", "eng", "esp"); HTML when the name
// contains ".htm"; otherwise free text.
SourceFileKind KindOfSourceFile(u16view fileName, int16_t language);

struct SaveDialogRequest {
  u16 proposedName;
  u16 folder;
  u16 filter;
};

struct DocumentDialogs {
  // A Yes/No question; true for Yes.
  std::function<bool(u16view question, u16view title)> askYesNo;
  // The save dialog: the chosen full path, or empty when cancelled.
  std::function<std::string(const SaveDialogRequest&)> chooseSaveFile;
  // A failure the user must know about.
  std::function<void(u16view message, u16view title)> reportError;
};

// What the main window holds when a pair is recorded.
struct CurrentPair {
  u16 input;             // the input box
  u16 result;            // the result box
  int16_t outputMode = 1;  // 1 translated sentence, 0 word by word
  u16 wordByWordText;    // the word-by-word text of the sentence
  int16_t sentenceCounter = 0;
  bool batchRunning = false;
};

enum class SaveOutcome { NothingToSave, Saved, Cancelled, Failed };

class DocumentRecorder {
 public:
  // An empty `scratchPath` keeps the record in memory only (the command
  // line writes its parallel text without touching the user's scratch file).
  DocumentRecorder(std::string scratchPath, SettingsStore& settings, DocumentDialogs dialogs);

  // A source file was opened (`fileName` without folder, `folder` its
  // folder; an empty name when none was chosen): the counters restart, the
  // header line names the file, and the next recorded pair starts a fresh
  // scratch file.
  void StartSource(u16view fileName, u16view folder);
  // Typed input at program start: the keyboard header line.
  void StartKeyboard();
  // "新規(&N)": asks "保存しますか" when pairs were recorded; Yes saves first.
  // False (and nothing is emptied) when that save was cancelled or failed;
  // otherwise the scratch file is emptied and the counters restart.
  bool NewDocument(const CurrentPair& pair);

  // Records the current pair in the scratch file. The same source text
  // recorded twice in a row is recorded once; a pair recorded again under
  // the same counter gets the next free sentence number, so no number is
  // written twice.
  void RecordPair(const CurrentPair& pair);

  // asking 1: "対訳保存(&S)"; asking 0: offer to save before the source
  // changes or the program ends. Every recorded pair of the document is
  // written with the header line; recording goes on after a save. The
  // caller empties its translated sentence and word-by-word text afterwards
  // whatever the outcome.
  SaveOutcome SaveParallelText(int asking, const CurrentPair& pair);

  // The scratch file is closed (the viewer of it was left): the next
  // recorded pair starts it afresh.
  void CloseScratch() { scratchOpen_ = false; }

  // The recorded blocks, in order.
  const std::vector<ParallelBlock>& Blocks() const { return blocks_; }
  const std::string& ScratchPath() const { return scratchPath_; }

  // 0 nothing since the last open or new, 1 pairs recorded but not saved,
  // -1 saved.
  int16_t UnsavedPairs = 0;
  int PairsWritten = 0;
  int16_t LastWrittenCounter = -1;
  u16 HeaderLine;
  u16 LastSourceName;
  u16 LastParallelName;
  // The date and time for header lines; replaceable for tests.
  std::function<void(u16& date, u16& time)> clock = CurrentDateAndTime;

 private:
  void RestartScratch();
  void AppendToScratch(const std::vector<ParallelBlock>& blocks);

  std::string scratchPath_;
  SettingsStore& settings_;
  DocumentDialogs dialogs_;
  std::vector<ParallelBlock> blocks_;
  bool scratchOpen_ = false;
  bool scratchWritable_ = false;
  u16 lastRecordedSource_;
  int lastSentenceNumber_ = 0;
};

}  // namespace kotobi
