#include "gui/qt_text.h"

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
    if (const size_t open = caption.find(u'('); open != u16::npos) caption.erase(open);
    out << Q(caption) + QStringLiteral("(") + Q(f.patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) +
               QStringLiteral(")");
  }
  return out;
}

QFont JapaneseFont(kotobi::u16view requested, double points) {
  std::vector<u16> installed;
  for (const QString& family : QFontDatabase::families()) installed.push_back(U(family));
  const u16 face = ClosestInstalledFace(requested, installed);
  QFont font;
  if (!face.empty()) font.setFamilies({Q(face)});
  font.setPointSizeF(points);
  return font;
}

}  // namespace kotobi::gui
