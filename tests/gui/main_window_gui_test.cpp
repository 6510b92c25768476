// The real widgets clicked on the offscreen platform: translate, next
// sentence, language and notation, paste with ĉ, jump backwards, saving
// pairs and the dictionary settings dialog.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <memory>

#include "gui/dictionary_settings_dialog.h"
#include "gui/main_window.h"
#include "gui/qt_text.h"
#include "tests/gui/main_window_fixture.h"

using namespace kotobi;
using namespace kotobi::gui;
using kotobi::gui::testing::WriteText;

namespace {

// Returns null when no caption matches exactly, including any '&' accelerator marker or half-width
// kana, and callers trigger the result without checking it.
QAction* MenuItem(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions()) {
    if (action->text() == caption) return action;
  }
  return nullptr;
}

}  // namespace

class MainWindowGuiTest : public QObject, protected kotobi::gui::testing::MainWindowFixture {
  Q_OBJECT

 private slots:
  // Each test gets a fresh folder: the English dictionary knows only "book" and "I", the Esperanto
  // one only "libro", so every check for 本 rests on these entries.
  void init() { QVERIFY(StartMainWindow({{"engj95.dic", "book\t本10\nI\t私20\n"}, {"espj95.dic", "libro\t本10\n"}})); }
  void cleanup() { StopMainWindow(); }

  void translateAndSwitchToWordByWord() {
    QCOMPARE(window->windowTitle(), QStringLiteral("「コトビ95」 (英日) (無題)"));
    // The counter text is compared exactly: the first sentence reads "( 1 )", while later ones
    // read "( 2)" and "( 3)".
    QCOMPARE(window->counterBox->text(), QStringLiteral("( 1 )"));
    QVERIFY(window->translatedOption->isChecked());
    QVERIFY(window->interactiveOption->isChecked());
    // The debug controls stay hidden until "#dump#" is translated, as the next test shows.
    QVERIFY(!window->passBox->isVisible());
    window->inputBox->setFocus();
    QTest::keyClicks(window->inputBox, QStringLiteral("I have a book."));
    QTest::mouseClick(window->translateButton, Qt::LeftButton);
    QVERIFY2(window->resultBox->toPlainText().contains(QStringLiteral("本")),
             qPrintable(window->resultBox->toPlainText()));
    QCOMPARE(window->resultLabel->text(), QStringLiteral("訳文"));

    // Choosing word-by-word changes nothing until the next translate click, which also relabels
    // the result box.
    QTest::mouseClick(window->wordByWordOption, Qt::LeftButton);
    QTest::mouseClick(window->translateButton, Qt::LeftButton);
    QCOMPARE(window->resultLabel->text(), QStringLiteral("逐語訳"));
    const QString words = window->resultBox->toPlainText();
    QVERIFY2(words.contains(QStringLiteral("book")) && words.contains(QStringLiteral("本")), qPrintable(words));
    // The columns line up only in a fixed-width face.
    QVERIFY(QFontInfo(window->resultBox->font()).fixedPitch() ||
            QFontInfo(window->resultBox->font()).family().contains(QStringLiteral("Mincho")));

    // The next sentence of typed input empties the boxes and counts on.
    QTest::mouseClick(window->nextButton, Qt::LeftButton);
    QCOMPARE(window->counterBox->text(), QStringLiteral("( 2)"));
    QVERIFY(window->inputBox->toPlainText().isEmpty());
    QVERIFY(window->inputBox->hasFocus());
  }

  void dumpSwitchesTheDebugControlsOn() {
    QVERIFY(!window->passBox->isVisible() && !window->dumpButton->isVisible());
    // "#dump#" given as input works as a command that reveals the pass box and the dump and test
    // buttons.
    window->inputBox->setPlainText(QStringLiteral("#dump#"));
    QTest::mouseClick(window->translateButton, Qt::LeftButton);
    QVERIFY(window->passBox->isVisible() && window->dumpButton->isVisible() && window->testButton->isVisible());
    QTest::mouseClick(window->passBox, Qt::LeftButton);
    // Clicking the pass box sets the PassLabels trace flag of the translator's session.
    QVERIFY(window->Commands().translator.session.trace.PassLabels);
    QTest::mouseClick(window->testButton, Qt::LeftButton);
    // Per the assertion, the test button leaves exactly two blanks in the input box.
    QCOMPARE(window->inputBox->toPlainText(), QStringLiteral("  "));
  }

