// Conversions between engine text and Qt, and the Japanese fonts the
// windows use.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "frame/text.h"

namespace kotobi::gui {

inline QString Q(kotobi::u16view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
inline kotobi::u16 U(const QString& text) { return text.toStdU16String(); }

// A filter list "caption|patterns|..." as Qt name filters.
QStringList NameFilters(kotobi::u16view filter);

// The font a window asks for by name and size, as the closest installed
// Japanese face.
QFont JapaneseFont(kotobi::u16view requested, double points);

}  // namespace kotobi::gui
