/*
 * Opens and closes the two dictionary slots, 0 basic and 1 specialised, keeping open_ in step with
 * the files; a bad slot or a failed open is reported through sink_ and returns -1.
 */
#include "dictionary/dictionaries.h"

#include "frame/session.h"

namespace kotobi {

int Dictionaries::OpenDictionary(int d, int16_t currentLanguage) {
  if (d < 0 || d > 1) {
    sink_.Show(u16(), kBadSlotMessage + (d >= 0 ? u" " + ToU16(d) : ToU16(d)));
    return -1;
  }
  // A specialised slot that is not in use counts as success and stays closed.
  if (d == 1 && !SpecialisedInUse) {
    open_[1] = false;
    return 0;
  }
  if (open_[d] || Paths[d].empty()) return 0;
  if (files_.OpenDictionaryFile(d, Paths[d]) < 0) {
    // The message, then the reason.
    sink_.Show(Paths[d], u16(kCannotOpenMessage) + u" (" + Utf8ToUtf16(files_.OpenError()) + u")");
    return -1;
  }
  open_[d] = true;
  if (d == 0 && currentLanguage == kEsperanto && onBasicEsperantoOpened) onBasicEsperantoOpened(files_);
  return 0;
}

void Dictionaries::CloseDictionary(int d) {
  if (d < 0 || d > 1) return;
  if (open_[d]) files_.CloseDictionaryFile(d);
  open_[d] = false;
}

}  // namespace kotobi
