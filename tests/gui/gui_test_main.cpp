// Runs every offscreen window test. The user's data folder is a temporary
// one, so that copies of maintained dictionaries never reach the real one.
#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

int RunMainWindowGuiTests(int argc, char** argv);
int RunToolWindowsGuiTests(int argc, char** argv);

int main(int argc, char** argv) {
  QTemporaryDir data;
  if (!data.isValid()) return 1;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  QApplication app(argc, argv);
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  int failed = 0;
  failed += RunMainWindowGuiTests(argc, argv);
  failed += RunToolWindowsGuiTests(argc, argv);
  return failed;
}
