// The dictionary settings dialog "コトビ辞書設定": the basic and specialised
// dictionary files of the current language and whether the specialised one
// is used. OK accepts only files that open as dictionaries (the checks are
// MainWindowCommands::AcceptDictionarySettings).
#pragma once

#include <QDialog>
#include <functional>

#include "app/main_window.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kotobi::gui {

class DictionarySettingsDialog : public QDialog {
  Q_OBJECT

 public:
  // `chooseFile` is the open dialog of the "参照" buttons.
  DictionarySettingsDialog(MainWindowCommands& commands,
                           std::function<OpenDialogAnswer(const OpenDialogRequest&)> chooseFile,
                           QWidget* parent = nullptr);

  QLineEdit* basicBox = nullptr;        // "基本辞書ファイル [.dic]"
  QLineEdit* specialisedBox = nullptr;  // "専門辞書ファイル [.dic]"
  QPushButton* browseBasic = nullptr;   // "参照"
  QPushButton* browseSpecialised = nullptr;
  QRadioButton* useOption = nullptr;    // "する"
  QRadioButton* noUseOption = nullptr;  // "しない"
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;

 private:
  void Browse(QLineEdit* box);
  void Accept();

  MainWindowCommands& commands_;
  std::function<OpenDialogAnswer(const OpenDialogRequest&)> chooseFile_;
};

}  // namespace kotobi::gui
