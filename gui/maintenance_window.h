// The dictionary maintenance window: widgets bound to a
// DictionaryMaintenance, which holds every behaviour. Each event hands the
// edited text to the session, runs it and shows the state again.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "app/dictionary_maintenance.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace kotobi::gui {

class MaintenanceWindow : public QDialog {
  Q_OBJECT

 public:
  // The window maintains the dictionary file `path`; `previousHeadword`
  // outlives it (the main window keeps it while the program runs).
  MaintenanceWindow(u16 path, int16_t language, u16 missingWords, u16& previousHeadword,
                    QWidget* parent = nullptr);
  ~MaintenanceWindow() override;

  // Window load; a file that could not be used closes the window as soon
  // as the headword box gets the focus.
  void Load();
  DictionaryMaintenance& Session() { return *session_; }
  // Shows the state in the widgets.
  void Refresh();

  // The dialogs the session uses: message boxes by default; tests replace them.
  MaintenanceDialogs dialogs;

  QLineEdit* headwordBox = nullptr;     // "見出し語"
  QPushButton* okButton = nullptr;      // "OK"
  QPushButton* previousButton = nullptr;  // "前回"
  QPushButton* unknownButton = nullptr;   // "未知語"
  QPushButton* storeButton = nullptr;     // "更新"
  QPushButton* cancelButton = nullptr;    // "ｷｬﾝｾﾙ"
  QPushButton* returnButton = nullptr;    // "戻る"
  QPlainTextEdit* readingsBox = nullptr;
  QListWidget* classList = nullptr;
  std::array<QCheckBox*, 3> formChecks{};  // "現在", "過去", "過去分詞"
  QLabel* irregularLabel = nullptr;        // "不規則変化動詞の場合"
  QMenuBar* menuBar = nullptr;             // "編集(&E)"

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  void reject() override;

 private:
  // Hands the boxes to the session, runs `event`, shows the state.
  void Run(const std::function<void()>& event);
  void Collect();
  void CloseIfDone();

  std::unique_ptr<DictionaryMaintenance> session_;
  bool refreshing_ = false;
  bool closing_ = false;
};

}  // namespace kotobi::gui
