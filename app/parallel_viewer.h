// The parallel-text viewer without widgets: a parallel-text file (".ej") or
// the scratch file shown as pages of at most 500 sentence blocks, with
// "続き" for the next page, opening another parallel-text file, saving the
// scratch file as one, and the font size of the page. The desktop program
// binds a window to a ParallelViewer; tests drive it directly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/documents.h"
#include "app/main_window.h"
#include "app/settings.h"

namespace kotobi {

// Sentence blocks on one page.
inline constexpr int kViewerPageBlocks = 500;
// The menu "ﾌｫﾝﾄｻｲｽﾞ" and the page's own size.
inline constexpr std::array<int, 4> kViewerFontSizes = {9, 10, 11, 12};
inline constexpr double kViewerDefaultFontSize = 9.75;
// The viewer's caption is this followed by the path shown.
inline constexpr u16view kViewerCaptionStart = u"コトビ(対訳ファイル表示) ";
// The largest file the viewer reads.
inline constexpr size_t kViewerMaxFileBytes = size_t{64} << 20;

// The open dialog for a parallel-text file (the main window's "対訳ﾌｧｲﾙ表示"
// and the viewer's "ｵｰﾌﾟﾝ(&O)").
OpenDialogRequest ParallelFileRequest(const SettingsStore& settings, u16view lastParallelName);

// Whether a line is a sentence marker such as "( 12 )": more than 2 and
// fewer than 15 characters that, trimmed, begin with "( " and end with " )".
bool IsSentenceMarker(u16view line);

// The lines of a text read one at a time (CR LF, LF or CR line ends).
class ViewerLines {
 public:
  void Reset(u16 text);
  bool AtEnd() const { return position_ >= text_.size(); }
  // The next line; empty at the end.
  u16 ReadLine();
  void Clear() { Reset(u16()); }

 private:
  u16 text_;
  size_t position_ = 0;
};

struct ViewerDialogs {
  std::function<void(u16view text, u16view title)> message;
  std::function<bool(u16view text, u16view title)> askYesNo;
  std::function<OpenDialogAnswer(const OpenDialogRequest&)> chooseOpenFile;
  std::function<std::string(const SaveDialogRequest&)> chooseSaveFile;
};

// The state of the viewer's controls.
struct ViewerView {
  u16 Caption;
  u16 HeaderLabel;          // the file's first line ("kotobi_tmp.txt" for the scratch file)
  u16 PageText;             // lines separated by CR LF
  bool ContinueShown = false;   // "続き"
  bool ContinueEnabled = false;
  bool OpenEnabled = true;      // "ｵｰﾌﾟﾝ(&O)"
  bool SaveEnabled = true;      // "保存"
  double FontSize = kViewerDefaultFontSize;
  bool Closed = false;
};

class ParallelViewer {
 public:
  // `writeSettings` writes the settings file (after a folder changed).
  ParallelViewer(SettingsStore& settings, DocumentRecorder& documents, std::function<void()> writeSettings,
                 ViewerDialogs dialogs);

  // Viewer start over the file `path` (the scratch file when `scratch`).
  // False, with the reason shown, when the file cannot be read; nothing is
  // shown then.
  bool Start(const std::string& path, bool scratch);
  // Fills the page from the open file: a new file's first page, or the
  // page after the one shown when `continuing`.
  void ReadPage(bool continuing);

  // "続き".
  void Continue() { ReadPage(true); }
  // "ｵｰﾌﾟﾝ(&O)" (only while not showing the scratch file).
  void Open();
  // "保存" (only while showing the scratch file). False when nothing was
  // saved (cancelled or failed).
  bool Save();
  // "戻る(&R)": the main window comes back, and the next recorded pair
  // starts the scratch file afresh.
  void Return();
  // "ﾌｫﾝﾄｻｲｽﾞ" item.
  void SetFontSize(int points);

  ViewerView view;
  u16 PendingMarker;      // the first marker of the next page
  bool PageFull = false;  // the page ended because it was full
  bool ShowingScratch() const { return scratch_; }
  const std::string& FilePath() const { return path_; }

 private:
  bool Load(const std::string& path);

  SettingsStore& settings_;
  DocumentRecorder& documents_;
  std::function<void()> writeSettings_;
  ViewerDialogs dialogs_;
  ViewerLines file_;
  bool fileOpen_ = false;
  bool scratch_ = false;
  std::string path_;
  bool sentenceStyle_ = true;  // the style of the block being read
};

}  // namespace kotobi
