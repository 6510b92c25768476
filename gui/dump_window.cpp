/*
 * Shows the given text in one resizable dialog with a single unwrapped plain-text box. Carriage
 * returns are removed first, so CRLF line ends give single line breaks.
 */
#include "gui/dump_window.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "gui/qt_text.h"

namespace kotobi::gui {

DumpWindow::DumpWindow(u16view text, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("dump"));
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  textBox = new QPlainTextEdit;
  textBox->setFont(JapaneseFont(u"ＭＳ 明朝", 9.75));
  textBox->setLineWrapMode(QPlainTextEdit::NoWrap);
  textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textBox->setPlainText(Q(text).remove(QLatin1Char('\r')));
  layout->addWidget(textBox);
  // At least 3000 twips (200 pixels) wide, as the box needs.
  setMinimumSize(200, 120);
  // The dialog opens larger than its minimum size but can still be shrunk to it.
  resize(560, 440);
}

}  // namespace kotobi::gui
