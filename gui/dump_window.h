// The debug window "dump": the trace of the last sentence, pass by pass,
// then the sentence and its translation, in one resizable text box.
#pragma once

#include <QDialog>

#include "frame/text.h"

class QPlainTextEdit;

namespace kotobi::gui {

class DumpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DumpWindow(u16view text, QWidget* parent = nullptr);

  QPlainTextEdit* textBox = nullptr;
};

}  // namespace kotobi::gui
