/*
 * Records each translated pair of a document and saves the record as a parallel-text file.
 * Recording adds blocks to an in-memory list. When a scratch path is given and could be emptied,
 * the blocks also go to the scratch file. StartSource, NewDocument and CloseScratch mark the
 * scratch as closed, so the next RecordPair empties both the list and the file before adding.
 * UnsavedPairs links RecordPair, which sets it to 1, with SaveParallelText, which reads it to
 * decide whether to ask and sets it to -1 after writing. Every dialog goes through the
 * DocumentDialogs callbacks, so the class runs without windows.
 */
#include "app/documents.h"

#include <filesystem>
#include <fstream>

#include "dictionary/dictionary_file.h"
#include "frame/file_io.h"
#include "source/source_reader.h"

namespace kotobi {

namespace {

// Texts of the save question and its title, the overwrite question, the save dialog's filter
// (caption, bar, pattern, bar) and the prefix of the save-failure message.
constexpr u16view kSaveQuestion = u"保存しますか";
constexpr u16view kSaveQuestionTitle = u"対訳ファイル";
constexpr u16view kOverwriteQuestion = u"上書きしてもいいですか";
constexpr u16view kParallelFilter = u"対訳ファイル (*.ej)|*.ej|";
constexpr u16view kSaveFailed = u"対訳ファイルを保存できませんでした: ";

// Line breaks of the result box: CR LF or LF.
u16 UnifyLineBreaks(u16view s) { return ReplaceAll(s, u"\r\n", u"\n"); }

// Removes every blank that stands before a line break.
u16 DropBlanksBeforeBreaks(u16view s) {
  // Example: "ab  \ncd" becomes "ab\ncd". Blanks at the very end of the text, with no break after
  // them, stay.
  u16 out;
  for (char16_t c : s) {
    if (c == u'\n') {
      while (!out.empty() && out.back() == u' ') out.pop_back();
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

// The language is checked to lie in 0..2 before it indexes the extension table; any other value
// falls through to the HTML or free-text test. The name is lowered first, so "TEXT.ENG" counts as
// sentence-unit.
SourceFileKind KindOfSourceFile(u16view fileName, int16_t language) {
  const u16 lower = ToLowerAscii(fileName);
  if (language >= 0 && language < 3 && EndsWith(lower, kSentenceUnitExtensions[language])) {
    return SourceFileKind::SentenceUnit;
  }
  return IsHtmlName(fileName) ? SourceFileKind::Html : SourceFileKind::FreeText;
}

DocumentRecorder::DocumentRecorder(std::string scratchPath, SettingsStore& settings,
                                   DocumentDialogs dialogs)
    : scratchPath_(std::move(scratchPath)), settings_(settings), dialogs_(std::move(dialogs)) {
  // Missing callbacks become defaults, so the other methods call them without checks. With these
  // defaults every question is answered No, the save dialog is cancelled and errors are dropped,
  // so a save always ends NothingToSave or Cancelled.
  if (!dialogs_.askYesNo) dialogs_.askYesNo = [](u16view, u16view) { return false; };
  if (!dialogs_.chooseSaveFile) dialogs_.chooseSaveFile = [](const SaveDialogRequest&) { return std::string(); };
  if (!dialogs_.reportError) dialogs_.reportError = [](u16view, u16view) {};
}

void DocumentRecorder::StartSource(u16view fileName, u16view folder) {
  if (!fileName.empty()) {
    LastSourceName = fileName;
    settings_.Current().sourceFolder = folder;
    u16 date;
    u16 time;
    clock(date, time);
    HeaderLine = SourceHeaderLine(fileName, date, time);
  } else {
    HeaderLine.clear();
    LastParallelName = u"KB";
  }
  // blocks_ is not emptied here. Clearing scratchOpen_ makes the next RecordPair call
  // RestartScratch, which empties it and the scratch file.
  UnsavedPairs = 0;
  PairsWritten = 0;
  LastWrittenCounter = -1;
  scratchOpen_ = false;
}

void DocumentRecorder::StartKeyboard() {
  u16 date;
  u16 time;
  clock(date, time);
  HeaderLine = KeyboardHeaderLine(date, time);
}

bool DocumentRecorder::NewDocument(const CurrentPair& pair) {
  // Only a document with recorded pairs asks. After a Yes, asking 1 saves without asking again,
  // because UnsavedPairs is non-zero. NothingToSave still lets the document be emptied.
  if (UnsavedPairs != 0 && dialogs_.askYesNo(kSaveQuestion, kSaveQuestionTitle)) {
    const SaveOutcome saved = SaveParallelText(1, pair);
    if (saved == SaveOutcome::Cancelled || saved == SaveOutcome::Failed) return false;
  }
  // Emptied only after the save offer, so a cancelled or failed save has already returned with the
  // record intact. It is also marked closed, so the first pair of the new document starts it once
  // more.
  RestartScratch();
  scratchOpen_ = false;
  u16 date;
  u16 time;
  clock(date, time);
  HeaderLine = NewDocumentHeaderLine(date, time);
  UnsavedPairs = 0;
  PairsWritten = 0;
  LastWrittenCounter = -1;
  return true;
}

void DocumentRecorder::RestartScratch() {
  blocks_.clear();
  lastRecordedSource_.clear();
  lastSentenceNumber_ = 0;
  std::string error;
  // Writing an empty file truncates the scratch. An empty path or a failed write leaves
  // scratchWritable_ false, and recording then goes on in blocks_ alone.
  scratchWritable_ = !scratchPath_.empty() && WriteFileAtomically(scratchPath_, std::string(), error);
  scratchOpen_ = true;
}

void DocumentRecorder::AppendToScratch(const std::vector<ParallelBlock>& blocks) {
  blocks_.insert(blocks_.end(), blocks.begin(), blocks.end());
  if (!scratchWritable_) return;
  // Opened in append mode on each call, so earlier blocks stay in the file and no stream is held
  // open between pairs.
  std::ofstream out(scratchPath_, std::ios::binary | std::ios::app);
  out << EncodeBlocks(blocks);
}

void DocumentRecorder::RecordPair(const CurrentPair& pair) {
  if (!scratchOpen_) RestartScratch();
  const int16_t counter = pair.sentenceCounter;
  // A pair recorded again under the same counter continues the numbering.
  int number = counter + 1;
  // Example: counter 4 gives sentence 5. If counter 4 is recorded again after sentence 5 was
  // written, the number becomes 6, and a third time 7.
  if (counter == LastWrittenCounter && number <= lastSentenceNumber_) number = lastSentenceNumber_ + 1;

  if (pair.outputMode == 1) {
    // An empty result, or the same input as the last recorded pair, records nothing but still
    // updates LastWrittenCounter. After a restart blocks_ is empty, so the same input is recorded
    // again.
    if (pair.result.empty() || (pair.input == lastRecordedSource_ && !blocks_.empty())) {
      LastWrittenCounter = counter;
      return;
    }
    lastRecordedSource_ = pair.input;
    AppendToScratch({{number, pair.input, pair.result}});
    lastSentenceNumber_ = number;
    ++PairsWritten;
    UnsavedPairs = 1;
  } else if (!pair.wordByWordText.empty()) {
    // The word-by-word result is read as blocks of a source line, a Japanese line and an empty
    // separating line. Example: "a b\nア\n\nc\nイ" gives {number, "a b", "ア"} and {0, "c", "イ"}, so
    // only the first block carries the sentence number. A remainder with no line break ends the
    // loop unrecorded.
    u16 text = DropBlanksBeforeBreaks(UnifyLineBreaks(pair.result));
    std::vector<ParallelBlock> blocks;
    while (!text.empty()) {
      const size_t first = text.find(u'\n');
      if (first == u16::npos) break;
      const size_t second = text.find(u'\n', first + 1);
      ParallelBlock block;
      block.sentence = blocks.empty() ? number : 0;
      block.source = text.substr(0, first);
      block.japanese = text.substr(first + 1, second == u16::npos ? u16::npos : second - first - 1);
      blocks.push_back(std::move(block));
      size_t next = second == u16::npos ? text.size() : second + 1;
      if (next < text.size() && text[next] == u'\n') ++next;  // the empty line between blocks
      text.erase(0, next);
      // Here PairsWritten counts blocks, not sentences.
      ++PairsWritten;
    }
    if (!blocks.empty()) {
      AppendToScratch(blocks);
      lastSentenceNumber_ = number;
      UnsavedPairs = 1;
    }
  }
  LastWrittenCounter = counter;
}

SaveOutcome DocumentRecorder::SaveParallelText(int asking, const CurrentPair& pair) {
  // The current pair is recorded first, so the latest translation is part of the saved file.
  if (UnsavedPairs == 1 && !pair.batchRunning) RecordPair(pair);
  // asking 1 goes ahead whenever something was recorded since the last open or new, also after an
  // earlier save (-1). asking 0 asks only while pairs are unsaved.
  const bool goAhead = asking == 1 ? UnsavedPairs != 0
                                   : UnsavedPairs == 1 && dialogs_.askYesNo(kSaveQuestion, kSaveQuestionTitle);
  if (!goAhead || blocks_.empty()) return SaveOutcome::NothingToSave;

  LanguageSettings& language = settings_.Current();
  const u16 proposed = ProposedParallelName(LastSourceName);
  const std::string path = dialogs_.chooseSaveFile({proposed, language.parallelFolder, u16(kParallelFilter)});
  if (path.empty()) return SaveOutcome::Cancelled;
  const u16 path16 = Utf8ToUtf16(path);
  std::error_code ignored;
  // The error_code form never throws; a path whose state cannot be read counts as not existing.
  if (std::filesystem::exists(path, ignored) && !dialogs_.askYesNo(kOverwriteQuestion, path16)) {
    return SaveOutcome::Cancelled;
  }
  ParallelText text;
  text.hasHeader = true;
  text.header = HeaderLine;
  text.blocks = blocks_;
  std::string error;
  // On failure UnsavedPairs stays as it was, so a later offer behaves as before this attempt.
  if (!WriteFileAtomically(path, EncodeParallelText(text), error)) {
    dialogs_.reportError(u16(kSaveFailed) + Utf8ToUtf16(error), path16);
    return SaveOutcome::Failed;
  }
  // -1 keeps asking-0 offers silent until a pair is recorded again. The folder of the save is kept
  // for the next save dialog.
  UnsavedPairs = -1;
  language.parallelFolder = SplitPath(path16, 0);
  LastParallelName = proposed;
  return SaveOutcome::Saved;
}

}  // namespace kotobi
