/*
 * Turns engine filter lists and font requests into Qt objects. NameFilters rebuilds the parsed
 * "caption|patterns" list as Qt name filter strings. Both file dialogs install those strings. The
 * open dialog converts its 1-based filter index to and from a position in that list. JapaneseFont
 * maps a requested face onto the installed family list.
 */
#include "gui/qt_text.h"

#include <QFileDialog>
#include <QFontDatabase>

#include "app/font_faces.h"
#include "app/main_window.h"

namespace kotobi::gui {

QStringList NameFilters(kotobi::u16view filter) {
  QStringList out;
  for (const FileFilter& f : ParseFilterList(filter)) {
    // Qt reads the patterns from the last parenthesis of an entry: the
    // caption's own parenthesis (which may use a full-width separator) is
    // replaced by the entry's real patterns.
    u16 caption = f.caption;
    // Example: caption "Text (*.txt)" with patterns "*.txt;*.log" gives "Text (*.txt *.log)",
    // because Qt separates patterns with spaces rather than semicolons.
    if (const size_t open = caption.find(u'('); open != u16::npos) caption.erase(open);
    out << Q(caption) + QStringLiteral("(") + Q(f.patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) +
               QStringLiteral(")");
  }
  return out;
}

OpenDialogAnswer ChooseOpenFile(QWidget* parent, const OpenDialogRequest& request) {
  QFileDialog dialog(parent, Q(request.title), Q(request.folder));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setOption(QFileDialog::ReadOnly, false);
  const QStringList filters = NameFilters(request.filter);
  dialog.setNameFilters(filters);
  // filterIndex counts from 1, and 0 or less picks the first filter. An index past the end of the
  // list leaves Qt's own default filter selected.
  const int index = request.filterIndex > 0 ? request.filterIndex - 1 : 0;
  if (index < filters.size()) dialog.selectNameFilter(filters[index]);
  if (!request.proposedName.empty()) dialog.selectFile(Q(request.proposedName));
  OpenDialogAnswer answer;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    answer.path = dialog.selectedFiles().first().toStdString();
    // indexOf gives -1 when the chosen filter is not in the list, so the answer becomes 0.
    // Otherwise it is the 1-based position, for example 2 for the second filter.
    answer.filterIndex = static_cast<int16_t>(filters.indexOf(dialog.selectedNameFilter()) + 1);
  }
  return answer;
}

std::string ChooseSaveFile(QWidget* parent, const SaveDialogRequest& request, bool confirmOverwrite) {
  QFileDialog dialog(parent, QString(), Q(request.folder));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(NameFilters(request.filter));
  dialog.selectFile(Q(request.proposedName));
  const std::vector<FileFilter> filters = ParseFilterList(request.filter);
  if (!filters.empty()) {
    const u16& patterns = filters.front().patterns;
    // Only the first pattern of the first filter counts: "*.ej;*.txt" gives "*.ej". With no
    // semicolon, npos makes substr keep the whole text.
    const u16 first = patterns.substr(0, patterns.find(u';'));
    // "*.*" starts with "*." but has a wildcard at position 2, so neither it nor "*" sets a
    // default suffix.
    if (StartsWith(first, u"*.") && first.find_first_of(u"*?", 2) == u16::npos)
      dialog.setDefaultSuffix(Q(u16view(first).substr(2)));
  }
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
  return dialog.selectedFiles().first().toStdString();
}

QFont JapaneseFont(kotobi::u16view requested, double points) {
  std::vector<u16> installed;
  for (const QString& family : QFontDatabase::families()) installed.push_back(U(family));
  // An empty match leaves QFont's default family, so only the point size is applied.
  const u16 face = ClosestInstalledFace(requested, installed);
  QFont font;
  if (!face.empty()) font.setFamilies({Q(face)});
  font.setPointSizeF(points);
  return font;
}

}  // namespace kotobi::gui
