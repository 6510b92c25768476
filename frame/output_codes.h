// The marks the rules write into a word's Japanese text while they work on
// it: verb form codes, tags, whole-text marker words and the tense endings
// the rules append. The realization turns the codes into kana and the final
// cleanup removes the tags; until then these texts are how one rule tells
// another what a word is.
#pragma once

#include "frame/text.h"

namespace kotobi::output_code {

// "%" and a digit after a verb's row letter choose a conjugation cell.
inline constexpr char16_t kCodeMark = u'%';
inline constexpr u16view kNegativeStem = u"%1";    // before ず
inline constexpr u16view kContinuative = u"%2";    // before ます
inline constexpr u16view kPlainPresent = u"%3";
inline constexpr u16view kEStem = u"%4";
inline constexpr u16view kTeForm = u"%5";
inline constexpr u16view kPlainPast = u"%6";
inline constexpr u16view kNaiStem = u"%7";         // before ない
inline constexpr u16view kPassiveStem = u"%8";     // before れる
inline constexpr u16view kCausativeStem = u"%9";   // before せる
inline constexpr u16view kVolitionalStem = u"%0";  // before う

// Codes with their endings, as the rules append them.
inline constexpr u16view kPassivePast = u"%8れた";
inline constexpr u16view kProgressive = u"%5いる";
inline constexpr u16view kNegativePresent = u"%7ない";
inline constexpr u16view kRequest = u"%5ください";

// "?" and one character: a tag the rules set and test; the cleanup
// removes it from the output.
inline constexpr char16_t kTagMark = u'?';
// A verb that takes a "that" clause or a person and a clause.
inline constexpr u16view kThatClauseTag = u"?T";
// A noun that brings its own counter.
inline constexpr u16view kOwnCounterTag = u"?u";
// The adjective-predicate mark (and "も??" before a particle も replaces).
inline constexpr u16view kAdjectiveTag = u"??";
// An adjective or adverb that takes the comparative and superlative.
inline constexpr u16view kComparableTag = u"?e";

// Insertion point and bracket of the particle insertion.
inline constexpr char16_t kInsertionMark = u'!';
// Plural mark on an English noun.
inline constexpr char16_t kPluralMark = u'&';

// Whole-text marker words.
inline constexpr u16view kDelete = u"(DEL)";
inline constexpr u16view kQuestion = u"(疑問)";
inline constexpr u16view kNegation = u"(否定)";
inline constexpr u16view kConjunction = u"(接)";
inline constexpr u16view kRelative = u"(関)";
inline constexpr u16view kEmptied = u"＊";
// The formal subject "it" waiting for the "to" phrase that replaces it.
inline constexpr u16view kFormalSubject = u"ITIT";

}  // namespace kotobi::output_code
