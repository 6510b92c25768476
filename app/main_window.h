// The main window "コトビ95" without widgets: every command of its buttons
// and menus, the captions, the notation display, the dictionary settings
// checks, the jump, source files and batch progress. The desktop program
// binds widgets to a MainWindowCommands; tests drive it directly.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/documents.h"
#include "app/pipeline.h"
#include "app/settings.h"
#include "app/translator.h"
#include "source/source_reader.h"

namespace kotobi {

// The splash window's texts.
inline constexpr u16view kSplashCaption = u"Kotobi95";
inline constexpr u16view kSplashTitle = u"コトビ 95";
inline constexpr u16view kSplashSubtitle = u"英語/日本語・エスペラント語/日本語翻訳支援";
inline constexpr u16view kSplashVersion = u"Ver. 2.5";
inline constexpr u16view kAlreadyRunning = u"実行中";
// How long the splash window stays before the main window replaces it.
inline constexpr int kSplashMilliseconds = 1000;

// The menu "表記法": item captions and the texts the notation box shows.
inline constexpr std::array<u16view, 5> kNotationMenuItems = {u"各種対応", u"c^ cx u^ u~ ux",
                                                              u"c` u`", u"ch w", u"^c ^u"};
inline constexpr std::array<u16view, 5> kNotationCaptions = {u"各種対応", u"c^ cx u^ u~ ux ",
                                                             u"c` u` ", u"ch w ", u"^c ^u "};
// The menu "言語(&L)": item i gives this language index.
inline constexpr std::array<int16_t, 3> kLanguageMenuLanguages = {1, 2, 0};

// A standard open dialog: title, initial folder, proposed name and a filter
// list in the form "caption|patterns|caption|patterns|".
struct OpenDialogRequest {
  u16 title;
  u16 folder;
  u16 proposedName;
  u16 filter;
  int16_t filterIndex = 1;  // from 1; 0 is taken as 1
};
// A chosen file (empty path: cancelled) and the filter index in use.
struct OpenDialogAnswer {
  std::string path;
  int16_t filterIndex = 1;
};

// One entry of a filter list: its caption and its patterns (";"-separated).
struct FileFilter {
  u16 caption;
  u16 patterns;
};
std::vector<FileFilter> ParseFilterList(u16view filter);

// What the windows ask the user; each has a harmless default (no, cancel).
struct MainWindowDialogs {
  std::function<void(u16view text, u16view title)> message;
  // OK/Cancel and Yes/No questions; true for OK or Yes.
  std::function<bool(u16view text, u16view title)> askOkCancel;
  std::function<bool(u16view text, u16view title)> askYesNo;
  // The input box; nothing when cancelled.
  std::function<std::optional<u16>(u16view prompt, u16view title)> askText;
  std::function<OpenDialogAnswer(const OpenDialogRequest&)> chooseOpenFile;
  std::function<std::string(const SaveDialogRequest&)> chooseSaveFile;
};

// The main window's state beyond the controls the translate command uses.
struct MainWindowView {
  u16 Caption;
  bool NotationShown = false;   // menu "表記法" enabled, "表記法:" and its box shown
  u16 NotationText;             // the box beside "表記法:"
  u16 SpecialisedText;          // the box beside "専門辞書:"
  bool SpecialisedMaintenanceEnabled = false;  // "専門辞書ﾒﾝﾃﾅﾝｽ"
  bool BatchRunning = false;    // a batch run is in progress
  u16 Progress;                 // batch progress, empty when none runs
};

// The dictionary settings dialog's choice and its check.
struct DictionaryChoice {
  u16 basic;
  u16 specialised;
  bool useSpecialised = false;
};
struct DictionaryChoiceCheck {
  bool accepted = true;
  u16 failedName;           // the file that could not be opened
  bool okCancel = false;    // the failure is asked with OK and Cancel buttons
};
// Checks a choice: names are trimmed; a non-empty basic name must open; the
// specialised name must open only when it is used. An empty basic name is
// accepted without a test.
DictionaryChoiceCheck CheckDictionaryChoice(const DictionaryChoice& choice,
                                      const std::function<bool(u16view name)>& canOpen);
// The dialog's caption and the open dialog of its "参照" buttons.
u16 DictionarySettingsCaption(int16_t language);
OpenDialogRequest DictionaryBrowseRequest(u16view currentName, int16_t language);

// A dictionary name of the settings as a path: a bare name lives in the
// program folder.
u16 ResolveDictionaryName(u16view name, u16view programFolder);

// About how many sentences a source holds: its non-blank lines for a
// sentence-per-line file, its sentence ends otherwise (at least 1).
int EstimateSentenceCount(u16view text, SourceFileKind kind);
// The batch progress text: "文 n / 約 N" (n alone when N is unknown).
u16 BatchProgressText(int sentence, int about);

class MainWindowCommands {
 public:
  // `settings` has been loaded by the start-up; the scratch file and the
  // settings file live at the given paths; dictionaries named without a
  // folder are looked up in `programFolder`.
  MainWindowCommands(SettingsStore& settings, std::string settingsPath, std::string scratchPath,
                     u16 programFolder, MessageSink& sink, MainWindowDialogs dialogs);
  MainWindowCommands(const MainWindowCommands&) = delete;
  MainWindowCommands& operator=(const MainWindowCommands&) = delete;