  void languageAndNotationMenus() {
    // Notation controls apply only to Esperanto: they are hidden and disabled for English and
    // appear once Esperanto is chosen, starting at 各種対応.
    QVERIFY(!window->notationLabel->isVisible());
    QVERIFY(!window->notationMenu->menuAction()->isEnabled());
    MenuItem(window->languageMenu, QStringLiteral("ｴｽﾍﾟﾗﾝﾄ語"))->trigger();
    QCOMPARE(window->windowTitle(), QStringLiteral("「コトビ95」 (エス日) (無題)"));
    QVERIFY(window->notationLabel->isVisible());
    QVERIFY(window->notationMenu->menuAction()->isEnabled());
    QCOMPARE(window->notationBox->text(), QStringLiteral("各種対応"));
    MenuItem(window->notationMenu, QStringLiteral("c^ cx u^ u~ ux"))->trigger();
    // The box shows the chosen caption followed by one blank.
    QCOMPARE(window->notationBox->text(), QStringLiteral("c^ cx u^ u~ ux "));
    window->inputBox->setPlainText(QStringLiteral("Mi havas libron."));
    QTest::mouseClick(window->translateButton, Qt::LeftButton);
    QVERIFY2(window->resultBox->toPlainText().contains(QStringLiteral("本")),
             qPrintable(window->resultBox->toPlainText()));

    // Choosing "other" sets language 0; since no dictionary for it exists in the folder, exactly
    // one message is expected from the recording hook.
    MenuItem(window->languageMenu, QStringLiteral("その他"))->trigger();
    QVERIFY(!window->notationLabel->isVisible());
    QVERIFY(!window->notationBox->isVisible());
    QCOMPARE(settings->currentLanguage, int16_t{0});
    // The language other has no dictionary in the folder: said so by name.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(QStringLiteral("user95 | 辞書が開けません")), qPrintable(messages[0]));
  }

  void pasteWithCircumflex() {
    // A sentence stepped past, then a paste into the empty box: typed input
    // starts again at the first sentence, in interactive mode.
    window->inputBox->setPlainText(QStringLiteral("One."));
    QTest::mouseClick(window->nextButton, Qt::LeftButton);
    QTest::mouseClick(window->batchOption, Qt::LeftButton);
    // After one Next the counter stands at 1, and batch mode has been chosen; the paste below must
    // undo both.
    QCOMPARE(window->Commands().pipeline.SentenceCounter, int16_t{1});
    QApplication::clipboard()->setText(QStringLiteral("ĉu vi ŝatas ĝin?"));
    window->inputBox->setFocus();
    QTest::keyClick(window->inputBox, Qt::Key_V, Qt::ControlModifier);
    // Each circumflexed letter is pasted as the letter followed by '^'.
    QCOMPARE(window->inputBox->toPlainText(), QStringLiteral("c^u vi s^atas g^in?"));
    QCOMPARE(window->Commands().pipeline.SentenceCounter, int16_t{0});
    QVERIFY(window->interactiveOption->isChecked());
    // Japanese text on the clipboard is pasted as it is.
    window->inputBox->clear();
    QApplication::clipboard()->setText(QStringLiteral("日本語です"));
    QTest::keyClick(window->inputBox, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->inputBox->toPlainText(), QStringLiteral("日本語です"));
    // The menu item sends the same keystroke.
    window->inputBox->clear();
    QApplication::clipboard()->setText(QStringLiteral("ŭ"));
    window->inputBox->setFocus();
    MenuItem(window->editMenu, QStringLiteral("貼り付け(&P)"))->trigger();
    // ŭ is pasted as "u~".
    QCOMPARE(window->inputBox->toPlainText(), QStringLiteral("u~"));
  }

  void openStepAndJumpBackwards() {
    WriteText(path("story.eng"), "First.\nSecond.\nThird.\n");
    // The open dialog is replaced by a stub that always picks story.eng.
    window->dialogs.chooseOpenFile = [this](const OpenDialogRequest&) {
      return OpenDialogAnswer{path("story.eng").toStdString(), 1};
    };
    // Jumping needs an open file, so the action stays disabled until one is opened.
    QVERIFY(!window->jumpAction->isEnabled());
    window->openAction->trigger();
    QCOMPARE(window->inputBox->toPlainText(), QStringLiteral("First."));
    QVERIFY(window->jumpAction->isEnabled());
    QTest::mouseClick(window->nextButton, Qt::LeftButton);
    QTest::mouseClick(window->nextButton, Qt::LeftButton);
    QCOMPARE(window->inputBox->toPlainText(), QStringLiteral("Third."));
    QCOMPARE(window->counterBox->text(), QStringLiteral("( 3)"));

    // The stub answers "1" only for this exact prompt and title and cancels otherwise, so a
    // changed wording leaves "Third." in the box and fails the next comparison.
    window->dialogs.askText = [](u16view prompt, u16view title) -> std::optional<u16> {
      if (prompt != u"ｼﾞｬﾝﾌﾟする行番号" || title != u"番号") return std::nullopt;
      return u16(u"1");
    };
    window->jumpAction->trigger();
    QCOMPARE(window->inputBox->toPlainText(), QStringLiteral("First."));
    QTest::mouseClick(window->nextButton, Qt::LeftButton);
    QCOMPARE(window->inputBox->toPlainText(), QStringLiteral("Second."));
  }

