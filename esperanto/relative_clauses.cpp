// Relative clauses of the Esperanto transfer: the antecedent of a relative
// word («la libro, kiun li skribis») is marked before the sentence assembly,
// and the assembly puts the clause in front of it (彼が書いた本), as
// Japanese puts every modifier before its noun.
#include "esperanto/esperanto_transfer.h"
#include "esperanto/transfer_rules.h"
#include "frame/particles.h"
#include "frame/transfer_helpers.h"
#include "frame/word_classes.h"

namespace kotobi {

namespace {

namespace wc = word_class;
using namespace eo_rules;

bool IsRelativeWord(const Session& s, int j) {
  return ClassAt(s, j) == wc::kJoiningWord && !Contains(LowerText(s, j), u"ke");
}

// «multe da akvo»: a quantity, "da" and a noun become one noun phrase with
// "の" between them; an object when the phrase ends there or a verb stands
// before it.
void QuantityWithDa(Session& s, int i) {
  if (ClassAt(s, i) != wc::kAdverb || LowerText(s, i + 1) != u"da" || MajorAt(s, i + 2) != major_class::kNoun) return;
  Japanese(s, i + 1) = u"の";
  const bool afterVerb = ClassAt(s, i - 1) == wc::kVerb;
  if (!MergeTwoInRange(s, i, false, true)) return;
  if (afterVerb || ClosesPhrase(s, i + 1)) s.Words[i].WordClass = eo_role::kObject;
}

// The copula with an adverb that ends the phrase: «estas varme» reads as
// an adjective predicate (暖かい), «estas bone» as well.
void CopulaWithAdverb(Session& s, int i) {
  if (ClassAt(s, i) != wc::kBe || ClassAt(s, i + 1) != wc::kAdverb || !ClosesPhrase(s, i + 2)) return;
  u16& adverb = Japanese(s, i + 1);
  if (EndsWith(adverb, u"に")) {
    adverb.pop_back();
  } else if (EndsWith(adverb, u"く")) {
    adverb.back() = u'い';
    s.Words[i + 1].WordClass = wc::kIAdjective;
  }
}

// A noun followed by a relative word and its clause becomes the
// antecedent (class 25); the relative word's own Japanese goes.
void Antecedent(Session& s, int i) {
  const u16 lower = LowerText(s, i);
  if (MajorAt(s, i) != major_class::kNoun && lower != u"tio" && lower != u"tion") return;
  // «la libro, kiun ...»: the comma before the relative word goes.
  if (TextAt(s, i + 1) == u"," && ClassAt(s, i + 2) == wc::kJoiningWord) {
    Japanese(s, i + 1).clear();
    MergeInRange(s, i, false, false);
  }
  int head = i;
  if (IsRelativeWord(s, i + 1) && (VerbAt(s, i + 2) || MajorAt(s, i + 2) == major_class::kNoun)) {
    s.Words[head].WordClass = wc::kRelativeHead;
    if (MajorAt(s, i - 1) == major_class::kAdjective && MergeInRange(s, i - 1, false, true)) head = i - 1;
    Japanese(s, head + 1).clear();
  }
  if (ClassAt(s, head + 1) == wc::kJoiningWord) {
    if (VerbAt(s, head + 2) || (NominalAt(s, head + 2) && VerbAt(s, head + 3))) {
      Japanese(s, head + 1).clear();
      if (head > s.RangeStart + 2 && ClassAt(s, head - 1) == wc::kPersonNoun &&
          Contains(Japanese(s, head - 1), u"?T")) {
        AppendJapanese(s, I16(head - 1), u"に");
        s.Words[head - 1].WordClass = wc::kAdverb;
      } else if (!Contains(LowerText(s, head + 1), u"ke")) {
        s.Words[head].WordClass = wc::kRelativeHead;
      }
    }
    return;
  }
  if (ClassAt(s, head + 1) == wc::kParticiple) {
    s.Words[head].WordClass = wc::kRelativeHead;
  } else if (ClassAt(s, head + 1) == wc::kIngForm) {
    u16& form = Japanese(s, head + 1);
    if (!Contains(form, u"%") && EndsWith(form, u"て")) form += u"いる";
    s.Words[head].WordClass = wc::kRelativeHead;
  }
}

// «kiu» after a person, «kiam» after a time, «kie» after a place, with a
// verb after the clause's first word, make a relative clause too.
void RelativeByMeaning(Session& s, int i) {
  if (!NominalAt(s, i)) return;
  const int16_t major2 = MajorAt(s, i + 2);
  if (!VerbAt(s, i + 2) && !(VerbAt(s, i + 3) && major2 > 0 && major2 % 2 == 1)) return;
  const u16 next = LowerText(s, i + 1);
  const int16_t c = ClassAt(s, i);
  if ((next == u"kiu" && c == wc::kPersonNoun) || (next == u"kiam" && c == wc::kTimeNoun) ||
      (next == u"kie" && c == wc::kPlaceNoun))
    s.Words[i + 1].WordClass = wc::kJoiningWord;
  if (IsRelativeWord(s, i + 1)) {
    s.Words[i].WordClass = wc::kRelativeHead;
    Japanese(s, i + 1).clear();
  }
}

}  // namespace

void MarkAntecedents(Session& s) {
  for (int i = s.RangeStart + 2; i <= s.RangeEnd; ++i) {
    if (ClassAt(s, i) == wc::kJoiningWord && ClassAt(s, i + 1) == wc::kAdverb && ClassAt(s, i + 2) == wc::kVerb)
      s.Words[i + 1].WordClass = wc::kDegreeAdverb;
  }
  for (int i = s.RangeStart; i <= s.RangeEnd; ++i) {
    const u16 text = TextAt(s, i);
    if (ClassAt(s, i) == wc::kQuestionWord &&
        ((EndsWith(text, u"a") && ClassAt(s, i + 1) == eo_role::kSubject && ClassAt(s, i + 2) == eo_role::kSubject) ||
         (EndsWith(text, u"an") && ClassAt(s, i + 1) == eo_role::kObject)))
      MergeInRange(s, i, false, false);
    QuantityWithDa(s, i);
    CopulaWithAdverb(s, i);
    Antecedent(s, i);
    RelativeByMeaning(s, i);
    if (ClassAt(s, i) == wc::kJoiningWord && MajorAt(s, i + 1) == major_class::kAdjective &&
        MajorAt(s, i + 2) == major_class::kNoun)
      AttachAttribute(s, I16(i + 1));
    Word& w = s.Words[i];
    if (w.WordClass == wc::kVerb && !Contains(w.WordJapanese, u"%") && (w.WordFlags & 2) != 0)
      AppendJapanese(s, I16(i), u"%6");
  }
  s.Label(u"ESsenkoushi");
}

namespace eo_rules {

void ThatClauses(Session& s, bool lastRound) {
  for (int i = s.RangeStart; i <= s.RangeEnd; ++i) {
    if (ClassAt(s, i) == wc::kVerb && ClassAt(s, i + 1) == wc::kInfinitive && ClassAt(s, i + 2) == wc::kJoiningWord)
      MergeInRange(s, i, true, false);
    if (ClassAt(s, i) == wc::kVerb && ClassAt(s, i + 1) == wc::kNone && ClassAt(s, i + 2) == wc::kJoiningWord) {
      Japanese(s, i + 1).clear();
      MergeInRange(s, i + 1, false, true);
    }
    if (i <= s.RangeStart || ClassAt(s, i) != wc::kJoiningWord || !Contains(LowerText(s, i), u"ke")) continue;
    const int16_t before = ClassAt(s, i - 1);
    if (before == wc::kRelativeHead || before == wc::kPreposition) continue;
    const bool afterTiel =
        i > s.RangeStart + 3 && (Contains(LowerText(s, i - 2), u"tiel") || Contains(LowerText(s, i - 3), u"tiel"));
    // The clause as an object: 彼が来るという事; a comma before it goes.
    // A verb of saying or thinking that takes と takes the clause itself:
    // 彼が来ると思う.
    const auto asObject = [&s](int k) {
      const int verb = TextAt(s, k - 1) == u"," ? k - 2 : k - 1;
      const bool quoting = VerbAt(s, verb) && StartsWith(Japanese(s, verb), u"と");
      Japanese(s, k) = quoting ? u"" : u"という事";
      if (!MergeInRange(s, k, true, false)) return;
      s.Words[k].WordClass = eo_role::kObject;
      if (TextAt(s, k - 1) == u"," && k - 1 >= s.RangeStart) {
        Japanese(s, k - 1).clear();
        MergeInRange(s, k - 1, false, true);
      }
    };
    if (ClassAt(s, i + 1) == eo_role::kSubject && ClassAt(s, i + 2) == wc::kVerb &&
        ClassAt(s, i + 3) == wc::kTerminal) {
      AppendJapanese(s, I16(i + 1), u"が");
      DropLeadingParticle(Japanese(s, i + 2));
      MergeInRange(s, i + 1, false, false);
      if (MajorAt(s, i - 1) == major_class::kNoun) {
        // «la novaĵo, ke ...»: the clause tells what the noun is.
        Japanese(s, i) = u"という事を";
        MergeInRange(s, i, true, false);
        MergeInRange(s, i - 1, true, false);
      } else if (afterTiel) {
        Japanese(s, i) = u"それで";
        s.Words[i].WordClass = wc::kCommaCoordinator;
      } else {
        asObject(i);
      }
    } else if (ClassAt(s, i + 1) == eo_role::kFinishedClause && ClassAt(s, i + 2) == wc::kTerminal) {
      asObject(i);
    } else if (lastRound) {
      // A clause the rules could not build: it follows as it stands.
      for (int k = i - 1; k >= s.RangeStart; --k) {
        if (Contains(LowerText(s, k), u"tiel")) {
          s.Words[i].WordClass = wc::kCommaCoordinator;
          Japanese(s, i) = u"それで";
          break;
        }
        if (MajorAt(s, k) == major_class::kVerb) {
          Japanese(s, k).insert(0, u"以下の事");
          Japanese(s, i) = u",";
          s.Words[i].WordClass = wc::kCommaCoordinator;
          if (i == s.RangeStart + 2 && ClassAt(s, k - 1) == eo_role::kSubject && k - 1 == s.RangeStart) {
            AppendJapanese(s, I16(k - 1), u"は");
            if (MergeTwoInRange(s, k - 1, false, false)) {
              s.Words[k - 1].WordClass = wc::kAdverb;
              MoveToLeadText(s, I16(k - 1));
            }
          }
          break;
        }
      }
    }
  }
  s.Label(u"ESpatern");
}

void RelativeClause(Session& s, int i) {
  if (ClassAt(s, i) != wc::kRelativeHead) return;
  // The comma the antecedent took in does not hide its case ending.
  u16 text = WordText(s, I16(i));
  if (EndsWith(text, u" ,")) text.resize(text.size() - 2);
  const int16_t kind = EndingKindOfText(text);
  const int16_t role = kind == 2 || kind == 4 ? eo_role::kObject : eo_role::kSubject;
  if (ClassAt(s, i - 1) == wc::kNone && MergeInRange(s, i - 1, false, true)) --i;
  // A comma that closed the clause goes with it.
  const auto absorbComma = [&s](int at) {
    if (InRange(s, at + 1) && (TextAt(s, at + 1) == u"," || Japanese(s, at + 1) == u",")) {
      Japanese(s, at + 1).clear();
      MergeInRange(s, at, false, false);
    }
  };
  if (VerbAt(s, i + 1) && ClosesPhrase(s, i + 2)) {
    // «viro venanta»-like: the verb right after the noun modifies it.
    DropLeadingParticle(Japanese(s, i + 1));
    if (MergeInRange(s, i, true, false)) s.Words[i].WordClass = role;
  } else if (ClassAt(s, i + 1) == wc::kJoiningWord) {
    bool joined = false;
    if (ClassAt(s, i + 2) == wc::kClauseJoint) {
      Japanese(s, i + 1).clear();
      joined = true;
    } else if (VerbAt(s, i + 2) && ClosesPhrase(s, i + 3)) {
      // «la viro, kiu venis»: 来た男.
      Japanese(s, i + 1).clear();
      DropLeadingParticle(Japanese(s, i + 2));
      joined = true;
    } else if (VerbAt(s, i + 2) &&
               ((ClassAt(s, i + 3) == eo_role::kObject && ClosesPhrase(s, i + 4)) ||
                (MajorAt(s, i + 3) == major_class::kAdjective && ClassAt(s, i + 4) == wc::kTerminal))) {
      // «la viro, kiu legas libron»: 本を読む男.
      MergeInRange(s, i + 2, true, false);
      Japanese(s, i + 1).clear();
      joined = true;
    } else if (ClassAt(s, i + 2) == eo_role::kSubject && VerbAt(s, i + 3) && ClosesPhrase(s, i + 4)) {
      // «la libro, kiun li skribis»: 彼が書いた本.
      Japanese(s, i + 1).clear();
      AppendJapanese(s, I16(i + 2), u"が");
      DropLeadingParticle(Japanese(s, i + 3));
      MergeInRange(s, i + 2, false, false);
      joined = true;
    }
    if (joined && MergeTwoInRange(s, i, true, false)) {
      s.Words[i].WordClass = role;
      absorbComma(i);
    }
  } else if ((ClassAt(s, i + 1) == wc::kParticiple || ClassAt(s, i + 1) == wc::kIngForm) && NominalAt(s, i + 2) &&
             ClosesPhrase(s, i + 3)) {
    // A participle with its object after the noun: 本を読んでいる男.
    MergeInRange(s, i + 1, true, false);
    if (ClosesPhrase(s, i + 2)) {
      DropLeadingParticle(Japanese(s, i + 1));
      if (MergeInRange(s, i, true, false)) s.Words[i].WordClass = role;
    }
  } else if (NominalAt(s, i + 1) && VerbAt(s, i + 2) && ClosesPhrase(s, i + 3)) {
    AppendJapanese(s, I16(i + 1), u"が");
    DropLeadingParticle(Japanese(s, i + 2));
    MergeInRange(s, i + 1, false, false);
    if (MergeInRange(s, i, true, false)) s.Words[i].WordClass = role;
  }
  if (ClassAt(s, i) == eo_role::kSubject && i > 1 && ClassAt(s, i - 1) == eo_role::kSubject &&
      ClassAt(s, i - 2) == wc::kPreposition)
    MergeTwoInRange(s, i - 2, true, false);
  s.Label(u"ESbun25 ");
}

}  // namespace eo_rules

}  // namespace kotobi
