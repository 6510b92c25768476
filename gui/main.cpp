// kotobi-desktop: the splash window, the single-instance check, the
// settings, then the main window.
//
//   kotobi-desktop                     the program
//   kotobi-desktop --debug             the program in debug mode: the trace of
//                                      every sentence is kept and the controls
//                                      "pass", "dump" and "test" are shown (so
//                                      does the setting debug=1 in the section
//                                      [Kotobi95] of kotobi95.ini)
//   kotobi-desktop --screenshots DIR   writes PNGs of each window in a typical
//                                      state into DIR and ends
//   kotobi-desktop --startup-time      prints the milliseconds from start to a
//                                      usable main window and ends
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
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
#include "gui/dump_window.h"
#include "gui/maintenance_window.h"
#include "gui/viewer_window.h"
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

  // The tool windows work on files of a temporary folder: the user's own
  // dictionaries and scratch file stay untouched.
  QTemporaryDir temp;
  c.UserDictionaryFolder = temp.filePath(QStringLiteral("user")).toStdString();

  // The maintenance window: a word with several readings, the class list,
  // and the unknown words of the last sentence.
  c.window.InputText = u"I saw a glorptastic light.";
  c.SetTranslatedOutput(true);
  c.Translate();
  c.MaintainDictionary(0, [&](u16view path) {
    MaintenanceWindow maintenance(u16(path), settings.currentLanguage, c.MissingWords(), c.PreviousHeadword, &window);
    maintenance.Load();
    maintenance.show();
    maintenance.Session().HeadwordEdited(u"light");
    maintenance.Session().Ok();
    maintenance.Refresh();
    ok &= Save(&maintenance, folder, "maintenance.png");
    maintenance.Session().Return();
  });

  // The viewer over pairs recorded in both styles.
  DocumentRecorder recorder(temp.filePath(QString::fromUtf8(kScratchFileName)).toStdString(), settings, {});
  const u16 sentences[] = {u"I have a book.", u"The boys were playing in the park.",
                           u"She reads a long letter from her friend every morning."};
  int16_t counter = 0;
  for (const u16& sentence : sentences) {
    for (const bool translated : {true, false}) {
      c.window.InputText = sentence;
      c.SetTranslatedOutput(translated);
      c.Translate();
      CurrentPair pair;
      pair.input = c.window.InputText;
      pair.result = c.window.ResultText;
      pair.outputMode = translated ? 1 : 0;
      pair.wordByWordText = c.pipeline.WordByWordText;
      pair.sentenceCounter = counter++;
      recorder.RecordPair(pair);
    }
  }
  ViewerWindow viewer(settings, recorder, [] {});
  if (viewer.Start(recorder.ScratchPath(), true)) {
    viewer.show();
    ok &= Save(&viewer, folder, "viewer.png");
  }
  viewer.close();

  // The debug window after a sentence translated in debug mode.
  window.SetDebugMode(true);
  window.passBox->click();  // pass labels on, as the user switches them on
  c.window.InputText = u"I have a book.";
  c.SetTranslatedOutput(true);
  c.Translate();
  window.Refresh();
  ok &= Save(&window, folder, "main-debug.png");
  DumpWindow dump(c.DumpWindowText(), &window);
  dump.show();
  // The end of the trace: the last passes, the sentence and its translation.
  dump.textBox->moveCursor(QTextCursor::End);
  dump.textBox->ensureCursorVisible();
  ok &= Save(&dump, folder, "dump.png");
  dump.close();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("kotobi-desktop"));
  QStringList args = QApplication::arguments();
  const bool debugOption = args.removeAll(QStringLiteral("--debug")) > 0;
  const bool screenshots = args.size() == 3 && args[1] == QStringLiteral("--screenshots");
  const bool startupTime = args.size() == 2 && args[1] == QStringLiteral("--startup-time");
  if (args.size() > 1 && !screenshots && !startupTime) {
    std::cerr << "kotobi-desktop: unknown arguments: " << args.mid(1).join(QLatin1Char(' ')).toStdString()
              << "\nusage: kotobi-desktop [--debug] | --screenshots DIR | --startup-time\n";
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
    if (debugOption || settings.ReadSetting(kGlobalSection, u"debug", u"0") == u"1") window->SetDebugMode(true);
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
