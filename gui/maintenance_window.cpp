/*
 * A dictionary-entry editing dialog acting as a view over a DictionaryMaintenance session, which
 * holds the state and does the work. Every button, headword edit and focus change goes through
 * Run: Collect copies both boxes into the session, the event runs, Refresh redraws from the
 * session's view, and CloseIfDone ends the dialog once the session marks it closed. refreshing_
 * stops widget signals and focus events raised by Refresh from feeding back, and closing_ keeps
 * the dialog from being ended twice. Carets are converted between the box's LF text and the
 * session's CR LF text. Load must be called before the dialog is run.
 */
#include "gui/maintenance_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "gui/qt_text.h"

namespace kotobi::gui {

namespace {

// The readings box uses LF; the session CR LF. A caret counts characters.
int EngineCaret(const QString& text, int caret) {
  // Adds one for each LF before the caret. For example, in "ab\ncd" caret 4 (before d) becomes 5,
  // which is d's index in "ab\r\ncd".
  return caret + static_cast<int>(text.left(caret).count(QLatin1Char('\n')));
}
// The reverse of EngineCaret: "ab\r\ncd" with caret 5 has one CR before it and gives 4. CRs are
// counted only up to the end of the text, even if the caret lies beyond it.
int BoxCaret(u16view text, int caret) {
  int carriageReturns = 0;
  for (int i = 0; i < caret && i < static_cast<int>(text.size()); ++i) carriageReturns += text[static_cast<size_t>(i)] == u'\r';
  return caret - carriageReturns;
}

}  // namespace

MaintenanceWindow::MaintenanceWindow(u16 path, int16_t language, u16 missingWords, u16& previousHeadword,
                                     QWidget* parent)
    : QDialog(parent) {
  dialogs.message = [this](u16view text, u16view title) { QMessageBox::warning(this, Q(title), Q(text)); };
  dialogs.askYesNo = [this](u16view text, u16view title) {
    return QMessageBox::question(this, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  // The session gets forwarders that read dialogs at call time, so the replacements the main
  // window assigns after construction reach it.
  MaintenanceDialogs forward;
  forward.message = [this](u16view text, u16view title) { dialogs.message(text, title); };
  forward.askYesNo = [this](u16view text, u16view title) { return dialogs.askYesNo(text, title); };
  session_ = std::make_unique<DictionaryMaintenance>(std::move(path), language, std::move(missingWords),
                                                     previousHeadword, forward);

  const QFont boxFont = JapaneseFont(u"ＭＳ 明朝", 11.25);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 4, 8, 8);
  outer->setSpacing(6);

  menuBar = new QMenuBar(this);
  QMenu* edit = menuBar->addMenu(QStringLiteral("編集(&E)"));
  QAction* cut = edit->addAction(QStringLiteral("切り取り(&T)"));
  QAction* copy = edit->addAction(QStringLiteral("コピー(&C)"));
  QAction* paste = edit->addAction(QStringLiteral("貼り付け(&P)"));
  outer->setMenuBar(menuBar);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(Q(kHeadwordLabel)));
  headwordBox = new QLineEdit;
  headwordBox->setFont(boxFont);
  headwordBox->setMinimumWidth(200);
  top->addWidget(headwordBox, 1);
  okButton = new QPushButton(QStringLiteral("OK"));
  previousButton = new QPushButton(QStringLiteral("前回"));
  unknownButton = new QPushButton(QStringLiteral("未知語"));
  storeButton = new QPushButton(QStringLiteral("更新"));
  cancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
  returnButton = new QPushButton(QStringLiteral("戻る"));
  // With auto-default off, no button becomes the dialog's default. Return in the headword box then
  // runs Ok only through returnPressed, not through a button click as well.
  for (QPushButton* b : {okButton, previousButton, unknownButton, storeButton, cancelButton, returnButton}) {
    b->setAutoDefault(false);
    top->addWidget(b);
  }
  outer->addLayout(top);

  auto* line = new QFrame;  // the separator across the window
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  outer->addWidget(line);

  auto* body = new QHBoxLayout;
  readingsBox = new QPlainTextEdit;
  readingsBox->setFont(boxFont);
  readingsBox->setLineWrapMode(QPlainTextEdit::NoWrap);
  readingsBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  readingsBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  body->addWidget(readingsBox, 3);

  auto* side = new QVBoxLayout;
  classList = new QListWidget;
  classList->setFont(JapaneseFont(u"ＭＳ 明朝", 9));
  for (const u16view item : kClassCodeItems) classList->addItem(Q(item));
  side->addWidget(classList, 1);
  irregularLabel = new QLabel(Q(kIrregularVerbLabel));
  side->addWidget(irregularLabel);
  auto* checks = new QHBoxLayout;
  for (size_t i = 0; i < formChecks.size(); ++i) {
    formChecks[i] = new QCheckBox(Q(kFormCheckCaptions[i]));
    checks->addWidget(formChecks[i]);
  }
  side->addLayout(checks);
  body->addLayout(side, 2);
  outer->addLayout(body, 1);
  resize(660, 500);  // the whole class list in view
  setSizeGripEnabled(true);

  headwordBox->installEventFilter(this);
  readingsBox->installEventFilter(this);
  // textEdited fires only for user edits, not for setText in Refresh. The empty event still
  // collects the edit and redraws the view.
  connect(headwordBox, &QLineEdit::textEdited, this, [this] { Run([] {}); });
  connect(headwordBox, &QLineEdit::returnPressed, this, [this] { Run([this] { session_->Ok(); }); });
  // textChanged also fires when Refresh calls setPlainText, hence the guard. Typing only collects
  // the text and does not refresh, so the box is not rewritten under the caret.
  connect(readingsBox, &QPlainTextEdit::textChanged, this, [this] {
    if (!refreshing_) Collect();
  });
  connect(okButton, &QPushButton::clicked, this, [this] { Run([this] { session_->Ok(); }); });
  connect(storeButton, &QPushButton::clicked, this, [this] { Run([this] { session_->Store(); }); });
  connect(cancelButton, &QPushButton::clicked, this, [this] { Run([this] { session_->Cancel(); }); });
  connect(previousButton, &QPushButton::clicked, this, [this] { Run([this] { session_->Previous(); }); });
  connect(unknownButton, &QPushButton::clicked, this, [this] { Run([this] { session_->NextUnknown(); }); });
  connect(returnButton, &QPushButton::clicked, this, [this] { close(); });
  connect(classList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = classList->row(item);
    // The row and the caret are read before Run, because Refresh may move the cursor. The caret is
    // converted to the session's CR LF count.
    const int caret = EngineCaret(readingsBox->toPlainText(), readingsBox->textCursor().position());
    Run([this, row, caret] { session_->ClickClassCode(row, caret); });
    readingsBox->setFocus();
  });
  for (size_t i = 0; i < formChecks.size(); ++i) {
    // This writes straight into the view, without Run. Refresh's setChecked also fires toggled,
    // which writes back the same value.
    connect(formChecks[i], &QCheckBox::toggled, this, [this, i](bool on) { session_->view.FormChecks[i] = on; });
  }
  // Cut, copy and paste in the box that has the focus.
  connect(cut, &QAction::triggered, this, [this] {
    if (headwordBox->hasFocus()) headwordBox->cut();
    if (readingsBox->hasFocus()) readingsBox->cut();
  });
  connect(copy, &QAction::triggered, this, [this] {
    if (headwordBox->hasFocus()) headwordBox->copy();
    if (readingsBox->hasFocus()) readingsBox->copy();
  });
  connect(paste, &QAction::triggered, this, [this] {
    if (headwordBox->hasFocus()) headwordBox->paste();
    if (readingsBox->hasFocus()) readingsBox->paste();
  });
}

