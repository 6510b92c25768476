/*
 * Maps a requested font family to an installed one. An exact match wins. Otherwise marks in the
 * request's name pick one of four orders of built-in Japanese family lists, and the first
 * installed family in that order is returned.
 */
#include "app/font_faces.h"

#include <algorithm>
#include <initializer_list>

namespace kotobi {

namespace {

bool IsInstalled(const std::vector<u16>& installed, u16view family) {
  return std::find(installed.begin(), installed.end(), family) != installed.end();
}

}  // namespace

u16 ClosestInstalledFace(u16view requested, const std::vector<u16>& installed) {
  // An empty request skips the exact match and, carrying no marks, gets the fixed Gothic order.
  if (!requested.empty() && IsInstalled(installed, requested)) return u16(requested);
  // Mincho is detected from "明朝" or, case-blind, "mincho". Proportional is detected from a
  // full-width or ASCII "P" anywhere in the name, or the exact name "System". Example: "ＭＳ Ｐゴシック"
  // is proportional Gothic, so proportional Gothic faces come first, then fixed Gothic, then the
  // two Mincho lists.
  const bool mincho = Contains(requested, u"明朝") || Contains(ToLowerAscii(requested), u"mincho");
  const bool proportional = Contains(requested, u"Ｐ") || Contains(requested, u"P") ||
                            requested == u"System";
  // Gothic and Mincho faces of the Debian font packages, most alike first.
  const std::initializer_list<u16view> gothicProportional = {
      u"IPAPGothic", u"IPAexGothic", u"Noto Sans CJK JP", u"VL PGothic", u"TakaoPGothic"};
  const std::initializer_list<u16view> gothicFixed = {u"IPAGothic", u"Noto Sans Mono CJK JP",
                                                      u"VL Gothic", u"TakaoGothic"};
  const std::initializer_list<u16view> minchoProportional = {
      u"IPAPMincho", u"IPAexMincho", u"Noto Serif CJK JP", u"TakaoPMincho"};
  const std::initializer_list<u16view> minchoFixed = {u"IPAMincho", u"TakaoMincho"};
  std::vector<std::initializer_list<u16view>> order;
  if (mincho) {
    order = proportional ? std::vector{minchoProportional, minchoFixed, gothicProportional, gothicFixed}
                         : std::vector{minchoFixed, minchoProportional, gothicFixed, gothicProportional};
  } else {
    order = proportional ? std::vector{gothicProportional, gothicFixed, minchoProportional, minchoFixed}
                         : std::vector{gothicFixed, gothicProportional, minchoFixed, minchoProportional};
  }
  for (const auto& group : order) {
    for (u16view family : group) {
      if (IsInstalled(installed, family)) return u16(family);
    }
  }
  return u16();
}

}  // namespace kotobi
