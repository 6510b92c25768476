// The clause steps of the Esperanto transfer that settle single words before
// the sentence assembly: verb-related words at the clause start, the role
// of every noun from its case ending, and modifiers attached to their words.
#include "esperanto/esperanto_transfer.h"
#include "esperanto/transfer_rules.h"
#include "frame/editing.h"
#include "frame/output_codes.h"
#include "frame/particles.h"
#include "frame/range_queries.h"
#include "frame/text.h"
#include "frame/transfer_helpers.h"
#include "frame/word_classes.h"

namespace kotobi {

namespace {

namespace wc = word_class;

using eo_rules::I16;

}  // namespace

void PrepareClauseVerbs(EsperantoContext& e) {
  Session& s = e.s;
  s.Label(u"xlateini");
  if (e.SpecialisedOpen()) PreferSpecialised(s);
  for (int i = s.RangeEnd; i >= s.RangeStart; --i) {
    if (!InRange(s, i)) continue;
    Word& w = s.Words[i];
    const u16 text = WordText(s, I16(i));
    const u16 lower = ToLowerAscii(text);
    if (text == u"esti") {
      w.WordClass = wc::kInfinitive;
      if (InRange(s, i - 1) && WordText(s, I16(i - 1)) == u"devas") s.Words[i - 1].WordJapanese = u"に違いN%3";
    }
    if (lower == u"jen" && InRange(s, i + 1) && WordText(s, I16(i + 1)) == u"estas")
      s.Words[i + 1].WordJapanese = u"がある";
    if ((w.WordClass == wc::kPreposition || w.WordClass == wc::kSubordinator) && StartsWith(w.WordJapanese, u"～"))
      w.WordJapanese.erase(0, 1);
    if (w.WordClass == wc::kIAdjective && !EndsWith(w.WordJapanese, output_code::kAdjectiveTag))
      w.WordJapanese += output_code::kAdjectiveTag;
    if (w.WordClass == wc::kProperNoun && text == u",") w.WordClass = wc::kNone;
    // "<<...>>": a text kept as it stands, its blanks as TABs so that no
    // rule splits it.
    if (w.WordJapanese.size() >= 4 && StartsWith(w.WordJapanese, u"<<") && EndsWith(w.WordJapanese, u">>")) {
      u16 inner = w.WordJapanese.substr(2, w.WordJapanese.size() - 4);
      for (char16_t& c : inner)
        if (c == u' ') c = u'\t';
      w.WordJapanese = inner;
    }
    // «ĉu» makes the clause a question: its own Japanese goes, the first
    // "？" after it becomes "か？".
    if ((lower == u"c^u" || lower == u"cxu") && Contains(w.WordJapanese, u"疑問")) {
      for (int j = i; j <= s.RangeEnd; ++j) {
        if (s.Words[j].WordJapanese == u"？") {
          s.Words[j].WordJapanese = u"か？";
          break;
        }
      }
      w.WordJapanese.clear();
      w.WordClass = wc::kAdverb;
    }
  }
  s.Label(u"ESxlaoreini");
}

void AssignNounRoles(EsperantoContext& e) {
  Session& s = e.s;
  for (int i = s.RangeStart; i <= s.RangeEnd; ++i) {
    Word& w = s.Words[i];
    const u16 text = WordText(s, I16(i));
    const int16_t kind = EndingKindOf(s, I16(i));
    if (w.WordClass == wc::kPersonalPronoun || w.WordClass == wc::kClause ||
        (w.WordClass == wc::kPronoun && EndsWith(text, u"n"))) {
      w.WordClass = eo_role::kObject;
    } else if (w.WordClass == wc::kPronoun || (w.WordClass == wc::kProperNoun && EndsWith(text, u"o"))) {
      w.WordClass = eo_role::kSubject;
    } else if (MajorAt(s, i) == major_class::kNoun) {
      if (w.WordClass == wc::kProperNoun) {
        // A name with the accusative ending («Esperanton») is an object
        // wherever it stands.
        if ((kind == 2 || kind == 4) && text.size() > 4 && text.find(u' ') == u16::npos)
          w.WordClass = eo_role::kObject;
        else if (IsVerbClass(s, I16(i + 1)) || i == s.RangeStart)
          w.WordClass = eo_role::kSubject;
        else if (ClassAt(s, i - 1) == wc::kVerb)
          w.WordClass = eo_role::kObject;
      } else if (kind == 2 || kind == 4 || EndsWith(FirstTokenOf(s, I16(i)), u"n")) {
        w.WordClass = eo_role::kObject;
      } else if (kind == 1 || kind == 3) {
        w.WordClass = eo_role::kSubject;
      } else if (w.WordClass != wc::kNoun) {
        w.WordClass = eo_role::kNoCase;
      }
    }
  }
  for (int i = s.RangeEnd; i >= s.RangeStart; --i) eo_rules::CoordinatedNouns(s, i);
  s.Label(u"ESnown");
}

void AttachModifiers(EsperantoContext& e) {
  Session& s = e.s;
  const int end = s.RangeEnd;
  for (int i = s.RangeStart; i <= end && i <= s.RangeEnd; ++i) {
    Word& w = s.Words[i];
    if (w.WordJapanese == u"(関)" || w.WordJapanese == u"(接)") w.WordJapanese.clear();
    if (MajorAt(s, i) == major_class::kVerb) ApplyNegation(s, I16(i));
    // An adjective before the noun it agrees with comes before it in
    // Japanese too, in its attributive form.
    if (MajorAt(s, i) == major_class::kAdjective && MajorAt(s, i + 1) == major_class::kNoun &&
        EndingKindOf(s, I16(i)) == EndingKindOf(s, I16(i + 1)) + 4 && i + 1 < s.RangeEnd) {
      AttributiveParticle(s, I16(i));
      MergeWithNext(s, I16(i), false, true);
    } else if (MajorAt(s, i) == major_class::kAdjective && MajorAt(s, i + 1) == major_class::kNoun &&
               i + 1 < s.RangeEnd &&
               EndsWith(WordText(s, I16(i)), u"n") == (ClassAt(s, i + 1) == eo_role::kObject)) {
      // A determiner or adjective without a comparable ending («tiun»)
      // agrees in case alone.
      AttachAttribute(s, I16(i));
    }
    if (ClassAt(s, i) == wc::kVerb && ClassAt(s, i + 1) == eo_role::kObject && ClassAt(s, i + 2) == wc::kTerminal) {
      MergeWithNext(s, I16(i), true, false);
      s.Label(u"bun10-1");
    }
  }
  s.Label(u"XL02-2");
}

}  // namespace kotobi