MaintenanceWindow::~MaintenanceWindow() = default;

void MaintenanceWindow::Load() {
  session_->Load();
  Refresh();
}

void MaintenanceWindow::Collect() {
  session_->HeadwordEdited(U(headwordBox->text()));
  session_->ReadingsEdited(U(readingsBox->toPlainText()));
}

// Events raised during a refresh, such as the FocusIn caused by setFocus, are dropped here.
void MaintenanceWindow::Run(const std::function<void()>& event) {
  if (refreshing_) return;
  Collect();
  event();
  Refresh();
  CloseIfDone();
}

void MaintenanceWindow::CloseIfDone() {
  // Ends the dialog as accepted once the session reports it closed; closing_ prevents a second
  // call to done.
  if (session_->view.Closed && !closing_) {
    closing_ = true;
    done(QDialog::Accepted);
  }
}

void MaintenanceWindow::Refresh() {
  // refreshing_ stays set until the end, so the signals and focus events that the setters below
  // raise are ignored by Run and the textChanged handler.
  refreshing_ = true;
  const MaintenanceView& v = session_->view;
  setWindowTitle(Q(v.Caption));
  if (headwordBox->text() != Q(v.HeadwordBox)) headwordBox->setText(Q(v.HeadwordBox));
  const QString readings = Q(v.ReadingsBox).remove(QLatin1Char('\r'));
  if (readingsBox->toPlainText() != readings) readingsBox->setPlainText(readings);
  QTextCursor cursor = readingsBox->textCursor();
  const int caret = BoxCaret(v.ReadingsBox, v.ReadingsCaret);
  // The caret is moved only when it differs and fits within the text, so a position past the end
  // is ignored.
  if (cursor.position() != caret && caret <= readings.size()) {
    cursor.setPosition(caret);
    readingsBox->setTextCursor(cursor);
  }
  okButton->setEnabled(v.OkEnabled);
  previousButton->setVisible(v.PreviousShown);
  unknownButton->setVisible(v.UnknownShown);
  unknownButton->setEnabled(v.UnknownEnabled);
  irregularLabel->setVisible(v.FormChecksShown);
  for (size_t i = 0; i < formChecks.size(); ++i) {
    formChecks[i]->setVisible(v.FormChecksShown);
    formChecks[i]->setChecked(v.FormChecks[i]);
  }
  QWidget* focus = v.Focus == MaintenanceFocus::Readings ? static_cast<QWidget*>(readingsBox) : headwordBox;
  if (!focus->hasFocus()) focus->setFocus();
  refreshing_ = false;
}

bool MaintenanceWindow::eventFilter(QObject* watched, QEvent* event) {
  // Focus entering a box tells the session which box is active, unless the focus change comes from
  // Refresh or the dialog is closing.
  if (event->type() == QEvent::FocusIn && !refreshing_ && !closing_) {
    if (watched == headwordBox) {
      Run([this] { session_->HeadwordFocused(); });
    } else if (watched == readingsBox) {
      Run([this] { session_->ReadingsFocused(); });
    }
  }
  return QDialog::eventFilter(watched, event);
}

void MaintenanceWindow::reject() {
  // "戻る", the close box and Escape all end here: an edit is offered for
  // storing first, and a store that failed keeps the window open.
  if (!closing_ && !session_->view.Closed) {
    Collect();
    // When Return fails, the dialog stays open and Refresh shows the session's state. When it
    // succeeds, closing_ is set before QDialog::reject, so a second call passes straight through.
    if (!session_->Return()) {
      Refresh();
      return;
    }
  }
  closing_ = true;
  QDialog::reject();
}

}  // namespace kotobi::gui
