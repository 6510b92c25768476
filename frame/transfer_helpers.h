// Operations on the word table shared by the English and Esperanto rules,
// one level above the editing operations: the clause frame texts, choosing
// among alternative readings, neighbour conditions of entries, negation.
#pragma once

#include "frame/session.h"

namespace kotobi {

// --- Clause helpers --------------------------------------------------------
void MoveToLeadText(Session& s, int16_t w);
void MoveToTrailText(Session& s, int16_t w);
void AttachAttribute(Session& s, int16_t w);
void AttributiveParticle(Session& s, int16_t w);
// Drops leftover readings inside the span of the slot before, counts the
// comma tokens of the range into CommaCount.
void ChainRange(Session& s);
// Lets readings of the specialised dictionary replace the basic dictionary's
// readings of the same span.
void PreferSpecialised(Session& s);

// --- Word queries ----------------------------------------------------------
// The English rules use VerbHasFlag and the neighbour queries; the rest of
// these queries, and EmbedIntoNext and CheckNeighbourConditions below, serve
// the Esperanto transfer, which shares them (only the tests call them yet).
bool VerbHasFlag(const Session& s, int16_t w, int16_t bits);
bool SameSpanTagged(const Session& s, int16_t w, int16_t v);
int16_t WordTextInRange(const Session& s, u16view text, int16_t from, int16_t to);
int16_t PreviousWordWithText(const Session& s, int16_t w, u16view text);
int16_t PreviousWordWithClass(const Session& s, int16_t w, int16_t cls);
int16_t AlternativeWithClass(const Session& s, int16_t w, int16_t cls);
int16_t LinkedAlternative(const Session& s, int16_t w, char16_t digit);
// 0 same span, 1 w contains v, 2 otherwise or when an index is negative.
int16_t SpanRelation(const Session& s, int16_t w, int16_t v);
// Position (from 1) of the last "%" in the Japanese of w; 0 when none.
int16_t LastPercentPosition(const Session& s, int16_t w);
bool JapaneseNotEndingWith(const Session& s, int16_t w, u16view text);
u16 JapaneseWithoutLast(const Session& s, int16_t w, int n);

// --- Word edits ------------------------------------------------------------
void ChooseSlashAlternative(Session& s, int16_t w, bool second);
void ChooseBarReading(Session& s, int16_t w, bool second);
void AbsorbNextByInsertion(Session& s, int16_t w);
void EmbedIntoNext(Session& s, int16_t w);
void DeleteAlternatives(Session& s, int16_t w);
// 1 when w was deleted because a neighbour condition of its entry failed.
int16_t CheckNeighbourConditions(Session& s, int16_t w);
void ApplyNegation(Session& s, int16_t w);

}  // namespace kotobi
