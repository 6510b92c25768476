// Word class codes, major classes, form flags and the condition groups of
// dictionary entries: the numbers the dictionaries write as digits and every
// rule compares, given names here so that code reads as what it means.
//
// A class code is two decimal digits; the tens digit is its major class.
// The dictionary text keeps writing the digits ("書k930", "りんご10"); only
// code uses these names. The transfer rules reuse class codes as role marks
// of words they have built (a relative-clause head, a translated clause), so
// some names below describe such a role rather than a dictionary class.
#pragma once

#include <cstdint>

namespace kotobi {

namespace word_class {

// Punctuation, brackets and the comma; also a proper-noun reading whose
// Japanese begins with "====".
inline constexpr int16_t kNone = 0;
// The terminal slot of a sentence or clause (its closing mark).
inline constexpr int16_t kTerminal = 1;
// A sentence-ending period that may close a sentence inside a quotation.
inline constexpr int16_t kPeriod = 2;
// A clause joint: a finished clause the clause driver or a rule set apart.
inline constexpr int16_t kClauseJoint = 9;

// Nouns (major class 1).
inline constexpr int16_t kNoun = 10;
inline constexpr int16_t kPersonNoun = 11;
inline constexpr int16_t kAnimalNoun = 12;
// A verb used as a noun (an Esperanto infinitive read as a noun).
inline constexpr int16_t kVerbalNoun = 13;
inline constexpr int16_t kTimeNoun = 14;
inline constexpr int16_t kPlaceNoun = 15;
// A month or clock time: a noun the date and time rules build on.
inline constexpr int16_t kDateNoun = 16;
// A translated clause collapsed into one word.
inline constexpr int16_t kClause = 17;
// A proper noun, and every token no dictionary knows (its own text).
inline constexpr int16_t kProperNoun = 19;

// Pronouns (major class 2); 20 and 21 count as nominal.
inline constexpr int16_t kPronoun = 20;
inline constexpr int16_t kPersonalPronoun = 21;
// A noun that a relative clause or an attached participle modifies.
inline constexpr int16_t kRelativeHead = 25;
// A question word ("where", "what") that opens a question clause.
inline constexpr int16_t kQuestionWord = 28;
// A joining word: a conjunction "(接)" or relative "(関)" mark.
inline constexpr int16_t kJoiningWord = 29;

// Verbs (major class 3).
inline constexpr int16_t kVerb = 30;
// A form of "be" and the copula "であr".
inline constexpr int16_t kBe = 31;
// The existence verb "があr".
inline constexpr int16_t kExistence = 32;
// A past participle read as passive or attributive.
inline constexpr int16_t kParticiple = 33;
// The "-ing" form of a verb.
inline constexpr int16_t kIngForm = 35;
// A "to" infinitive phrase.
inline constexpr int16_t kInfinitive = 36;
// A participial clause, or an adverbial participle (te-form).
inline constexpr int16_t kParticipialClause = 37;

// A reading refused after an article or possessive (English).
inline constexpr int16_t kNotAfterArticle = 40;
// Auxiliaries the verb-group pass turns into "be" (41) and a verb (43).
inline constexpr int16_t kBeAuxiliary = 41;
inline constexpr int16_t kVerbAuxiliary = 43;
// An auxiliary ("have") that takes a past participle.
inline constexpr int16_t kPerfectAuxiliary = 47;

// Adjectives and determiners (major class 5).
inline constexpr int16_t kIAdjective = 50;     // ending in い
inline constexpr int16_t kNoAdjective = 52;    // taking の; also ordinals
inline constexpr int16_t kNaAdjective = 53;    // taking な
inline constexpr int16_t kOtherAdjective = 55; // other adjective or determiner
inline constexpr int16_t kNumber = 56;         // a number or an amount made by the lookup
inline constexpr int16_t kNumberWord = 57;     // a number word ("hundred", "dozen")

// Adverbs (major class 6); also the class a rule gives a word it empties.
inline constexpr int16_t kAdverb = 60;
// An adverb that takes the following word's class when it joins it.
inline constexpr int16_t kDegreeAdverb = 61;
// An adverb placed behind the word it modifies ("ago").
inline constexpr int16_t kPostAdverb = 63;
// A word absorbed by the word before it.
inline constexpr int16_t kTrailingWord = 65;
// An adverb that becomes a plain adverb when nothing claims it.
inline constexpr int16_t kLooseAdverb = 66;
// A translated parenthesis collapsed into one word.
inline constexpr int16_t kParenthesis = 67;

// Prepositions (major class 7).
inline constexpr int16_t kPreposition = 70;
// "from" of "from X to Y", and its "to" (72).
inline constexpr int16_t kRangeStartWord = 71;
inline constexpr int16_t kRangeEndWord = 72;
// The infinitive marker "to".
inline constexpr int16_t kInfinitiveMarker = 73;
// A word that governs the verb after it.
inline constexpr int16_t kVerbGoverning = 74;

// The special entry text "8080": a blank Japanese.
inline constexpr int16_t kBlank = 80;
// A title ("Mr."): the word after it is a name.
inline constexpr int16_t kTitle = 89;

// Conjunctions and clause marks (major class 9).
inline constexpr int16_t kCoordinator = 90;  // "and", "or"
inline constexpr int16_t kCorrelativeSecond = 91;
inline constexpr int16_t kCommaCoordinator = 92;  // ", and"
// A word that can introduce a subordinate clause ("because", "when").
inline constexpr int16_t kSubordinator = 93;
// The first word of a paired construction ("both ... and").
inline constexpr int16_t kCorrelativeFirst = 94;
inline constexpr int16_t kCorrelativePaired = 95;
// No class given in the entry.
inline constexpr int16_t kUnspecified = 99;

}  // namespace word_class

// The tens digit of a class code.
namespace major_class {
inline constexpr int16_t kNoun = 1;
inline constexpr int16_t kPronoun = 2;
inline constexpr int16_t kVerb = 3;
inline constexpr int16_t kAdjective = 5;
inline constexpr int16_t kAdverb = 6;
inline constexpr int16_t kPreposition = 7;
inline constexpr int16_t kConjunction = 9;
}  // namespace major_class

// The major class of a class code.
inline constexpr int16_t MajorOfClass(int16_t cls) { return static_cast<int16_t>(cls / 10); }

// WordFlags of an English verb: the forms its entry's form digit sums up,
// with the word analysis's own values.
namespace verb_form {
inline constexpr int16_t kBase = 1;
inline constexpr int16_t kPast = 2;
inline constexpr int16_t kPastParticiple = 4;
inline constexpr int16_t kRegularEd = 6;      // past or past participle
inline constexpr int16_t kThirdPerson = 8;    // "-s" form
inline constexpr int16_t kRegularDigit = 9;   // form digit of a regular verb
}  // namespace verb_form

// WordFlags of an English adjective or adverb.
namespace adjective_form {
inline constexpr int16_t kComparative = 2;
inline constexpr int16_t kSuperlative = 3;
}  // namespace adjective_form

// WordSource: where a reading came from.
namespace word_source {
inline constexpr int16_t kBasic = 0;
inline constexpr int16_t kSpecialised = 1;
inline constexpr int16_t kMadeByProgram = 2;
}  // namespace word_source

// Condition groups at the end of an entry's alternative: two digits (or a
// digit and "x" for any class of that major class) and a mark. "NN-" is a
// condition on the word before the reading, "NN+" a tag on the word after.
namespace condition_group {
inline constexpr int kLength = 3;
inline constexpr char16_t kBefore = u'-';
inline constexpr char16_t kAfter = u'+';
inline constexpr char16_t kAnyOfMajor = u'x';
}  // namespace condition_group

}  // namespace kotobi
