/*
 * Holds the state of the parallel-text viewer without a window. Start or Open loads a file through
 * Load into the ViewerLines reader. ReadPage then turns its marker, source and Japanese triples
 * into view.PageText. A page stops at the first numbered marker met after kViewerPageBlocks
 * blocks, and that marker is kept in PendingMarker so that Continue resumes there. Open works only
 * for ordinary files and Save only for the scratch file, which is written under a header into a
 * new .ej file and then emptied. All user interaction goes through the ViewerDialogs callbacks.
 */
#include "app/parallel_viewer.h"

#include <filesystem>

#include "dictionary/dictionary_file.h"
#include "frame/cp932.h"
#include "frame/file_io.h"
#include "source/source_reader.h"

namespace kotobi {

namespace {

constexpr u16view kCrLf = u"\r\n";
constexpr u16view kParallelOpenFilter = u"対訳ファイル(*.ej)|*.ej|";
constexpr u16view kParallelSaveFilter = u"対訳ファイル (*.ej)|*.ej|";
constexpr u16view kOverwriteQuestion = u"上書きしてもいいですか";
constexpr u16view kCannotOpen = u"ファイルが開けません: ";
constexpr u16view kTooLarge = u"ファイルが大きすぎます (64 MB まで)";
constexpr u16view kSaveFailed = u"対訳ファイルを保存できませんでした: ";
constexpr u16view kScratchNotEmptied = u"作業ファイルを空にできませんでした: ";
// A source line longer than this is a sentence, not a word-by-word line.
constexpr size_t kWordByWordLineLimit = 85;

// Counts only ASCII blanks. ReadPage uses this count to recognise word-by-word Japanese lines.
size_t CountBlanks(u16view line) {
  size_t n = 0;
  for (char16_t c : line) n += c == u' ' ? 1 : 0;
  return n;
}

}  // namespace

OpenDialogRequest ParallelFileRequest(const SettingsStore& settings, u16view lastParallelName) {
  const size_t language = static_cast<size_t>(settings.currentLanguage);
  OpenDialogRequest request;
  request.title = u"コトビ(入力対訳ファイル名)";
  request.folder = settings.languages[language].parallelFolder;
  request.proposedName = lastParallelName;
  request.filter = kParallelOpenFilter;
  request.filterIndex = settings.sourceFilterIndex[language];
  return request;
}

bool IsSentenceMarker(u16view line) {
  // The length test is on the untrimmed line, so padding counts toward the limit of 15. "( 1 )",
  // at 5 units, passes.
  if (line.size() <= 2 || line.size() >= 15) return false;
  const u16 trimmed = Trim(line);
  return StartsWith(trimmed, u"( ") && EndsWith(trimmed, u" )");
}

void ViewerLines::Reset(u16 text) {
  text_ = std::move(text);
  position_ = 0;
}

u16 ViewerLines::ReadLine() {
  if (AtEnd()) return u16();
  const size_t end = text_.find_first_of(u"\r\n", position_);
  if (end == u16::npos) {
    u16 line = text_.substr(position_);
    position_ = text_.size();
    return line;
  }
  u16 line = text_.substr(position_, end - position_);
  // CR LF is skipped as one break and a lone CR or LF as one unit, so files with any of these line
  // ends read alike.
  position_ = end + (text_[end] == u'\r' && end + 1 < text_.size() && text_[end + 1] == u'\n' ? 2 : 1);
  return line;
}

ParallelViewer::ParallelViewer(SettingsStore& settings, DocumentRecorder& documents,
                               std::function<void()> writeSettings, ViewerDialogs dialogs)
    : settings_(settings),
      documents_(documents),
      writeSettings_(std::move(writeSettings)),
      dialogs_(std::move(dialogs)) {
  // The defaults are silent so that later calls need no checks. askYesNo defaults to "no", so an
  // existing file is not overwritten, and the file dialogs default to a cancelled choice.
  if (!writeSettings_) writeSettings_ = [] {};
  if (!dialogs_.message) dialogs_.message = [](u16view, u16view) {};
  if (!dialogs_.askYesNo) dialogs_.askYesNo = [](u16view, u16view) { return false; };
  if (!dialogs_.chooseOpenFile) dialogs_.chooseOpenFile = [](const OpenDialogRequest&) { return OpenDialogAnswer{}; };
  if (!dialogs_.chooseSaveFile) dialogs_.chooseSaveFile = [](const SaveDialogRequest&) { return std::string(); };
}

bool ParallelViewer::Load(const std::string& path) {
  std::string bytes, error;
  const u16 shown = Utf8ToUtf16(path);
  // Asks for one byte more than the maximum, so that the size check below can tell a file of
  // exactly 64 MB from a larger one.
  if (!ReadWholeFile(path, bytes, error, kViewerMaxFileBytes + 1)) {
    dialogs_.message(u16(kCannotOpen) + Utf8ToUtf16(error), shown);
    return false;
  }
  if (bytes.size() > kViewerMaxFileBytes) {
    dialogs_.message(kTooLarge, shown);
    return false;
  }
  // Code page 932 as the program writes it, or UTF-8; control characters
  // of a binary file become blanks.
  file_.Reset(DecodeSourceBytes(bytes, false));
  fileOpen_ = true;
  path_ = path;
  return true;
}

bool ParallelViewer::Start(const std::string& path, bool scratch) {
  if (!Load(path)) return false;
  scratch_ = scratch;
  view = ViewerView{};
  view.Caption = u16(kViewerCaptionStart) + Utf8ToUtf16(path);
  view.SaveEnabled = scratch;
  view.OpenEnabled = !scratch;
  documents_.UnsavedPairs = 0;
  documents_.PairsWritten = 0;
  ReadPage(false);
  return true;
}

void ParallelViewer::ReadPage(bool continuing) {
  view.ContinueEnabled = false;
  u16 page;
  if (!continuing) {
    // With nothing left to read, the reader is cleared and the view is left untouched.
    if (!fileOpen_ || file_.AtEnd()) {
      file_.Clear();
      fileOpen_ = false;
      return;
    }
    PendingMarker.clear();
    sentenceStyle_ = true;
    if (scratch_) {
      view.HeaderLabel = Utf8ToUtf16(kScratchFileName);
    } else {
      // A saved file begins with its header line. A file that begins with
      // a block (a copy of the scratch file) has none: its first marker
      // stays a block and the label names the file.
      ViewerLines peek = file_;
      // Reads from a copy, so that a first line which is a marker stays in file_ for the loop
      // below.
      const u16 first = peek.ReadLine();
      if (IsSentenceMarker(first)) {
        view.HeaderLabel = SplitPath(Utf8ToUtf16(path_), 1);
      } else {
        view.HeaderLabel = file_.ReadLine();
      }
    }
  } else {
    if (!PageFull) return;  // the last page is shown
    // The held-back marker opens the new page. markerOnPage tells the first pass of the loop that
    // this marker is already on the page, so it reads the source line next.
    page = PendingMarker + u16(kCrLf);
  }

  int blocks = 0;
  PageFull = false;
  bool markerOnPage = continuing;
  while (!file_.AtEnd() && !PageFull) {
    bool afterMarker = markerOnPage;
    if (markerOnPage) {
      markerOnPage = false;
    } else {
      const u16 line = file_.ReadLine();
      if (IsSentenceMarker(line)) {
        afterMarker = true;
        PendingMarker = line;
        // The limit is tested only at a numbered marker, so a sentence's word-by-word blocks never
        // split across pages. blocks counts continuation blocks too, so the marker that stops the
        // page is kept for the next one.
        if (blocks >= kViewerPageBlocks) {
          PageFull = true;
          break;
        }
        page += line + u16(kCrLf);
      }
      // Any other line here (the one-blank marker of a further
      // word-by-word block) is not shown.
    }
    const u16 source = file_.ReadLine();
    page += source + u16(kCrLf);
    if (afterMarker) {
      // The style is checked only after a numbered marker. A source longer than 85 units means
      // sentence style; a shorter one with blanks but no double blank means word-by-word.
      // Otherwise the previous style carries on.
      if (source.size() > kWordByWordLineLimit) {
        sentenceStyle_ = true;
      } else if (!Contains(source, u"  ") && Contains(source, u" ")) {
        sentenceStyle_ = false;
      }
    }
    const u16 japanese = file_.ReadLine();
    // A Japanese line with at most one blank sets sentence style again, and that style holds for
    // the following blocks too.
    if (!sentenceStyle_ && CountBlanks(japanese) <= 1) sentenceStyle_ = true;
    // A sentence and its translation are set apart by a blank line; the
    // lines of a word-by-word block stay together so that columns align.
    if (sentenceStyle_) page += u" " + u16(kCrLf);
    page += japanese + u16(kCrLf) + u16(kCrLf);
    ++blocks;
  }
  // The file counts as closed only when it ended without the page filling up. A full page that
  // ends exactly at the file's end keeps Continue enabled.
  if (file_.AtEnd() && !PageFull) fileOpen_ = false;
  view.PageText = page;
  // Once shown, "続き" stays shown for the rest of the file; only its enabled state follows
  // PageFull.
  view.ContinueShown = view.ContinueShown || PageFull;
  view.ContinueEnabled = PageFull;
}

void ParallelViewer::Open() {
  if (scratch_) return;
  const OpenDialogRequest request = ParallelFileRequest(settings_, documents_.LastParallelName);
  const OpenDialogAnswer answer = dialogs_.chooseOpenFile(request);
  const size_t language = static_cast<size_t>(settings_.currentLanguage);
  // The filter choice is stored even when the dialog was cancelled.
  if (answer.filterIndex > 0) settings_.sourceFilterIndex[language] = answer.filterIndex;
  if (answer.path.empty()) return;
  if (!Load(answer.path)) return;
  const u16 path = Utf8ToUtf16(answer.path);
  view.Caption = u16(kViewerCaptionStart) + path;
  settings_.Current().parallelFolder = SplitPath(path, 0);
  documents_.LastParallelName = path;
  writeSettings_();
  view.PageText.clear();
  view.ContinueShown = false;
  PendingMarker.clear();
  // Paging state is cleared so that ReadPage(false) starts the new file from its header.
  PageFull = false;
  ReadPage(false);
}

bool ParallelViewer::Save() {
  if (!scratch_) return false;
  LanguageSettings& language = settings_.Current();
  const u16 proposed = ProposedParallelName(documents_.LastSourceName);
  const std::string chosen = dialogs_.chooseSaveFile({proposed, language.parallelFolder, u16(kParallelSaveFilter)});
  if (chosen.empty()) return false;
  const u16 path = Utf8ToUtf16(chosen);
  language.parallelFolder = SplitPath(path, 0);
  std::error_code ignored;
  if (std::filesystem::exists(chosen, ignored) && !dialogs_.askYesNo(kOverwriteQuestion, path)) return false;

  // The scratch file as it is on disk, under a header naming the saved
  // file. The parallel-text file is complete before the scratch file is
  // emptied, so a failure loses nothing.
  std::string scratch, error;
  if (!ReadWholeFile(path_, scratch, error, kViewerMaxFileBytes + 1)) {
    dialogs_.message(u16(kCannotOpen) + Utf8ToUtf16(error), Utf8ToUtf16(path_));
    return false;
  }
  // The header line is the saved file's name, encoded to code page 932, followed by the scratch
  // file's bytes unchanged.
  const std::string bytes = Cp932::Get().Encode(SplitPath(path, 1) + u16(kCrLf)) + scratch;
  if (!WriteFileAtomically(chosen, bytes, error)) {
    dialogs_.message(u16(kSaveFailed) + Utf8ToUtf16(error), path);
    return false;
  }
  // A failure to empty the scratch file is only reported: the save still counts as done, because
  // the parallel-text file is already written.
  if (!WriteFileAtomically(path_, std::string(), error)) {
    dialogs_.message(u16(kScratchNotEmptied) + Utf8ToUtf16(error), Utf8ToUtf16(path_));
  }
  file_.Clear();
  fileOpen_ = false;
  writeSettings_();
  documents_.LastParallelName = proposed;
  return true;
}

void ParallelViewer::Return() {
  view.PageText.clear();
  documents_.CloseScratch();
  file_.Clear();
  fileOpen_ = false;
  view.Closed = true;
}

void ParallelViewer::SetFontSize(int points) {
  for (const int size : kViewerFontSizes) {
    // A size not in the list is ignored: 13 leaves the current size as it was.
    if (size == points) view.FontSize = points;
  }
}

}  // namespace kotobi
