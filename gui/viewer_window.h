// The parallel-text viewer window: widgets bound to a ParallelViewer,
// which holds every behaviour. The main window is hidden while it is open
// and comes back on "戻る(&R)" (or the close box).
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "app/parallel_viewer.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace kotobi::gui {

class ViewerWindow : public QMainWindow {
  Q_OBJECT

 public:
  ViewerWindow(SettingsStore& settings, DocumentRecorder& documents, std::function<void()> writeSettings,
               QWidget* parent = nullptr);
  ~ViewerWindow() override;

  // Viewer start over a file; false (the reason shown) when it cannot be read.
  bool Start(const std::string& path, bool scratch);
  ParallelViewer& Viewer() { return *viewer_; }
  void Refresh();

  // The dialogs the viewer uses; tests replace them.
  ViewerDialogs dialogs;
  // Called once when the viewer is left (the main window comes back).
  std::function<void()> onReturn;

  QLabel* headerLabel = nullptr;  // the file's first line
  QLabel* pageLabel = nullptr;    // left empty
  QPushButton* continueButton = nullptr;  // "続き"
  QPlainTextEdit* pageBox = nullptr;
  QMenu* fileMenu = nullptr;
  QMenu* fontMenu = nullptr;
  QAction* openAction = nullptr;    // "ｵｰﾌﾟﾝ(&O)"
  QAction* saveAction = nullptr;    // "保存"
  QAction* returnAction = nullptr;  // "戻る(&R)"

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Run(const std::function<void()>& command);

  std::unique_ptr<ParallelViewer> viewer_;
  bool returned_ = false;
};

}  // namespace kotobi::gui
