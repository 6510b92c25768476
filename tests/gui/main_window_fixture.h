// The set-up every offscreen window test shares: a temporary program folder
// with small dictionaries, settings over it, and a shown main window whose
// dialogs record what they would ask instead of waiting for a user.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "gui/main_window.h"

namespace kotobi::gui::testing {

// Builds the dictionary file `path` from source lines ("key TAB
// alternative...").
void WriteDictionary(const QString& path, const std::string& source);
void WriteText(const QString& path, const std::string& text);
std::string ReadBytes(const QString& path);

class MainWindowFixture {
 protected:
  // Creates the folder with the dictionaries (file name, source), the
  // settings and the main window, and shows it. Messages and OK/Cancel
  // questions go to `messages` (OK/Cancel answers Cancel), Yes/No questions
  // to `questions` (answered with `yes`). The user's own copies of
  // maintained dictionaries go to "user" in the folder. False when the
  // folder could not be made or the window was not shown.
  bool StartMainWindow(const std::vector<std::pair<const char*, std::string>>& dictionaries);
  void StopMainWindow();
  QString path(const char* name) const { return dir->filePath(QString::fromUtf8(name)); }

  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<MainWindow> window;
  QStringList messages;
  QStringList questions;
  bool yes = true;
};

}  // namespace kotobi::gui::testing
