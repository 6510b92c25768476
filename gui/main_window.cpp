/*
 * Builds the main window's menus and controls and binds each of them to a MainWindowCommands
 * object, which holds the state and does the work; the widgets only copy text in and show the
 * state. A menu item or button goes through Run, which copies the input box into the state
 * (Collect), runs the command, then redraws every widget from the state (Refresh). The commands
 * reach the dialogs through forwarding functions that read the dialogs member at call time. The
 * running_ flag is shared by Run, the event filter and closeEvent, so that a command that pumps
 * events is not overlapped by another. Opening the viewer hides this window until LeaveViewer
 * shows it again.
 */
#include "gui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/clipboard_letters.h"
#include "gui/dictionary_settings_dialog.h"
#include "gui/dump_window.h"
#include "gui/maintenance_window.h"
#include "gui/viewer_window.h"
#include "gui/qt_text.h"

namespace kotobi::gui {

namespace {

// The engine's messages (a dictionary that cannot be opened, ...) go to the
// window's message dialog, the name as the box's title, like every other
// message of the window: a test that answers the window's dialogs sees them
// too instead of meeting a modal box that nobody closes.
class DialogSink final : public MessageSink {
 public:
  explicit DialogSink(std::function<void(u16view text, u16view title)> show) : show_(std::move(show)) {}
  // The sink is called with the title first, but the callback takes the text first, so the
  // arguments are swapped here; the text also passes through Trim before it is shown.
  void Show(const u16& title, const u16& text) override { show_(Trim(text), title); }

