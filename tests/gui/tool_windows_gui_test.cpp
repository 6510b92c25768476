// The tool windows clicked on the offscreen platform: the dictionary
// maintenance window opened from the main window's menu, the parallel-text
// viewer over the scratch file and a 501-block file, and the debug window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>
#include <memory>

#include "dictionary/dictionary_tool.h"
#include "frame/cp932.h"
#include "gui/dump_window.h"
#include "gui/main_window.h"
#include "gui/maintenance_window.h"
#include "gui/qt_text.h"
#include "gui/viewer_window.h"
#include "tests/gui/main_window_fixture.h"

using namespace kotobi;
using namespace kotobi::gui;
using kotobi::gui::testing::ReadBytes;

namespace {

// Reads a file's raw bytes and decodes them from CP932, so files the program writes in that
// encoding can be compared with QString literals.
QString ReadCp932(const QString& path) { return Q(Cp932::Get().Decode(ReadBytes(path))); }

// Returns the first item whose text matches exactly, or null when none does, so the caller can
// QVERIFY the item before clicking it.
QListWidgetItem* ListItem(QListWidget* list, const QString& text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

// init and cleanup bracket every test slot, so each test drives a main window started over the
// same three-entry dictionary and stopped afterwards.
class ToolWindowsGuiTest : public QObject, protected kotobi::gui::testing::MainWindowFixture {
  Q_OBJECT

 private:
  // Goes the way a user does, through the input box and the translate button; tests read the
  // outcome afterwards from resultBox or from the window's commands.
  void Translate(const QString& sentence) {
    window->inputBox->setPlainText(sentence);
    QTest::mouseClick(window->translateButton, Qt::LeftButton);
  }

 private slots:
  // Each dictionary line is a headword and its readings separated by tabs; "book" has two
  // readings, which the maintenance test later sees one per line.
  void init() { QVERIFY(StartMainWindow({{"engj95.dic", "book\t本10\t予約するr930\nI\t私20\nbox\t箱10\n"}})); }
  void cleanup() { StopMainWindow(); }

  // The dialog is checked inside runModal, which the window calls in place of a modal run; a
  // QVERIFY there only leaves the lambda, so shown is checked after the trigger to prove the
  // checks ran.
  void maintenanceLooksUpStoresAndWalksUnknownWords() {
    Translate(QStringLiteral("I glorp zyx book."));
    // Only the words the dictionary lacks, in sentence order, each followed by a blank: "I" and
    // "book" are known, "glorp" and "zyx" are not.
    QCOMPARE(Q(window->Commands().MissingWords()), QStringLiteral("glorp zyx "));
    const QString own = path("user/engj95.dic");
    bool shown = false;
    window->runModal = [&](QDialog& dialog) {
      auto* m = qobject_cast<MaintenanceWindow*>(&dialog);
      QVERIFY(m);
      shown = true;
      // Every yes/no question is recorded as "title | text" and answered yes, so the end of the
      // test can see exactly which questions were asked.
      m->dialogs.askYesNo = [this](u16view text, u16view title) {
        questions << Q(title) + " | " + Q(text);
        return true;
      };
      // A fixed date makes the history lines predictable: both entries written by the store below
      // begin with it.
      m->Session().SetToday([] { return u16(u"12-13-2026"); });
      m->show();
      QVERIFY(QTest::qWaitForWindowExposed(m));
      // The user's copy is maintained, not the shipped file.
      QCOMPARE(m->windowTitle(), QStringLiteral(" 辞書ﾒﾝﾃﾅﾝｽ (") + own + QStringLiteral(")"));
      QCOMPARE(m->classList->count(), 24);
      QVERIFY(m->formChecks[1]->isVisible() && m->irregularLabel->isVisible());
      // The previous-word button stays hidden until something has been stored; it appears after 更新
      // below.
      QVERIFY(!m->previousButton->isVisible());
      QVERIFY(m->unknownButton->isVisible() && m->unknownButton->isEnabled());
      // OK stays disabled while the headword box is empty; typing "book" enables it.
      QVERIFY(!m->okButton->isEnabled());

      // A headword and Enter show its readings, one per line.
      m->headwordBox->setFocus();
      QTest::keyClicks(m->headwordBox, QStringLiteral("book"));
      QVERIFY(m->okButton->isEnabled());
      // Enter is sent straight to the headword box as a key press carrying "\r"; the window
      // answers by filling the readings and moving focus there.
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(m->headwordBox, &enter);
      QCOMPARE(m->readingsBox->toPlainText(), QStringLiteral("本10\n予約するr930"));
      QVERIFY(m->readingsBox->hasFocus());

      // Edited and stored with 更新: no question, history written.
      m->readingsBox->setPlainText(QStringLiteral("本10\n書物10"));
      QTest::mouseClick(m->storeButton, Qt::LeftButton);
      // Storing with 更新 asks nothing, unlike 戻る at the end of this dialog, which asks before it
      // stores.
      QVERIFY(questions.isEmpty());
      QVERIFY(m->headwordBox->text().isEmpty() && m->readingsBox->toPlainText().isEmpty());
      QVERIFY(m->previousButton->isVisible());
      // The replaced reading 予約するr930 is logged as OLD and its replacement 書物10 as NEW, each line
      // ending in CRLF; 本10, present before and after, is in neither line.
      QCOMPARE(ReadCp932(path("user/engj95.his")),
               QStringLiteral("12-13-2026(OLD)book//予約するr930\r\n12-13-2026(NEW)book//書物10\r\n"));
      // The previous-word button brings back the headword just stored.
      QTest::mouseClick(m->previousButton, Qt::LeftButton);
      QCOMPARE(m->headwordBox->text(), QStringLiteral("book"));

      // 未知語 walks the unknown words of the last sentence.
      QTest::mouseClick(m->unknownButton, Qt::LeftButton);
      // Unknown words come in the order MissingWords listed them; a word without an entry leaves
      // the readings box empty.
      QCOMPARE(m->headwordBox->text(), QStringLiteral("glorp"));
      QVERIFY(m->readingsBox->toPlainText().isEmpty());
      QTest::mouseClick(m->unknownButton, Qt::LeftButton);
      QCOMPARE(m->headwordBox->text(), QStringLiteral("zyx"));
      // After the last unknown word the button is disabled rather than starting again from the
      // first.
      QVERIFY(!m->unknownButton->isEnabled());

      // The class list completes a verb: «書く» becomes «書k930».
      m->readingsBox->setFocus();
      m->readingsBox->insertPlainText(QStringLiteral("書く"));
      // An item's text is the class code followed by its name; choosing it turns the typed «書く»
      // into the stem plus that code.
      QListWidgetItem* verb = ListItem(m->classList, QStringLiteral("k930 動詞(か行５段)"));
      QVERIFY(verb);
      // A real click at the centre of the item's rectangle in the viewport, so the list's own
      // click handling runs, not just a change of current item.
      QTest::mouseClick(m->classList->viewport(), Qt::LeftButton, {}, m->classList->visualItemRect(verb).center());
      QCOMPARE(m->readingsBox->toPlainText(), QStringLiteral("書k930"));
      // 戻る asks before it stores the edit.
      QTest::mouseClick(m->returnButton, Qt::LeftButton);
      // Exactly one question, titled with the headword in the box, because zyx has an edit that is
      // not yet stored.
      QCOMPARE(questions, QStringList{QStringLiteral("zyx | 更新しますか")});
      QVERIFY(!m->isVisible());
    };
    // trigger runs runModal before it returns, so shown is already set if the dialog was built.
    QVERIFY(window->basicMaintenanceAction->isEnabled());
    window->basicMaintenanceAction->trigger();
    QVERIFY(shown);
    // The fixture's messages collect every message the window reported; none is expected here.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));

    // The shipped file is unchanged; the copy passes every check; the main
    // window translates with the copy.
    const std::string copy = ReadBytes(own);
    // An empty problem list means the edited user copy passes CheckDictionaryImage.
    QCOMPARE(CheckDictionaryImage(copy).problems, std::vector<std::string>{});
    // The shipped file differs from the copy, so the edits went to the copy only.
    QVERIFY(ReadBytes(path("engj95.dic")) != copy);
    // zyx was stored with 書k930 when 戻る was answered yes, so translating it now shows 書 from the
    // copy.
    Translate(QStringLiteral("zyx"));
    QVERIFY2(window->resultBox->toPlainText().contains(QStringLiteral("書")),
             qPrintable(window->resultBox->toPlainText()));
  }

  // The specialised dictionary points at a file that does not exist, and the commands are told the
  // settings closed, so the maintenance action opens on a missing file.
  void maintenanceOfAMissingFileClosesItself() {
    settings->Current().useSpecialised = u"1";
    settings->Current().specialisedDictionary = path("nowhere/special.dic").toStdU16String();
    window->Commands().DictionarySettingsClosed();
    QStringList seen;
    window->runModal = [&](QDialog& dialog) {
      auto* m = qobject_cast<MaintenanceWindow*>(&dialog);
      QVERIFY(m);
      // The session asks to close before the dialog is even shown; the close itself only happens
      // once events run after show.
      QVERIFY(m->Session().view.CloseRequested);
      dialog.show();
      m->headwordBox->setFocus();
      QApplication::processEvents();
      QVERIFY(m->Session().view.Closed);
      QVERIFY(!dialog.isVisible());
    };
    window->specialisedMaintenanceAction->setEnabled(true);
    // Cleared so the checks below see only what this trigger reports.
    messages.clear();
    window->specialisedMaintenanceAction->trigger();
    QVERIFY2(messages.join('\n').contains(QStringLiteral("がありません")), qPrintable(messages.join('\n')));
    // Reopening the dictionaries afterwards reports the missing file through
    // the window's own dialogs as well (no modal box left open).
    QVERIFY2(messages.last().contains(QStringLiteral("辞書が開けません")), qPrintable(messages.join('\n')));
  }

  // Two translations, the second in word-by-word mode, leave two blocks in the scratch file,
  // numbered ( 1 ) and ( 2 ).
  void viewerShowsTheScratchFileAndReturns() {
    Translate(QStringLiteral("I have a book."));
    QTest::mouseClick(window->nextButton, Qt::LeftButton);
    QTest::mouseClick(window->wordByWordOption, Qt::LeftButton);
    Translate(QStringLiteral("I have a box."));
    // Showing results hides the main window and opens the viewer over kotobi_tmp.txt; the title
    // carries the full path, the header only the file name.
    window->showResultsAction->trigger();
    ViewerWindow* viewer = window->Viewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(!window->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("コトビ(対訳ファイル表示) ") + path("kotobi_tmp.txt"));
    QCOMPARE(viewer->headerLabel->text(), QStringLiteral("kotobi_tmp.txt"));
    const QString page = viewer->pageBox->toPlainText();
    // Each block on the page is its number in parentheses, the source sentence, a line holding one
    // blank, then the translation.
    QVERIFY2(page.startsWith(QStringLiteral("( 1 )\nI have a book.\n \n")), qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("( 2 )\n")) && page.contains(QStringLiteral("box")), qPrintable(page));
    // A file this short fits on one page, so there is no continue button; saving is on and opening
    // off, the reverse of the 501-block file below.
    QVERIFY(!viewer->continueButton->isVisible());
    QVERIFY(viewer->saveAction->isEnabled() && !viewer->openAction->isEnabled());
    // Font sizes from the menu.
    for (QAction* size : viewer->fontMenu->actions()) {
      if (size->text() == QStringLiteral("12")) size->trigger();
    }
    QCOMPARE(viewer->pageBox->font().pointSizeF(), 12.0);

    // Saved from the viewer: the parallel-text file, the scratch file emptied.
    window->dialogs.chooseSaveFile = [this](const SaveDialogRequest& request) {
      return request.proposedName == u"KB.ej" ? path("saved.ej").toStdString() : std::string();
    };
    // The viewer has its own dialogs object, so it is given the same answer.
    window->Viewer()->dialogs.chooseSaveFile = window->dialogs.chooseSaveFile;
    viewer->saveAction->trigger();
    // The saved file begins with its own name on a line of its own, then the blocks, in CRLF lines
    // where the page uses LF.
    QVERIFY2(ReadCp932(path("saved.ej")).startsWith(QStringLiteral("saved.ej\r\n( 1 )\r\nI have a book.\r\n")),
             qPrintable(ReadCp932(path("saved.ej"))));
    // Saving empties the scratch file.
    QCOMPARE(ReadBytes(path("kotobi_tmp.txt")), std::string());

    viewer->returnAction->trigger();
    // Lets the close run; after it the main window shows again and holds no viewer.
    QApplication::processEvents();
    QVERIFY(window->isVisible());
    QVERIFY(!window->Viewer());
    QCOMPARE(window->windowTitle(), QStringLiteral("「コトビ95」 (英日) (無題)"));
  }

  // 501 blocks are one more than a page shows: the first page holds 500 "Line " lines and
  // continuing shows block 501 alone.
  void viewerPagesAFileOf501Blocks() {
    std::string file = " FILE=MANY.ENG    2026/12/13   07:00:00\r\n";
    for (int i = 1; i <= 501; ++i) {
      file += "( " + std::to_string(i) + " )\r\nLine " + std::to_string(i) + ".\r\n文" + std::to_string(i) + "\r\n";
    }
    // Written in binary through the CP932 encoder, so the CRLF line ends stay as written and the
    // file is encoded as the program's own files are.
    std::ofstream(path("many.ej").toStdString(), std::ios::binary) << Cp932::Get().Encode(Utf8ToUtf16(file));
    window->dialogs.chooseOpenFile = [this](const OpenDialogRequest& request) {
      // Only the request for a parallel-text input file gets the path; a change in either the
      // title or the filter string gives an empty answer.
      const bool parallel = request.title == u"コトビ(入力対訳ファイル名)" && request.filter == u"対訳ファイル(*.ej)|*.ej|";
      return OpenDialogAnswer{parallel ? path("many.ej").toStdString() : std::string(), 1};
    };
    window->showParallelAction->trigger();
    ViewerWindow* viewer = window->Viewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->headerLabel->text(), QStringLiteral(" FILE=MANY.ENG    2026/12/13   07:00:00"));
    QCOMPARE(viewer->pageBox->toPlainText().count(QStringLiteral("Line ")), 500);
    QVERIFY(viewer->continueButton->isVisible() && viewer->continueButton->isEnabled());
    QVERIFY(!viewer->saveAction->isEnabled() && viewer->openAction->isEnabled());
    // The folder is remembered with its closing separator.
    QCOMPARE(Q(settings->Current().parallelFolder), dir->path() + QStringLiteral("/"));
    QTest::mouseClick(viewer->continueButton, Qt::LeftButton);
    // The last block alone, laid out as on the first page, with the blank line between sentence
    // and translation.
    QCOMPARE(viewer->pageBox->toPlainText(), QStringLiteral("( 501 )\nLine 501.\n \n文501\n\n"));
    QVERIFY(!viewer->continueButton->isEnabled());
    viewer->close();  // the close box returns as 戻る(&R) does
    QApplication::processEvents();
    QVERIFY(window->isVisible());
  }

