// Reading a word written in Japanese romanisation (Toyota, Akutagawa,
// Satoru) back into katakana, for names the dictionaries do not hold.
#pragma once

#include <optional>

#include "frame/text.h"

namespace kotobi {

// The katakana for `word` when every letter of it (case ignored) belongs to
// a syllable of the Hepburn romanisation: a vowel, consonant + vowel, the
// y-glides (kyo, sha, cho, ja), shi/chi/tsu/fu, a doubled consonant (ッ) and
// n before a consonant or at the end (ン). "l" is read as "r", so European
// names of the same shape come out as they are usually written (Helena →
// ヘレナ). Nothing for anything else: other letters, a final consonant other
// than n, words shorter than three letters, and a final silent e after a
// consonant (Kate, Rose), which marks an English spelling.
std::optional<u16> RomajiToKatakana(u16view word);

}  // namespace kotobi