 private:
  std::function<void(u16view text, u16view title)> show_;
};

// Window size as laid out (9915 x 6420 twips at 15 twips a pixel).
constexpr int kWindowWidth = 661;
constexpr int kWindowHeight = 428;

// Refresh runs after every command, and setPlainText moves the caret back to the start, so the
// text is replaced only when it differs; otherwise each refresh would throw away the user's caret
// and scroll position.
void SetTextKeepingCursor(QPlainTextEdit* box, const QString& text) {
  if (box->toPlainText() != text) box->setPlainText(text);
}

}  // namespace

// The order matters: default dialogs first, then the commands object, which gets the forwarding
// dialogs and the sink, then the menus and controls, and last Load and Refresh, which need every
// widget pointer set. The sink's lambda reads dialogs.message at call time, so it also follows any
// later replacement.
MainWindow::MainWindow(SettingsStore& settings, std::string settingsPath, std::string scratchPath,
                       u16 programFolder, QWidget* parent)
    : QMainWindow(parent),
      sink_(std::make_unique<DialogSink>([this](u16view text, u16view title) { dialogs.message(text, title); })) {
  dialogs.message = [this](u16view text, u16view title) {
    QMessageBox::information(this, Q(title), Q(text));
  };
  dialogs.askOkCancel = [this](u16view text, u16view title) {
    return QMessageBox::warning(this, Q(title), Q(text), QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
  };
  dialogs.askYesNo = [this](u16view text, u16view title) {
    return QMessageBox::question(this, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
  };
  dialogs.askText = [this](u16view prompt, u16view title) -> std::optional<u16> {
    bool ok = false;
    const QString answer = QInputDialog::getText(this, Q(title), Q(prompt), QLineEdit::Normal, QString(), &ok);
    if (!ok) return std::nullopt;
    return U(answer);
  };
  dialogs.chooseOpenFile = [this](const OpenDialogRequest& request) { return ChooseOpenFile(this, request); };
  // The overwrite question is the command's own.
  dialogs.chooseSaveFile = [this](const SaveDialogRequest& request) { return ChooseSaveFile(this, request, false); };
  // The commands call the dialogs through the window, so that they can be
  // replaced after construction.
  MainWindowDialogs forward;
  forward.message = [this](u16view text, u16view title) { dialogs.message(text, title); };
  forward.askOkCancel = [this](u16view text, u16view title) { return dialogs.askOkCancel(text, title); };
  forward.askYesNo = [this](u16view text, u16view title) { return dialogs.askYesNo(text, title); };
  forward.askText = [this](u16view prompt, u16view title) { return dialogs.askText(prompt, title); };
  forward.chooseOpenFile = [this](const OpenDialogRequest& r) { return dialogs.chooseOpenFile(r); };
  forward.chooseSaveFile = [this](const SaveDialogRequest& r) { return dialogs.chooseSaveFile(r); };
  // The commands object keeps a reference to *sink_. sink_ is declared before commands_, so it is
  // destroyed after it, and the reference stays valid for the commands' whole life.
  commands_ = std::make_unique<MainWindowCommands>(settings, std::move(settingsPath), std::move(scratchPath),
                                                   std::move(programFolder), *sink_, forward);
  // A long command calls eventPump to keep the window responsive. Clicks that arrive meanwhile go
  // through Run, which sees running_ set. onBatchStep redraws the widgets after each batch step.
  commands_->eventPump = [] { QApplication::processEvents(); };
  commands_->onBatchStep = [this] { Refresh(); };
  runDictionarySettings = [this] { ShowDictionarySettings(); };
  runModal = [](QDialog& dialog) { dialog.exec(); };

  setFont(JapaneseFont(u"ＭＳ Ｐゴシック", 9.75));
  resultFont_ = JapaneseFont(u"ＭＳ 明朝", 12);
  wordByWordFont_ = JapaneseFont(u"ＭＳ 明朝", 9.25);
  BuildMenus();
  BuildControls();
  // Load fills the state before the first Refresh, so the window first appears with loaded
  // settings and not with empty widgets.
  commands_->Load();
  Refresh();
  setFixedSize(kWindowWidth, kWindowHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Moves the window's centre onto the screen's free area. For example, a free-area centre of
    // (960, 540) minus the window's rect centre (330, 213) puts the top-left corner at (630, 327).
    move(screen->availableGeometry().center() - rect().center());
  }
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
  fileMenu = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  newAction = fileMenu->addAction(QStringLiteral("新規(&N)"));
  openAction = fileMenu->addAction(QStringLiteral("ｵｰﾌﾟﾝ(&O)"));
  saveAction = fileMenu->addAction(QStringLiteral("対訳保存(&S)"));
  showParallelAction = fileMenu->addAction(QStringLiteral("対訳ﾌｧｲﾙ表示"));
  showResultsAction = fileMenu->addAction(QStringLiteral("結果表示"));
  fileMenu->addSeparator();
  exitAction = fileMenu->addAction(QStringLiteral("終了(&X)"));
  connect(newAction, &QAction::triggered, this, [this] {
    Run([this] { commands_->New(); });
    inputBox->setFocus();
  });
  connect(openAction, &QAction::triggered, this, [this] { Run([this] { commands_->OpenSource(); }); });
  connect(saveAction, &QAction::triggered, this, [this] { Run([this] { commands_->SaveParallel(); }); });
  connect(exitAction, &QAction::triggered, this, [this] { close(); });
  // The command fills path inside Run. If Run was skipped because another command is running, or
  // nothing was chosen, path stays empty and no viewer opens. OpenViewer is called after Run
  // returns, so running_ is already cleared.
  connect(showParallelAction, &QAction::triggered, this, [this] {
    std::string path;
    Run([this, &path] { path = commands_->ChooseParallelFileToShow(); });
    if (!path.empty()) OpenViewer(path, false);
  });
  connect(showResultsAction, &QAction::triggered, this, [this] {
    std::string path;
    Run([this, &path] { path = commands_->ScratchFileToShow(); });
    if (!path.empty()) OpenViewer(path, true);
  });

  languageMenu = menuBar()->addMenu(QStringLiteral("言語(&L)"));
  const char* const languages[] = {"英語", "ｴｽﾍﾟﾗﾝﾄ語", "その他"};
  // The menu position 0, 1 or 2 is what ChooseLanguage receives, so the order of the languages
  // array fixes which language each item selects.
  for (int i = 0; i < 3; ++i) {
    QAction* item = languageMenu->addAction(QString::fromUtf8(languages[i]));
    connect(item, &QAction::triggered, this, [this, i] { Run([this, i] { commands_->ChooseLanguage(i); }); });
  }

  dictionaryMenu = menuBar()->addMenu(QStringLiteral("辞書(&D)"));
  dictionarySettingsAction = dictionaryMenu->addAction(QStringLiteral("辞書設定"));
  basicMaintenanceAction = dictionaryMenu->addAction(QStringLiteral("基本辞書ﾒﾝﾃﾅﾝｽ"));
  specialisedMaintenanceAction = dictionaryMenu->addAction(QStringLiteral("専門辞書ﾒﾝﾃﾅﾝｽ"));
  connect(dictionarySettingsAction, &QAction::triggered, this, [this] { Run([this] { runDictionarySettings(); }); });
  // Slot 0 is the basic dictionary's item and slot 1 the specialised one's; the slot goes
  // unchanged to MaintainDictionary.
  for (int slot = 0; slot < 2; ++slot) {
    QAction* action = slot == 0 ? basicMaintenanceAction : specialisedMaintenanceAction;
    connect(action, &QAction::triggered, this, [this, slot] { Run([this, slot] { MaintainDictionary(slot); }); });
  }

  editMenu = menuBar()->addMenu(QStringLiteral("編集(&E)"));
  QAction* cut = editMenu->addAction(QStringLiteral("切り取り(&T)"));
  QAction* copy = editMenu->addAction(QStringLiteral("ｺﾋﾟｰ(&C)"));
  QAction* paste = editMenu->addAction(QStringLiteral("貼り付け(&P)"));
  // Only the result box counts when it has the focus. Anything else, including a menu holding the
  // focus or no focus at all, falls back to the input box.
  auto focusedBox = [this]() -> QPlainTextEdit* {
    QWidget* focus = QApplication::focusWidget();
    if (focus == resultBox) return resultBox;
    return inputBox;
  };
  connect(cut, &QAction::triggered, this, [focusedBox] { focusedBox()->cut(); });
  connect(copy, &QAction::triggered, this, [focusedBox] { focusedBox()->copy(); });
  connect(paste, &QAction::triggered, this, [focusedBox] {
    // The paste keystroke, so that it takes the same way as a typed one.
    QPlainTextEdit* box = focusedBox();
    // The input box has this window as its event filter, and sendEvent passes through that filter.
    // So a paste from the menu also gets BeforePaste and the clipboard conversion before the box
    // handles Ctrl+V.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &press);
  });

  jumpAction = menuBar()->addAction(QStringLiteral("ｼﾞｬﾝﾌﾟ(&J)"));
  connect(jumpAction, &QAction::triggered, this, [this] { Run([this] { commands_->Jump(); }); });

  notationMenu = menuBar()->addMenu(QStringLiteral("表記法"));
  // Each item's index into kNotationMenuItems is what ChooseNotation receives.
  for (int i = 0; i < static_cast<int>(kNotationMenuItems.size()); ++i) {
    QAction* item = notationMenu->addAction(Q(kNotationMenuItems[static_cast<size_t>(i)]));
    connect(item, &QAction::triggered, this, [this, i] { Run([this, i] { commands_->ChooseNotation(i); }); });
  }
}

void MainWindow::BuildControls() {
  // The widgets are created without parents. Adding them to layouts under central reparents them,
  // and setCentralWidget hands central to the window, so the window owns and deletes all of them.
  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(8, 4, 8, 6);
  outer->setSpacing(4);

  auto* top = new QHBoxLayout;
  auto* buttons = new QVBoxLayout;
  translateButton = new QPushButton(QStringLiteral("実行(&T)"));
  nextButton = new QPushButton(QStringLiteral("次データ(&N)"));
  buttons->addWidget(translateButton);
  buttons->addWidget(nextButton);
  top->addLayout(buttons);

  auto* counters = new QVBoxLayout;
  counterBox = new QLineEdit(QStringLiteral("( 1 )"));
  counterBox->setFrame(false);
  counterBox->setReadOnly(true);
  counterBox->setFixedWidth(70);
  counters->addWidget(counterBox);
  auto* notationRow = new QHBoxLayout;
  notationLabel = new QLabel(QStringLiteral("表記法:"));
  notationBox = new QLineEdit;
  notationBox->setReadOnly(true);
  notationBox->setFixedWidth(100);
  notationRow->addWidget(notationLabel);
  notationRow->addWidget(notationBox);
  counters->addLayout(notationRow);
  top->addLayout(counters);

  auto* modeGroup = new QGroupBox(QStringLiteral("ﾓｰﾄﾞ"));
  auto* modeLayout = new QVBoxLayout(modeGroup);
  modeLayout->setContentsMargins(6, 2, 6, 2);
  interactiveOption = new QRadioButton(QStringLiteral("対話"));
  batchOption = new QRadioButton(QStringLiteral("一括"));
  modeLayout->addWidget(interactiveOption);
  modeLayout->addWidget(batchOption);
  top->addWidget(modeGroup);

  auto* checks = new QVBoxLayout;
  ignoreGreaterThan = new QCheckBox(QStringLiteral("\">\"を無視"));
  checks->addWidget(ignoreGreaterThan);
  auto* debugRow = new QHBoxLayout;
  passBox = new QCheckBox(QStringLiteral("pass"));
  dumpButton = new QPushButton(QStringLiteral("dump"));
  testButton = new QPushButton(QStringLiteral("test"));
  debugRow->addWidget(passBox);
  for (QPushButton* b : {dumpButton, testButton}) {
    b->setFixedWidth(44);
    debugRow->addWidget(b);
  }
  checks->addLayout(debugRow);
  top->addLayout(checks);

  auto* resultGroup = new QGroupBox(QStringLiteral("翻訳結果"));
  auto* resultLayout = new QVBoxLayout(resultGroup);
  resultLayout->setContentsMargins(6, 2, 6, 2);
  wordByWordOption = new QRadioButton(QStringLiteral("逐語訳"));
  translatedOption = new QRadioButton(QStringLiteral("訳文"));
  resultLayout->addWidget(wordByWordOption);
  resultLayout->addWidget(translatedOption);
  top->addWidget(resultGroup);

  auto* dictionaryColumn = new QVBoxLayout;
  dictionaryColumn->addWidget(new QLabel(QStringLiteral("専門辞書:")));
  specialisedBox = new QLineEdit;
  specialisedBox->setReadOnly(true);
  dictionaryColumn->addWidget(specialisedBox);
  // Stretch 1 on the dictionary column alone gives it all the spare width of the top row.
  top->addLayout(dictionaryColumn, 1);
  outer->addLayout(top);

  auto* inputHeader = new QHBoxLayout;
  inputHeader->addWidget(new QLabel(QStringLiteral("原文")));
  inputHeader->addStretch(1);
  progressLabel = new QLabel;
  inputHeader->addWidget(progressLabel);
  outer->addLayout(inputHeader);
  inputBox = new QPlainTextEdit;
  inputBox->setFont(JapaneseFont(u"ＭＳ Ｐゴシック", 12));
  inputBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Key presses reach the box itself, while mouse presses reach its viewport, so the filter is
  // installed on both. eventFilter accepts either as the input box.
  inputBox->installEventFilter(this);
  inputBox->viewport()->installEventFilter(this);
  // The stretch factors 2 and 3 split the spare height between the source box and the result box
  // in a 2:3 ratio.
  outer->addWidget(inputBox, 2);
  resultLabel = new QLabel(QStringLiteral("訳文"));
  outer->addWidget(resultLabel);
  resultBox = new QPlainTextEdit;
  resultBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  resultBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  outer->addWidget(resultBox, 3);
  setCentralWidget(central);

  connect(translateButton, &QPushButton::clicked, this, [this] { Run([this] { commands_->Translate(); }); });
  connect(nextButton, &QPushButton::clicked, this, [this] {
    Run([this] { commands_->Next(); });
    // During a batch run the focus is left where it is, so it is not pulled into the input box on
    // each click.
    if (!commands_->view.BatchRunning) inputBox->setFocus();
  });
  // The option controls pass whileBusy, so they still take effect while another command (such as a
  // batch run) is running; the other commands are dropped then.
  connect(interactiveOption, &QRadioButton::clicked, this,
          [this] { Run([this] { commands_->SelectInteractive(); }, true); });
  connect(batchOption, &QRadioButton::clicked, this, [this] { Run([this] { commands_->SelectBatch(); }, true); });
  connect(ignoreGreaterThan, &QCheckBox::clicked, this,
          [this](bool checked) { Run([this, checked] { commands_->SetIgnoreGreaterThan(checked); }, true); });
  connect(wordByWordOption, &QRadioButton::clicked, this,
          [this] { Run([this] { commands_->SetTranslatedOutput(false); }, true); });
  connect(translatedOption, &QRadioButton::clicked, this,
          [this] { Run([this] { commands_->SetTranslatedOutput(true); }, true); });
  // "pass": the trace records the label of every pass.
  connect(passBox, &QCheckBox::clicked, this,
          [this](bool checked) { commands_->translator.session.trace.PassLabels = checked; });
  // Run collects the box first, then the command overwrites the input text with two spaces, and
  // Refresh shows that in the box.
  connect(testButton, &QPushButton::clicked, this, [this] { Run([this] { commands_->window.InputText = u"  "; }); });
  connect(dumpButton, &QPushButton::clicked, this, [this] { ShowDump(); });
}

// For example, the box text "ab\ncd" is stored as "ab\r\ncd". Refresh strips the CRs again when it
// shows the state.
void MainWindow::Collect() {
  // The engine's texts end their lines with CR LF (a typed text of several
  // lines is cut into sentences by them); the box uses LF.
  commands_->window.InputText = U(inputBox->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// While a command runs, a whileBusy command runs at once and is followed by a Refresh, but there
// is no Collect, so the box text is not copied over the state of the running command. Every other
// command is silently dropped. running_ is cleared before the final Refresh.
void MainWindow::Run(const std::function<void()>& command, bool whileBusy) {
  if (running_) {
    if (whileBusy) {
      command();
      Refresh();
    }
    return;
  }
  running_ = true;
  Collect();
  command();
  running_ = false;
  Refresh();
}

void MainWindow::Refresh() {
  const WindowState& w = commands_->window;
  const MainWindowView& v = commands_->view;
  setWindowTitle(Q(v.Caption));
  // The state holds CR LF line ends, and the boxes use LF only, so the CRs are removed before
  // comparing and setting.
  SetTextKeepingCursor(inputBox, Q(w.InputText).remove(QLatin1Char('\r')));
  SetTextKeepingCursor(resultBox, Q(w.ResultText).remove(QLatin1Char('\r')));
  resultLabel->setText(Q(w.ResultLabel));
  // A size below 12 selects the smaller word-by-word font: 9 gives wordByWordFont_, 12 or more
  // gives resultFont_.
  resultBox->setFont(w.ResultFontSize < 12 ? wordByWordFont_ : resultFont_);
  // OutputMode 0 is also the mode that checks the word-by-word option below; in that mode lines
  // are not wrapped, and in any other mode they wrap at the box's width.
  resultBox->setLineWrapMode(commands_->pipeline.OutputMode == 0 ? QPlainTextEdit::NoWrap
                                                                 : QPlainTextEdit::WidgetWidth);
  counterBox->setText(Q(w.CounterText));
  nextButton->setEnabled(w.NextEnabled);
  jumpAction->setEnabled(w.JumpMenuEnabled);
  passBox->setVisible(w.DebugControlsVisible);
  for (QPushButton* b : {dumpButton, testButton}) b->setVisible(w.DebugControlsVisible);
  interactiveOption->setChecked(!w.BatchSelected);
  batchOption->setChecked(w.BatchSelected);
  ignoreGreaterThan->setChecked(w.IgnoreGreaterThanChecked);
  translatedOption->setChecked(commands_->pipeline.OutputMode == 1);
  wordByWordOption->setChecked(commands_->pipeline.OutputMode == 0);
  notationMenu->setEnabled(v.NotationShown);
  notationMenu->menuAction()->setEnabled(v.NotationShown);
  notationLabel->setVisible(v.NotationShown);
  notationBox->setVisible(v.NotationShown);
  notationBox->setText(Q(v.NotationText));
  specialisedBox->setText(Q(v.SpecialisedText));
  specialisedMaintenanceAction->setEnabled(v.SpecialisedMaintenanceEnabled);
  progressLabel->setText(Q(v.Progress));
  translateButton->setEnabled(!v.BatchRunning);
  // Override cursors stack. The wait cursor is pushed only when none is set, and clearing pops
  // every level, so repeated refreshes never leave a wait cursor behind.
  if (w.BusyCursor) {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

// The Unicode text is tried first, and the clipboard is replaced only when the converter reports a
// change. If it does not, the first non-UTF text/plain format with a charset is handed as raw
// bytes to the Latin-3 converter.
void MainWindow::ConvertClipboard() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  u16 converted;
  if (ConvertUnicodeClipboardLetters(U(clipboard->text()), converted)) {
    clipboard->clear();
    clipboard->setText(Q(converted));
    return;
  }
  // 8-bit text offered as such (a Latin-3 page copied by an old program).
  if (const QMimeData* mime = clipboard->mimeData()) {
    for (const QString& format : mime->formats()) {
      // For example, "text/plain;charset=ISO-8859-3" is used, while "text/plain;charset=utf-8" and
      // plain "text/plain" are skipped.
      if (!format.startsWith(QStringLiteral("text/plain;charset=")) || format.contains(QStringLiteral("utf"), Qt::CaseInsensitive))
        continue;
      const QByteArray bytes = mime->data(format);
      if (ConvertLatin3ClipboardLetters(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), converted)) {
        clipboard->setText(Q(converted));
      }
      // Only the first matching format is looked at: the function returns after it, whether or not
      // it converted anything.
      return;
    }
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Nothing is done while a command runs. A V key press or a right click in the box calls
  // BeforePaste, with a Refresh only when the box was empty. The clipboard is converted only for
  // Ctrl+V or a right click, the latter before the context menu offers Paste.
  const bool input = !running_ && (watched == inputBox || watched == inputBox->viewport());
  if (input && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_V) {
    const bool empty = inputBox->toPlainText().isEmpty();
    commands_->BeforePaste(empty);
    if (empty) Refresh();
    if (static_cast<QKeyEvent*>(event)->modifiers() & Qt::ControlModifier) ConvertClipboard();
  } else if (input && event->type() == QEvent::MouseButtonPress &&
             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    const bool empty = inputBox->toPlainText().isEmpty();
    commands_->BeforePaste(empty);
    if (empty) Refresh();
    ConvertClipboard();
  }
  // The event is always passed on, so the paste or the context menu still happens after this
  // preparation.
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    // A run in progress stops first; the window closes on the next request.
    commands_->SelectInteractive();
    Refresh();
    event->ignore();
    return;
  }
  // Collect gives Exit the text as last edited. running_ is held during Exit, so events it pumps
  // cannot start other commands. When Exit returns false, the close is refused and the window
  // stays.
  Collect();
  running_ = true;
  const bool ending = commands_->Exit();
  running_ = false;
  if (!ending) {
    event->ignore();
    Refresh();
    return;
  }
  event->accept();
}

// The same flag goes to three places: the commands object, the translator's trace and the window
// state that shows the debug controls.
void MainWindow::SetDebugMode(bool on) {
  commands_->DebugRequested = on;
  commands_->translator.session.trace.DebugMode = on;
  commands_->window.DebugControlsVisible = on;
  Refresh();
}

void MainWindow::MaintainDictionary(int slot) {
  // The commands object decides whether maintenance may start and calls back with the dictionary
  // path. The dialog lives on the stack for the modal run. PreviousHeadword is handed over by
  // reference, so the session's changes to it stay in the commands object.
  commands_->MaintainDictionary(slot, [this](u16view path) {
    MaintenanceWindow maintenance(u16(path), commands_->settings.currentLanguage, commands_->MissingWords(),
                                  commands_->PreviousHeadword, this);
    // The window's questions and messages go through the main window's
    // dialogs (which tests replace).
    maintenance.dialogs.message = dialogs.message;
    maintenance.dialogs.askYesNo = dialogs.askYesNo;
    maintenance.Load();
    runModal(maintenance);
  });
}

void MainWindow::ShowDump() {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  DumpWindow dump(commands_->DumpWindowText(), this);
  runModal(dump);
}

bool MainWindow::OpenViewer(const std::string& path, bool scratch) {
  auto viewer = std::make_unique<ViewerWindow>(commands_->settings, commands_->documents,
                                               [this] { commands_->WriteSettingsFile(); });
  // These are copies of the current dialog functions, not forwards: replacing dialogs later does
  // not affect a viewer that is already open.
  viewer->dialogs.message = dialogs.message;
  viewer->dialogs.askYesNo = dialogs.askYesNo;
  viewer->dialogs.chooseOpenFile = dialogs.chooseOpenFile;
  viewer->dialogs.chooseSaveFile = dialogs.chooseSaveFile;
  // When Start fails, the unique_ptr destroys the new viewer on return, and any viewer already
  // held in viewer_ is kept.
  if (!viewer->Start(path, scratch)) return false;
  // The main window is shown before the viewer closes, so that the
  // program never finds itself without a window and ends.
  viewer->onReturn = [this] { LeaveViewer(); };
  // Assigning here destroys a previously held viewer, if any.
  viewer_ = std::move(viewer);
  viewer_->show();
  hide();
  return true;
}

void MainWindow::LeaveViewer() {
  // Called from the viewer's own close: it is deleted once that is over.
  if (viewer_) viewer_.release()->deleteLater();
  // The state is updated from the viewer's return before the redraw, and the window is shown only
  // after that.
  commands_->ReturnFromViewer();
  Refresh();
  show();
  inputBox->setFocus();
}

void MainWindow::ShowDictionarySettings() {
  // The dialog gets a copy of the current open-file chooser. DictionarySettingsClosed runs however
  // the dialog was closed.
  DictionarySettingsDialog dialog(*commands_, dialogs.chooseOpenFile, this);
  dialog.exec();
  commands_->DictionarySettingsClosed();
}

}  // namespace kotobi::gui