  // The open and save dialogs every window shares, answered as they show.
  void sharedFileDialogsFollowTheRequest() {
    // What the file dialog showed at the moment it was answered.
    struct Seen {
      QString title, directory, filter, suffix, file;
      bool confirmsOverwrite = false;
    };
    // A zero timer fires once the dialog's modal loop runs, reads its settings from the active
    // modal widget and accepts or rejects it; seen is captured by reference, which holds because
    // the Choose call does not return before the dialog is answered.
    auto answer = [](Seen& seen, bool accept) {
      QTimer::singleShot(0, [&seen, accept] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        seen.title = dialog->windowTitle();
        seen.directory = dialog->directory().absolutePath();
        seen.filter = dialog->selectedNameFilter();
        seen.suffix = dialog->defaultSuffix();
        // True unless the dialog was given DontConfirmOverwrite.
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // value(0) gives an empty string when nothing is selected instead of failing.
        seen.file = dialog->selectedFiles().value(0);
        // QDialog::accept is public; the call still runs the file dialog's own.
        accept ? static_cast<QDialog*>(dialog)->accept() : dialog->reject();
      });
    };
    // Open: the filter of the request's index is chosen; a cancel gives no file.
    OpenDialogRequest open{u"コトビ(入力ファイル名)", U(dir->path()), u"", u"英文 (*.txt)|*.txt|対訳ファイル (*.ej)|*.ej|", 2};
    // Index 2 of "英文 (*.txt)|*.txt|対訳ファイル (*.ej)|*.ej|" picks the second label-and-pattern pair,
    // "対訳ファイル (*.ej)", so indexes count from 1.
    Seen opened;
    answer(opened, false);
    // Rejecting the dialog gives an empty path.
    QVERIFY(ChooseOpenFile(window.get(), open).path.empty());
    QCOMPARE(opened.title, QStringLiteral("コトビ(入力ファイル名)"));
    QCOMPARE(opened.directory, dir->path());
    QCOMPARE(opened.filter, QStringLiteral("対訳ファイル (*.ej)"));
    // Save: the proposed name in the folder, the filter's extension added to a
    // bare name, the overwrite question only when asked for.
    for (const bool confirm : {false, true}) {
      Seen saved;
      answer(saved, true);
      const std::string chosen =
          ChooseSaveFile(window.get(), SaveDialogRequest{u"KB.ej", U(dir->path()), u"対訳ファイル (*.ej)|*.ej|"}, confirm);
      QCOMPARE(QString::fromStdString(chosen), path("KB.ej"));
      QCOMPARE(saved.suffix, QStringLiteral("ej"));
      QCOMPARE(saved.confirmsOverwrite, confirm);
    }
  }

  // Without debug mode a translation leaves the trace empty; debug mode shows the dump button and
  // passBox, and the translation made after clicking passBox is the one dumped.
  void dumpWindowShowsTheTrace() {
    // Off: no debug controls, nothing traced.
    Translate(QStringLiteral("I have a book."));
    QVERIFY(window->Commands().translator.session.trace.text.empty());
    window->SetDebugMode(true);
    QVERIFY(window->dumpButton->isVisible() && window->passBox->isVisible());
    QTest::mouseClick(window->passBox, Qt::LeftButton);
    Translate(QStringLiteral("I have a book."));
    QString shown, title;
    window->runModal = [&](QDialog& dialog) {
      auto* dump = qobject_cast<DumpWindow*>(&dialog);
      QVERIFY(dump);
      title = dump->windowTitle();
      shown = dump->textBox->toPlainText();
    };
    // The dump window is shown through runModal; the lambda copies its title and text before it
    // returns.
    QTest::mouseClick(window->dumpButton, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("dump"));
    QVERIFY2(shown.startsWith(QStringLiteral("**translate")), qPrintable(shown.left(200)));
    // Then the sentence and its translation as the result box shows it.
    const QString ending = QStringLiteral("I have a book.\n") + window->resultBox->toPlainText();
    QVERIFY2(shown.endsWith(ending), qPrintable(shown.right(200) + QStringLiteral(" | expected: ") + ending));
  }
};

// Runs every private slot of the test object through qExec with the given arguments and returns
// its result, zero when every test passes.
int RunToolWindowsGuiTests(int argc, char** argv) {
  ToolWindowsGuiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tool_windows_gui_test.moc"
