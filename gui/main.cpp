// kotobi-desktop: the splash window, the single-instance check, the
// settings, then the main window.
//
//   kotobi-desktop                     the program
//   kotobi-desktop --screenshots DIR   writes PNGs of each window in a typical
//                                      state into DIR and ends
//   kotobi-desktop --startup-time      prints the milliseconds from start to a
//                                      usable main window and ends
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/instance_lock.h"
#include "app/main_window.h"
#include "app/settings.h"
#include "app/startup.h"
#include "gui/dictionary_settings_dialog.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "gui/splash_window.h"

using namespace kotobi;
using namespace kotobi::gui;

namespace {

// $KOTOBI_HOME, else the folder of the program; an installed program finds
// its dictionaries in ../share/kotobi.
std::filesystem::path ProgramFolder() {
  if (const char* home = std::getenv("KOTOBI_HOME"); home && *home) return home;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const auto folder = ec ? std::filesystem::current_path() : exe.parent_path();
  const auto shared = folder.parent_path() / "share" / "kotobi";
  if (!std::filesystem::exists(folder / "engj95.dic") && std::filesystem::exists(shared / "engj95.dic"))
    return shared;
  return folder;
}

bool Save(QWidget* widget, const QString& folder, const char* name) {
  QApplication::processEvents();
  const QString path = QDir(folder).filePath(QString::fromUtf8(name));
  if (!widget->grab().save(path)) {
    std::cerr << "kotobi-desktop: cannot write " << path.toStdString() << "\n";
    return false;
  }
  std::cout << path.toStdString() << "\n";
  return true;
}

// The windows in the states a user sees them in.
int WriteScreenshots(const QString& folder, SettingsStore& settings, const u16& programFolder) {
  if (!QDir().mkpath(folder)) {
    std::cerr << "kotobi-desktop: cannot create " << folder.toStdString() << "\n";
    return 1;
  }
  bool ok = true;
  SplashWindow splash;
  splash.show();
  ok &= Save(&splash, folder, "splash.png");
  splash.close();

  settings.currentLanguage = 1;
  MainWindow window(settings, SettingsFilePath(), ScratchFilePath(), programFolder);
  window.show();
  MainWindowCommands& c = window.Commands();
  c.window.InputText = u"I have a book.";
  c.SetTranslatedOutput(true);
  c.Translate();
  window.Refresh();
  ok &= Save(&window, folder, "main-english-translated.png");

  c.window.InputText = u"The boys were playing in the park.";
  c.SetTranslatedOutput(false);
  c.Translate();
  window.Refresh();
  ok &= Save(&window, folder, "main-english-word-by-word.png");

  c.ChooseLanguage(1);  // Esperanto
  c.ChooseNotation(1);
  c.window.InputText = u"Cxu vi havas libron?";
  c.SetTranslatedOutput(true);
  c.Translate();
  window.Refresh();
  ok &= Save(&window, folder, "main-esperanto-notation.png");

  c.ChooseLanguage(0);  // back to English
  DictionarySettingsDialog dialog(c, window.dialogs.chooseOpenFile, &window);
  dialog.show();
  ok &= Save(&dialog, folder, "dictionary-settings.png");
  dialog.close();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kotobi-desktop"));
  const QStringList args = QApplication::arguments();
  const bool screenshots = args.size() == 3 && args[1] == QStringLiteral("--screenshots");
  const bool startupTime = args.size() == 2 && args[1] == QStringLiteral("--startup-time");
  if (args.size() > 1 && !screenshots && !startupTime) {
    std::cerr << "kotobi-desktop: unknown arguments; use no arguments, --screenshots DIR or --startup-time\n";
    return 2;
  }
  QApplication::setFont(JapaneseFont(u"ＭＳ Ｐゴシック", 9.75));

  const u16 programFolder = Utf8ToUtf16(ProgramFolder().string());
  SettingsStore settings(programFolder + u"/");
  const std::string settingsPath = SettingsFilePath();
  std::string warning;
  if (screenshots) {
    settings.Load(settingsPath, warning);
    return WriteScreenshots(args[2], settings, programFolder);
  }
  // A second instance is refused; the lock dies with its process.
  InstanceLock lock;
  const StartupOutcome start = StartProgram(lock, DefaultInstanceLockPath(), settings, settingsPath);
  if (start.alreadyRunning) {
    std::cerr << "kotobi-desktop: 実行中 (another kotobi-desktop is running; use that window)\n";
    QMessageBox::information(nullptr, QStringLiteral("Kotobi95"), Q(kAlreadyRunning));
    return 1;
  }
  if (!start.lockWarning.empty()) std::cerr << "kotobi-desktop: warning: " << start.lockWarning << "\n";
  warning = start.settingsWarning;

  SplashWindow splash;
  splash.show();
  if (!warning.empty()) QMessageBox::warning(&splash, QStringLiteral("kotobi95.ini"), QString::fromStdString(warning));
  std::unique_ptr<MainWindow> window;
  QTimer::singleShot(kSplashMilliseconds, &splash, [&] {
    window = std::make_unique<MainWindow>(settings, settingsPath, ScratchFilePath(), programFolder);
    window->show();
    splash.close();
    if (startupTime) {
      // Usable: shown, and every event of the showing handled.
      QTimer::singleShot(0, window.get(), [&] {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - started).count();
        std::cout << ms << "\n";
        QApplication::exit(0);
      });
    }
  });
  QApplication::setQuitOnLastWindowClosed(true);
  return QApplication::exec();
}
