// Dictionary entry text: the headword key and its encoded form, the
// alternatives that follow it, and the word class codes at their ends.
//
// An entry is  key TAB alternative [TAB alternative ...] CR.  Keys and texts
// compare by character code, never case-blind.
#pragma once

#include <array>
#include <vector>

#include "frame/text.h"

namespace kotobi {

// The encoded key form: capitals and the dots and hyphens before letters move
// into a digit code after the word (" #1001000"), so all spellings of one
// word sort together; "^", "~", blank, apostrophe and underscore after a
// letter become "ﾟ", "ﾟ", "<", ">", "ｱ". A TAB at the end is kept at the end.
u16 EncodeKey(u16view text);
// The inverse of EncodeKey for texts it produced ("ﾟ" reads back as "^"
// after c, g, h, j, s and as "~" otherwise).
u16 DecodeKey(u16view text);

// Splits an entry (without its CR) at the first TAB. False when there is no
// TAB or it stands first (a malformed entry); key and alternatives are then
// the whole text and empty.
bool SplitEntry(u16view entry, u16& key, u16& alternatives);
// The alternatives of an entry's alternative text, in order (split at TAB).
std::vector<u16> SplitAlternatives(u16view alternatives);

// The parts of one alternative.
struct AlternativeParts {
  u16 japanese;        // everything before the code (and row letter and form digit)
  u16 code;            // "10", "55", "930", "30"; empty when the text does not end in two digits
  int16_t wordClass = -1;  // the two-digit class (30 for verbs); -1 without a code
  char16_t rowLetter = 0;  // verbs: the conjugation row letter, 0 when none
  int16_t formDigit = -1;  // verbs: the form digit (1..9), -1 when absent
};
// Kept, like ClassCodeItems below, for the maintenance window (only the
// tests call it yet).
// Reads the class code at the end of an alternative: «りんご10» is Japanese
// «りんご» and class 10; «書k930» is «書», row "k", form 9, class 30, code
// "930"; «書k30» has no form digit and code "30".
AlternativeParts ParseAlternative(u16view alternative);

// The class codes offered by the maintenance window, in its order, each as
// "code label" ("10 名詞(一般)", "k930 動詞(か行５段)").
const std::array<u16view, 24>& ClassCodeItems();

}  // namespace kotobi
