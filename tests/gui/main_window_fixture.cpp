/*
 * Builds the files and the window that every offscreen window test starts from. Dictionaries are
 * compiled from source text into the temporary folder, and the settings and main window are made
 * over that folder. Each dialog hook records its text as "title | text" instead of waiting for a
 * user. StopMainWindow undoes StartMainWindow and must run before the next start.
 */
#include "tests/gui/main_window_fixture.h"

#include <QtTest>
#include <fstream>

#include "dictionary/dictionary_tool.h"
#include "frame/file_io.h"
#include "gui/qt_text.h"

namespace kotobi::gui::testing {

void WriteDictionary(const QString& path, const std::string& source) {
  std::vector<SourceEntry> entries;
  ToolReport report;
  // The parse report is never looked at, so a malformed source line only shows up later, as a
  // missing translation.
  ParseDictionarySource(source, "fixture", entries, report);
  std::ofstream(path.toStdString(), std::ios::binary) << BuildDictionaryImage(entries, false, report);
}

void WriteText(const QString& path, const std::string& text) {
  std::ofstream(path.toStdString(), std::ios::binary) << text;
}

std::string ReadBytes(const QString& path) {
  std::string bytes, error;
  // The error text is dropped; callers get whatever bytes were read.
  ReadWholeFile(path.toStdString(), bytes, error);
  return bytes;
}

bool MainWindowFixture::StartMainWindow(const std::vector<std::pair<const char*, std::string>>& dictionaries) {
  dir = std::make_unique<QTemporaryDir>();
  if (!dir->isValid()) return false;
  for (const auto& [name, source] : dictionaries) WriteDictionary(path(name), source);
  // The trailing '/' makes the settings look for their files inside the temporary folder.
  settings = std::make_unique<SettingsStore>(U(dir->path() + QStringLiteral("/")));
  window = std::make_unique<MainWindow>(*settings, path("kotobi95.ini").toStdString(),
                                        path("kotobi_tmp.txt").toStdString(), U(dir->path()));
  window->Commands().UserDictionaryFolder = path("user").toStdString();
  messages.clear();
  questions.clear();
  yes = true;
  window->dialogs.message = [this](u16view text, u16view title) { messages << Q(title) + " | " + Q(text); };
  // Always answers Cancel, so tests see only the cancelled path of any OK/Cancel question.
  window->dialogs.askOkCancel = [this](u16view text, u16view title) {
    messages << Q(title) + " | " + Q(text);
    return false;
  };
  window->dialogs.askYesNo = [this](u16view text, u16view title) {
    questions << Q(title) + " | " + Q(text);
    return yes;
  };
  window->show();
  return QTest::qWaitForWindowExposed(window.get());
}

void MainWindowFixture::StopMainWindow() {
  // The window holds a reference to the settings, so it goes first; the folder goes last because
  // both use files in it.
  window.reset();
  settings.reset();
  dir.reset();
}

}  // namespace kotobi::gui::testing
