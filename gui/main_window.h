// The main window "コトビ95": widgets bound to a MainWindowCommands, which
// holds every behaviour. Each command copies the input box into the state,
// runs the command and shows the state again.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <memory>

#include "app/main_window.h"

class QAction;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kotobi::gui {

class ViewerWindow;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `settings` stays owned by the caller and outlives the window.
  MainWindow(SettingsStore& settings, std::string settingsPath, std::string scratchPath,
             u16 programFolder, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindowCommands& Commands() { return *commands_; }
  // Debug mode from the start (--debug or the setting): the trace is kept
  // and "pass", "dump" and "test" are shown.
  void SetDebugMode(bool on);
  // The viewer while it is open (the main window is hidden then).
  ViewerWindow* Viewer() { return viewer_.get(); }
  // Opens the viewer over a file and hides the main window; false when the
  // file cannot be read (the window stays).
  bool OpenViewer(const std::string& path, bool scratch);
  // Shows the state in the widgets.
  void Refresh();

  // The controls, for tests and screenshots.
  QPushButton* translateButton = nullptr;   // "実行(&T)"
  QPushButton* nextButton = nullptr;        // "次データ(&N)"
  QLineEdit* counterBox = nullptr;          // "( 1 )"
  QLabel* notationLabel = nullptr;          // "表記法:"
  QLineEdit* notationBox = nullptr;
  QRadioButton* interactiveOption = nullptr;  // "対話"
  QRadioButton* batchOption = nullptr;        // "一括"
  QCheckBox* ignoreGreaterThan = nullptr;     // "\">\"を無視"
  QRadioButton* wordByWordOption = nullptr;   // "逐語訳"
  QRadioButton* translatedOption = nullptr;   // "訳文"
  QLineEdit* specialisedBox = nullptr;        // beside "専門辞書:"
  QPlainTextEdit* inputBox = nullptr;         // "原文"
  QLabel* resultLabel = nullptr;              // "訳文" / "逐語訳"
  QPlainTextEdit* resultBox = nullptr;
  QLabel* progressLabel = nullptr;            // batch progress
  QCheckBox* passBox = nullptr;               // debug controls
  QPushButton* dumpButton = nullptr;
  QPushButton* testButton = nullptr;
  QMenu* fileMenu = nullptr;
  QMenu* languageMenu = nullptr;
  QMenu* dictionaryMenu = nullptr;
  QMenu* editMenu = nullptr;
  QMenu* notationMenu = nullptr;
  QAction* jumpAction = nullptr;
  QAction* dictionarySettingsAction = nullptr;
  QAction* basicMaintenanceAction = nullptr;
  QAction* specialisedMaintenanceAction = nullptr;
  QAction* newAction = nullptr;
  QAction* openAction = nullptr;
  QAction* saveAction = nullptr;
  QAction* exitAction = nullptr;
  QAction* showParallelAction = nullptr;  // "対訳ﾌｧｲﾙ表示"
  QAction* showResultsAction = nullptr;   // "結果表示"

  // The dialogs the commands use: message boxes, the input box and the
  // file dialogs by default; tests replace them.
  MainWindowDialogs dialogs;
  // Runs the dictionary settings dialog; replaceable by tests.
  std::function<void()> runDictionarySettings;
  // Shows a modal window (maintenance, dump) and returns when it closed;
  // tests replace it to drive the window.
  std::function<void(QDialog&)> runModal;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Copies what the user edited into the state.
  void Collect();
  // Collect, run, Refresh. While a command runs (a batch run, or a long
  // translation that lets window events run) only commands that merely
  // set an option may start; the others are ignored, so that nothing
  // closes or searches a dictionary under a running search.
  void Run(const std::function<void()>& command, bool whileBusy = false);
  void BuildMenus();
  void BuildControls();
  void ConvertClipboard();
  void ShowDictionarySettings();
  void MaintainDictionary(int slot);
  void ShowDump();
  void LeaveViewer();

  std::unique_ptr<MessageSink> sink_;
  std::unique_ptr<MainWindowCommands> commands_;
  std::unique_ptr<ViewerWindow> viewer_;
  bool running_ = false;
  QFont resultFont_;      // "ＭＳ 明朝" 12 pt
  QFont wordByWordFont_;  // "ＭＳ 明朝" 9.25 pt
};

}  // namespace kotobi::gui
