/*
 * Qt front end of a ParallelViewer. The constructor installs message-box dialogs and builds the
 * menus, header row, separator and read-only page box. Every menu item and the continue button go
 * through Run, which shows a wait cursor while the viewer command runs and then calls Refresh.
 * Refresh copies the viewer's view fields into the widgets. Closing the window by either route
 * calls the viewer's Return and onReturn, once.
 */
#include "gui/viewer_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/qt_text.h"

namespace kotobi::gui {

ViewerWindow::ViewerWindow(SettingsStore& settings, DocumentRecorder& documents,
                           std::function<void()> writeSettings, QWidget* parent)
    : QMainWindow(parent) {
  dialogs.message = [this](u16view text, u16view title) { QMessageBox::warning(this, Q(title), Q(text)); };
  dialogs.askYesNo = [this](u16view text, u16view title) {
    return QMessageBox::question(this, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  dialogs.chooseOpenFile = [this](const OpenDialogRequest& request) { return ChooseOpenFile(this, request); };
  // The viewer asks before it overwrites a file.
  dialogs.chooseSaveFile = [this](const SaveDialogRequest& request) { return ChooseSaveFile(this, request, false); };
  // The forwarders read the public dialogs member at call time. A test that replaces dialogs after
  // construction therefore still reaches the viewer, which would not happen if the current lambdas
  // were copied in.
  ViewerDialogs forward;
  forward.message = [this](u16view text, u16view title) { dialogs.message(text, title); };
  forward.askYesNo = [this](u16view text, u16view title) { return dialogs.askYesNo(text, title); };
  forward.chooseOpenFile = [this](const OpenDialogRequest& r) { return dialogs.chooseOpenFile(r); };
  forward.chooseSaveFile = [this](const SaveDialogRequest& r) { return dialogs.chooseSaveFile(r); };
  viewer_ = std::make_unique<ParallelViewer>(settings, documents, std::move(writeSettings), forward);

  fileMenu = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  openAction = fileMenu->addAction(QStringLiteral("ｵｰﾌﾟﾝ(&O)"));
  saveAction = fileMenu->addAction(QStringLiteral("保存"));
  returnAction = fileMenu->addAction(QStringLiteral("戻る(&R)"));
  fileMenu->addSeparator();
  fontMenu = menuBar()->addMenu(QStringLiteral("ﾌｫﾝﾄｻｲｽﾞ"));
  // Each size is captured by value, so every menu item sets its own size.
  for (const int size : kViewerFontSizes) {
    QAction* item = fontMenu->addAction(QString::number(size));
    connect(item, &QAction::triggered, this, [this, size] { Run([this, size] { viewer_->SetFontSize(size); }); });
  }
  connect(openAction, &QAction::triggered, this, [this] { Run([this] { viewer_->Open(); }); });
  connect(saveAction, &QAction::triggered, this, [this] { Run([this] { viewer_->Save(); }); });
  // Return only closes the window; closeEvent does the work of leaving the viewer.
  connect(returnAction, &QAction::triggered, this, [this] { close(); });

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  outer->setContentsMargins(8, 4, 8, 8);
  auto* top = new QHBoxLayout;
  headerLabel = new QLabel;
  headerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(headerLabel, 1);
  pageLabel = new QLabel;
  top->addWidget(pageLabel);
  continueButton = new QPushButton(QStringLiteral("続き"));
  top->addWidget(continueButton);
  outer->addLayout(top);
  auto* line = new QFrame;  // the separator across the window
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  outer->addWidget(line);
  pageBox = new QPlainTextEdit;
  pageBox->setReadOnly(true);
  pageBox->setLineWrapMode(QPlainTextEdit::NoWrap);
  pageBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  outer->addWidget(pageBox, 1);
  setCentralWidget(central);
  connect(continueButton, &QPushButton::clicked, this, [this] { Run([this] { viewer_->Continue(); }); });
  resize(720, 520);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

ViewerWindow::~ViewerWindow() = default;

bool ViewerWindow::Start(const std::string& path, bool scratch) {
  // Start does not go through Run because it must pass the viewer's result back. It still shows
  // the wait cursor and refreshes the widgets.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool started = viewer_->Start(path, scratch);
  QApplication::restoreOverrideCursor();
  Refresh();
  return started;
}

void ViewerWindow::Run(const std::function<void()>& command) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  command();
  QApplication::restoreOverrideCursor();
  Refresh();
}

void ViewerWindow::Refresh() {
  const ViewerView& v = viewer_->view;
  setWindowTitle(Q(v.Caption));
  headerLabel->setText(Q(v.HeaderLabel));
  // Carriage returns are dropped so that CR LF text becomes single line breaks and can compare
  // equal with the box's contents.
  const QString page = Q(v.PageText).remove(QLatin1Char('\r'));
  // setPlainText resets the scroll position and cursor, so the text is replaced only when the page
  // actually changed.
  if (pageBox->toPlainText() != page) pageBox->setPlainText(page);
  pageBox->setFont(JapaneseFont(u"ＭＳ 明朝", v.FontSize));
  continueButton->setVisible(v.ContinueShown);
  continueButton->setEnabled(v.ContinueEnabled);
  openAction->setEnabled(v.OpenEnabled);
  saveAction->setEnabled(v.SaveEnabled);
}

void ViewerWindow::closeEvent(QCloseEvent* event) {
  // "戻る(&R)" and the close box alike bring the main window back.
  if (!returned_) {
    returned_ = true;
    viewer_->Return();
    if (onReturn) onReturn();
  }
  // The close is always accepted; the viewer is never kept open.
  event->accept();
}

}  // namespace kotobi::gui