  // Window load: modes, dictionaries, captions, counters, notation.
  void Load();

  // "実行(&T)". In batch mode (一括) it runs until the source ends or the
  // user selects "対話"; `eventPump` runs between sentences.
  void Translate();
  // "次データ(&N)".
  void Next();
  // "対話" and "一括".
  void SelectInteractive();
  void SelectBatch();
  // "\">\"を無視".
  void SetIgnoreGreaterThan(bool checked);
  // "逐語訳" (false) and "訳文" (true).
  void SetTranslatedOutput(bool translated);
  // "言語(&L)" item 0, 1 or 2.
  void ChooseLanguage(int item);
  // "表記法" item 0..4.
  void ChooseNotation(int item);
  // "ｼﾞｬﾝﾌﾟ(&J)".
  void Jump();
  // "新規(&N)".
  void New();
  // "ｵｰﾌﾟﾝ(&O)".
  void OpenSource();
  // "対訳保存(&S)".
  void SaveParallel();
  // "終了(&X)": false when the program should not end after all (the save
  // the user agreed to was cancelled or failed).
  bool Exit();
  // The V key or a right click in the input box, before the clipboard
  // conversion: an empty input box returns to typed input.
  void BeforePaste(bool inputEmpty);
  // The dictionaries of the current language after a language change:
  // tested in the spare slot, then opened. -1 when they could not be.
  int ReopenDictionaries();
  // "辞書設定" OK: false (a message was shown, the dialog stays open) when
  // a file cannot be opened; otherwise the settings are stored and written
  // and the dictionaries opened.
  bool AcceptDictionarySettings(const DictionaryChoice& choice);
  // The dialog closed (either way): a refused choice left the dictionaries
  // closed; they open again with the settings in force, so that the window
  // does not go on translating without them.
  void DictionarySettingsClosed();
  // "基本辞書ﾒﾝﾃﾅﾝｽ" / "専門辞書ﾒﾝﾃﾅﾝｽ": the dictionaries are closed while
  // `maintain` runs with the chosen file's path, and opened again after.
  // A bare name is maintained in the user's own copy (made from the
  // shipped file on the first maintenance); a failure to make it is shown
  // and `maintain` is not called.
  void MaintainDictionary(int slot, const std::function<void(u16view path)>& maintain);
  // The words of the last sentence that no dictionary knew, as the queue of
  // the maintenance window's "未知語".
  u16 MissingWords() const;
  // What the debug window "dump" shows: the trace of the last sentence
  // pass by pass, the sentence and its translation.
  u16 DumpWindowText() const;
  // "対訳ﾌｧｲﾙ表示": what "終了(&X)" does before the program ends, then the
  // open dialog. The file to show, or empty when none is to be shown.
  std::string ChooseParallelFileToShow();
  // "結果表示": the scratch file with the current pair recorded; empty
  // (with the reason shown) when there is none to show.
  std::string ScratchFileToShow();
  // Back from the viewer: the window starts again as at load.
  void ReturnFromViewer();
  // Writes the settings file (a failure is shown).
  void WriteSettingsFile() { WriteSettings(); }

  // Runs pending window events; called between batch sentences and, at
  // most every few tens of milliseconds, at the engine's event points.
  std::function<void()> eventPump;
  // Called after each batch sentence so that the window can show it.
  std::function<void()> onBatchStep;

  WindowState window;
  MainWindowView view;
  SettingsStore& settings;
  Translator translator;
  TranslationPipeline pipeline;
  DocumentRecorder documents;
  int16_t NotationChoice = 0;
  u16 DocumentTitle = u"無題";
  u16 SourcePath;      // full path of the open source file
  int SourceEstimate = 0;  // about how many sentences the open source holds
  // The headword last stored in a maintenance window, kept while the
  // program runs ("前回").
  u16 PreviousHeadword;
  // Debug mode from the start (the option --debug or the setting "debug"
  // of the section "Kotobi95"): the trace is kept and "pass", "dump" and
  // "test" are shown. Read by Load.
  bool DebugRequested = false;
  // The user's own dictionaries: searched first for a bare name, and where
  // a maintained copy of a shipped dictionary is made.
  std::filesystem::path UserDictionaryFolder;

 private:
  void ApplyDictionarySettings();
  void ShowSpecialisedName();
  void SetStandardCaption();
  void ShowNotationControls();
  void WriteSettings();
  bool CanOpenDictionary(u16view name);
  // The file a dictionary name of the settings stands for: a bare name is
  // the user's own copy when there is one, else the file in the program
  // folder.
  u16 DictionaryFile(u16view name) const;
  bool OpenSourceReader(const std::string& path);
  void ResetSourceStateAll();
  // A sentence translated since the last record counts as unsaved work.
  void TakeUnsavedTranslation();
  CurrentPair Pair() const;
  void PumpEvents(bool always);

  std::string settingsPath_;
  u16 programFolder_;
  MainWindowDialogs dialogs_;
  std::unique_ptr<SourceReader> source_;
  std::chrono::steady_clock::time_point lastPump_{};
  int16_t shownCounter_ = -2;  // the batch sentence last shown
  std::vector<u16> lastSentenceWords_;  // Japanese of the last sentence's words
};

}  // namespace kotobi
