// English sentence patterns: the pattern rules that turn a clause range into
// one Japanese text in Japanese word order.
//
// Every rule looks at the word p it is called on and at its neighbours by
// slot index, appends particles, rewrites Japanese texts and merges slots.
// A rule that merges backwards moves p to the earlier slot; the schedule in
// in ApplySentencePatterns goes on from there. Neighbours outside RangeStart..RangeEnd read as
// absent (class -1) and are never merged.
#pragma once

#include "english/english_context.h"
#include "frame/range_queries.h"

namespace kotobi {

// The whole schedule: leaves the range as one word at RangeStart holding
// ClauseLeadText, the clause's Japanese and ClauseTrailText, class 17 (67
// for a clause in parentheses). Traced as "vvsub" by the driver and
// "*bunsho start" by itself.
void ApplySentencePatterns(EnglishContext& e);

// The pattern rules.
void NounPatterns(EnglishContext& e, int16_t& p);
void JoinSubjectAndVerb(EnglishContext& e, int16_t& p);
void RelativeHeadPatterns(EnglishContext& e, int16_t& p);
void QuestionWordPatterns(EnglishContext& e, int16_t& p);
void VerbPatterns(EnglishContext& e, int16_t& p);
void ParticiplePatterns(EnglishContext& e, int16_t& p);
void ToPhrasePatterns(EnglishContext& e, int16_t& p);
void ParticipialClausePatterns(EnglishContext& e, int16_t& p);
void AdjectivePatterns(EnglishContext& e, int16_t& p);
void AdverbPatterns(EnglishContext& e, int16_t& p);
void PrepositionPatterns(EnglishContext& e, int16_t& p);
void FromToPatterns(EnglishContext& e, int16_t& p);
void SubordinateClausePatterns(EnglishContext& e, int16_t& p);
void MainClauseAfterSubordinate(EnglishContext& e, int16_t& p);
void TheMoreTheMore(EnglishContext& e, int16_t& p);
void QuoteSaidRule(EnglishContext& e, int16_t& p);
// Objects and complements of the verb p; true when p ends a phrase.
bool AttachObjects(EnglishContext& e, int16_t& p);

namespace patterns {

// Neighbour queries of the rules beyond those of frame/range_queries.h,
// range-checked the same way.
bool Adjective(const Session& s, int p);
// A boundary after p: IsPhraseBoundary of slot p+1, or p+1 past the range.
bool BoundaryAfter(const Session& s, int p);
// Merges slot p+1 into p ("before" puts p+1's Japanese first); refused when
// either slot lies outside the range. Tells whether it merged.
bool Absorb(Session& s, int p, bool before, bool take = false);
// Merges slots p+1 and p+2 into p the same way.
bool AbsorbTwo(Session& s, int p, bool before, bool take = false);
// Inserts the Japanese of p+1 into p's at its particle point and absorbs
// the then empty slot.
bool InsertAndAbsorb(Session& s, int p);
void DropParticle(Session& s, int p);
u16& Jp(Session& s, int p);
bool HasTag(const Session& s, int p, u16view tag);
// The first non-blank token of p in lower case.
u16 LowerToken(const Session& s, int p);
// Turns a predicate ending in a plain tense code into the form that joins
// it to what follows, the tense left to the last predicate: `joining` is
// the te-form code (開けて) or the continuative (であり); a negative ending
// becomes なく. False, and the text unchanged, for any other ending.
bool MakeJoiningForm(u16& text, u16view joining);
// Whether a verb's reading holds its own subject: a noun of kanji and が
// before the stem, past any inserted adverb (雨が降る, !めったに!雪が降る).
bool ReadingHoldsItsSubject(u16view verb);
// Makes the Japanese of a phrase of in, at or on that opens the clause its
// topic: 東京で → 東京では; a time takes に (夏には). `preposition` is the
// English word. False, the text unchanged, for other phrases.
bool MakeFrontedTopic(u16& japanese, u16view preposition, bool time);

}  // namespace patterns

}  // namespace kotobi
