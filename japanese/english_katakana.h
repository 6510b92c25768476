// Writing an English-spelled name (Smith, Keller, Harvard) in katakana the
// way Japanese usually renders it, for names the dictionaries do not hold.
#pragma once

#include <optional>

#include "frame/text.h"

namespace kotobi {

// The katakana for `word` read by the spelling patterns of English: the
// consonant digraphs (th sh ch ph ck tch wh qu), vowel teams (ee ea oo ou
// ay oi au ew), a vowel before r (ar er or → アー オー), a silent final e
// that lengthens the vowel before its consonant (Kate ケイト, Jones
// ジョーンズ), -tion, doubled consonants and a final stop after a short
// vowel (Matt マット, Eric エリック). The result is a plausible reading, not
// the established spelling of every name. Nothing for words shorter than two
// letters, words with a character other than an ASCII letter, words in
// capitals only (acronyms such as NASA), and words without a vowel letter.
std::optional<u16> EnglishToKatakana(u16view word);

// A name the dictionaries do not hold, in katakana: read as romanised
// Japanese where every letter belongs to a syllable of it (Toyota トヨタ),
// else by its English spelling (Keller ケラー); nothing where neither reads it.
std::optional<u16> NameToKatakana(u16view word);

}  // namespace kotobi
