// Conversions between engine text and Qt, and the Japanese fonts the
// windows use.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "app/main_window.h"
#include "frame/text.h"

class QWidget;

namespace kotobi::gui {

inline QString Q(kotobi::u16view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline kotobi::u16 U(const QString& text) { return text.toStdU16String(); }

// A filter list "caption|patterns|..." as Qt name filters.
QStringList NameFilters(kotobi::u16view filter);

// The standard open dialog of every window: title, folder, filter list
// with the filter of `request.filterIndex` chosen, proposed name. An empty
// path when the user cancels.
OpenDialogAnswer ChooseOpenFile(QWidget* parent, const OpenDialogRequest& request);
// The standard save dialog: folder, filter list, proposed name; the first
// pattern's extension ("*.ej") is added to a name typed without one. The
// dialog asks before it overwrites a file only with `confirmOverwrite`
// (off where the command asks the question itself). Empty when cancelled.
std::string ChooseSaveFile(QWidget* parent, const SaveDialogRequest& request, bool confirmOverwrite);

// The font a window asks for by name and size, as the closest installed
// Japanese face.
QFont JapaneseFont(kotobi::u16view requested, double points);

}  // namespace kotobi::gui
