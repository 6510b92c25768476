// The fonts the windows ask for by their Japanese names ("ＭＳ Ｐゴシック",
// "ＭＳ 明朝", "System") mapped to the closest Japanese face installed.
#pragma once

#include <vector>

#include "frame/text.h"

namespace kotobi {

// The installed family (from `installed`) closest to `requested`: a Mincho
// request prefers Mincho (serif) faces, every other request Gothic (sans)
// faces, proportional before fixed-width when the request is proportional
// ("Ｐ" in the name). A family installed under the requested name itself is
// taken as it is. Empty when no Japanese face is installed.
u16 ClosestInstalledFace(u16view requested, const std::vector<u16>& installed);

}  // namespace kotobi