  void batchRunOverAFileKeepsTheWindowAlive() {
    WriteText(path("many.eng"), "I have a book.\nA book.\nThe book.\nMy book.\n");
    window->dialogs.chooseOpenFile = [this](const OpenDialogRequest&) {
      return OpenDialogAnswer{path("many.eng").toStdString(), 1};
    };
    window->openAction->trigger();
    QTest::mouseClick(window->batchOption, Qt::LeftButton);
    QVERIFY(window->batchOption->isChecked());
    int steps = 0;
    QString progress;
    // The hook runs on each batch step; it counts the steps, keeps the latest progress text and
    // refreshes the widgets so they stay current during the run.
    window->Commands().onBatchStep = [&] {
      ++steps;
      progress = Q(window->Commands().view.Progress);
      window->Refresh();
    };
    QTest::mouseClick(window->translateButton, Qt::LeftButton);
    QVERIFY(steps > 0);
    // For this four-line file, the progress text starts with "文 " and includes the estimate "約 4".
    QVERIFY2(progress.startsWith(QStringLiteral("文 ")) && progress.contains(QStringLiteral("約 4")),
             qPrintable(progress));
    QVERIFY(window->translateButton->isEnabled());
    // Translate stays usable after the run, while Next is disabled.
    QVERIFY(!window->nextButton->isEnabled());  // the file is used up
  }

  void savePairs() {
    window->inputBox->setPlainText(QStringLiteral("I have a book."));
    QTest::mouseClick(window->translateButton, Qt::LeftButton);
    const QString saved = path("pairs.ej");
    // The stub returns the path only when the window proposes "KB.ej"; any other name yields an
    // empty path, no file is written and the search below fails.
    window->dialogs.chooseSaveFile = [&](const SaveDialogRequest& request) {
      return request.proposedName == u"KB.ej" ? saved.toStdString() : std::string();
    };
    window->saveAction->trigger();
    std::ifstream in(saved.toStdString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Saved pairs use CRLF line ends, and the counter "( 1 )" stands before the source sentence.
    QVERIFY2(bytes.find("( 1 )\r\nI have a book.\r\n") != std::string::npos, bytes.c_str());
  }

  void settingsDialogAcceptsAndRefusesFiles() {
    // The dialog is built directly over the window's commands and its stubbed file chooser,
    // without going through a menu.
    DictionarySettingsDialog dialog(window->Commands(), window->dialogs.chooseOpenFile, window.get());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("コトビ辞書設定　言語：英語"));
    QVERIFY(dialog.noUseOption->isChecked());
    QCOMPARE(dialog.basicBox->text(), QStringLiteral("engj95"));

    // OK with a basic dictionary that cannot be opened keeps the dialog open and reports one
    // message titled with that name.
    dialog.basicBox->setText(QStringLiteral("missing"));
    QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(messages, QStringList{QStringLiteral("missing | 辞書が開けません")});

    // "参照" puts the chosen file into its box.
    window->dialogs.chooseOpenFile = [this](const OpenDialogRequest& request) {
      // The stub checks that browsing passes the .dic filter and the box's current text as the
      // proposed name.
      const bool asked = request.filter == u"辞書(*.dic)|*.dic|" && request.proposedName == u"missing";
      return OpenDialogAnswer{asked ? path("engj95.dic").toStdString() : std::string(), 1};
    };
    DictionarySettingsDialog browsing(window->Commands(), window->dialogs.chooseOpenFile, window.get());
    browsing.basicBox->setText(QStringLiteral("missing"));
    QTest::mouseClick(browsing.browseBasic, Qt::LeftButton);
    QCOMPARE(browsing.basicBox->text(), path("engj95.dic"));
    // With the no-use option still chosen, this unopenable name does not block OK, and the main
    // window reports 使用しない.
    browsing.specialisedBox->setText(QStringLiteral("nowhere"));
    QTest::mouseClick(browsing.okButton, Qt::LeftButton);  // "しない": not tested
    QCOMPARE(browsing.result(), int(QDialog::Accepted));
    // The main window shows new settings only after a refresh.
    window->Refresh();
    QCOMPARE(window->specialisedBox->text(), QStringLiteral("使用しない"));
    QCOMPARE(Q(settings->Current().basicDictionary), path("engj95.dic"));
  }
};

// QTest::qExec runs every private slot, calling init and cleanup around each one, and returns
// non-zero on failure; main adds these results together.
int RunMainWindowGuiTests(int argc, char** argv) {
  MainWindowGuiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_gui_test.moc"
