// Pattern rules of the Esperanto sentence assembly that each work at one
// word: subordinate clauses, questions with an interrogative word, «de X
// ĝis Y», and coordinated nouns.
#include "esperanto/esperanto_transfer.h"
#include "esperanto/transfer_rules.h"
#include "frame/particles.h"
#include "frame/transfer_helpers.h"
#include "frame/word_classes.h"

namespace kotobi::eo_rules {

namespace {

namespace wc = word_class;

// "？" at the end of the range becomes "か？".
void QuestionMark(Session& s) {
  u16& last = Japanese(s, s.RangeEnd);
  if (ClassAt(s, s.RangeEnd) == wc::kTerminal && last == u"？") last = u"か？";
}

}  // namespace

void SubordinateClause(Session& s, int i) {
  if (ClassAt(s, i) != wc::kSubordinator) return;
  s.Label(u" bun93 ");
  if (ClassAt(s, i + 1) == eo_role::kFinishedClause && ClosesPhrase(s, i + 2)) {
    MergeInRange(s, i, true, true);
  } else if (VerbAt(s, i + 1) && NominalAt(s, i + 2) && ClosesPhrase(s, i + 3)) {
    if (ClassAt(s, i + 2) != eo_role::kObject) AppendJapanese(s, I16(i + 2), u"が");
    MergeInRange(s, i + 1, true, false);
    if (MergeInRange(s, i, true, false)) s.Words[i].WordClass = eo_role::kFinishedClause;
  } else if (ClassAt(s, i + 1) == eo_role::kSubject && ClassAt(s, i + 2) == eo_role::kSubject) {
    if (MergeTwoInRange(s, i, true, false)) s.Words[i].WordClass = wc::kAdverb;
  } else {
    // «kiam li venis, ...»: 彼が来た時, before the main clause.
    int verb = -1;
    if (ClassAt(s, i + 1) == eo_role::kSubject && VerbAt(s, i + 2)) {
      verb = i + 2;
    } else if (VerbAt(s, i + 1)) {
      verb = i + 1;
    }
    if (verb < 0) return;
    const int16_t complement = ClassAt(s, verb + 1);
    if ((complement == eo_role::kObject || complement == eo_role::kSubject ||
         MajorAt(s, verb + 1) == major_class::kAdjective || complement == wc::kAdverb) &&
        ClosesPhrase(s, verb + 2)) {
      MergeInRange(s, verb, true, false);
    } else if (!ClosesPhrase(s, verb + 1)) {
      return;
    } else {
      DropLeadingParticle(Japanese(s, verb));
    }
    if (verb == i + 2) {
      AppendJapanese(s, I16(i + 1), u"が");
      MergeInRange(s, i + 1, false, false);
    }
    // The clause ends with its conjunction; a comma after it goes along.
    if (!MergeInRange(s, i, true, false)) return;
    // Nothing left after it: the clause is the whole range.
    if (i == s.RangeStart && i + 1 >= s.RangeEnd) return;
    // A clause at the end of the sentence goes before the main clause
    // all the same: 私が入った時,彼は読んでいた.
    if (i + 1 >= s.RangeEnd && TextAt(s, i - 1) == u",") {
      Japanese(s, i - 1).clear();
      Japanese(s, i) += u",";
    }
    if (ClassAt(s, i + 1) == wc::kNone && i + 2 <= s.RangeEnd) MergeInRange(s, i, false, false);
    MoveToLeadText(s, I16(i));
  }
  s.Label(u"ESbun93");
}

void ConjunctionBeforeClause(Session& s, int i) {
  const int16_t c = ClassAt(s, i);
  if ((c != wc::kPreposition && c != wc::kAdverb) || ClassAt(s, i + 1) != eo_role::kSubject || !VerbAt(s, i + 2))
    return;
  struct Conjunction {
    u16view text;
    u16view japanese;
  };
  static constexpr Conjunction kConjunctions[] = {
      {u"g^is", u"まで"},      {u"dum", u"間"},          {u"kiel", u"ように"},    {u"apenau~", u"とすぐに"},
      {u"kvazau~", u"ように"}, {u"antau~ ol", u"前に"}, {u"post kiam", u"後"}, {u"de kiam", u"時から"}};
  const u16 t = LowerText(s, i);
  for (const Conjunction& k : kConjunctions) {
    if (t == k.text) {
      Japanese(s, i) = u16(k.japanese);
      s.Words[i].WordClass = wc::kSubordinator;
      return;
    }
  }
}

void InterrogativeClause(Session& s, int i) {
  if (FirstTokenAt(s, i) == u"kiun" && EndingKindOf(s, I16(i + 1)) == 5) {
    Japanese(s, i) = u"何の";
    MergeInRange(s, i, false, true);
  }
  if (Contains(TextAt(s, i), u"kies")) s.Words[i].WordClass = wc::kQuestionWord;
  if (ClassAt(s, i) != wc::kQuestionWord) return;
  if (ClassAt(s, i - 1) == wc::kPreposition && MergeInRange(s, i - 1, true, true)) --i;
  const int16_t next = ClassAt(s, i + 1);
  if ((next == wc::kPronoun || next == eo_role::kSubject) && VerbAt(s, i + 2) && ClassAt(s, i + 3) == wc::kTerminal) {
    // «Kion vi faras?»: あなたは何をするか？
    QuestionMark(s);
    AppendJapanese(s, I16(i + 1), u"は");
    // «Kie ŝi loĝas?»: どこに and the verb's own に are one.
    const u16& asked = Japanese(s, i);
    if (!asked.empty() && u16view(u"にをがへ").find(asked.back()) != u16view::npos)
      DropLeadingParticle(Japanese(s, i + 2));
    MergeInRange(s, i, true, false);
    MergeInRange(s, i, false, false);
    s.Words[i].WordClass = eo_role::kFinishedClause;
    s.Label(u"bun28-0");
  } else if (VerbAt(s, i + 1) && ClassAt(s, i + 2) == wc::kTerminal) {
    // «Kiu venis?»: 誰が来たか？
    QuestionMark(s);
    DropLeadingParticle(Japanese(s, i + 1));
    if (!EndsWith(Japanese(s, i), u"が") && !EndsWith(Japanese(s, i), u"を") &&
        !EndsWith(Japanese(s, i), u"に"))
      AppendJapanese(s, I16(i), u"が");
    MergeInRange(s, i, false, false);
    s.Words[i].WordClass = eo_role::kFinishedClause;
    s.Label(u"bun28-1");
  } else if (next == wc::kBe && NominalAt(s, i + 2) && ClassAt(s, i + 3) == wc::kTerminal) {
    // «Kio estas tio?»: それは何か？ A place asked for with に is where
    // something is: どこにあるか.
    QuestionMark(s);
    if (EndsWith(Japanese(s, i), u"に") && StartsWith(Japanese(s, i + 1), u"であ")) Japanese(s, i + 1).erase(0, 1);
    AppendJapanese(s, I16(i + 2), u"は");
    MergeInRange(s, i, false, false);
    MergeInRange(s, i, true, false);
    s.Words[i].WordClass = eo_role::kFinishedClause;
  }
  s.Label(u"ESbun28");
}

void FromTo(Session& s, int i) {
  if (ClassAt(s, i) != wc::kPreposition || !NominalAt(s, i + 1) || ClassAt(s, i + 2) != wc::kRangeEndWord) return;
  // The second place may have been read as an adjective («Osaka»).
  if (!NominalAt(s, i + 3) && MajorAt(s, i + 3) != major_class::kAdjective) return;
  if (!ClosesPhrase(s, i + 4)) return;
  if (FirstTokenAt(s, i) == u"de") Japanese(s, i) = u"から";
  MergeInRange(s, i + 2, true, false);
  MergeInRange(s, i, true, false);
  if (MergeInRange(s, i, false, false)) s.Words[i].WordClass = wc::kAdverb;
  s.Label(u"ESbun71");
}

void CoordinatedNouns(Session& s, int i) {
  if (!NominalAt(s, i) || ClassAt(s, i + 1) != wc::kCoordinator || !NominalAt(s, i + 2)) return;
  const bool objects = ClassAt(s, i) == eo_role::kObject && ClassAt(s, i + 2) == eo_role::kObject;
  if (!objects && (ClassAt(s, i) == eo_role::kObject || ClassAt(s, i + 2) == eo_role::kObject)) return;
  if (!objects) {
    // «li venis kaj mi iris»: the conjunction joins clauses when a verb
    // stands before the first noun and another follows the second.
    bool verbBefore = false;
    for (int k = s.RangeStart; k <= i; ++k) verbBefore = verbBefore || VerbAt(s, k);
    bool verbAfter = false;
    for (int k = i + 2; k <= s.RangeEnd; ++k) {
      const int16_t major = MajorAt(s, k);
      if (VerbAt(s, k)) {
        verbAfter = true;
        break;
      }
      if (major != major_class::kNoun && major != 8 && major != major_class::kAdjective &&
          major != major_class::kAdverb)
        break;
    }
    if (verbBefore && verbAfter) {
      s.Words[i + 1].WordClass = wc::kCommaCoordinator;
      return;
    }
  }
  // Nouns joined by «kaj» read with と, not with the clause conjunction.
  if (LowerText(s, i + 1) == u"kaj") Japanese(s, i + 1) = u"と";
  if (!MergeTwoInRange(s, i, false, false)) return;
  // «A, B kaj C»
  for (int guard = 0; guard < kGuard && i > s.RangeStart + 1 && TextAt(s, i - 1) == u"," &&
                      ClassAt(s, i - 2) == ClassAt(s, i);
       ++guard) {
    Japanese(s, i - 1) = u"、";
    if (!MergeTwoInRange(s, i - 2, false, false)) break;
    i -= 2;
  }
}

}  // namespace kotobi::eo_rules

namespace kotobi::eo_rules {

namespace {

namespace wc = word_class;

// The infinitive's Japanese without the nominaliser: "泳g%3こと" -> "泳g%3".
bool PlainInfinitive(u16& text) {
  if (!EndsWith(text, u"%3こと")) return false;
  text.resize(text.size() - 2);
  return true;
}

}  // namespace

void InfinitiveComplement(Session& s, int i) {
  // The infinitive first takes its object: 本を読むこと.
  if (ClassAt(s, i) == wc::kInfinitive && ClassAt(s, i + 1) == eo_role::kObject && ClosesPhrase(s, i + 2)) {
    MergeInRange(s, i, true, false);
    return;
  }
  if (ClassAt(s, i) == wc::kAdverb && LowerText(s, i) == u"bonvolu" && ClassAt(s, i + 1) == wc::kInfinitive &&
      ClosesPhrase(s, i + 2)) {
    // «Bonvolu fermi la pordon!»: a polite request, ドアを閉めてください.
    u16& inf = Japanese(s, i + 1);
    if (PlainInfinitive(inf)) {
      inf.resize(inf.size() - 1);
      inf += u"5ください";
      s.Words[i + 1].WordClass = wc::kVerb;
      // どうぞ opens the sentence; the request takes its object and
      // phrases as any verb does.
      if (i == s.RangeStart) {
        MoveToLeadText(s, I16(i));
      } else {
        MergeInRange(s, i, false, true);
      }
    }
    return;
  }
  if (ClassAt(s, i) != wc::kVerb || ClassAt(s, i + 1) != wc::kInfinitive || !ClosesPhrase(s, i + 2)) return;
  // The marks "!!" a folded «ne» left in front do not hide how the verb
  // begins; they stay in front.
  u16& whole = Japanese(s, i);
  const size_t marks = whole.find_first_not_of(u'!') == u16::npos ? 0 : whole.find_first_not_of(u'!');
  u16 verb = whole.substr(marks);
  u16 inf = Japanese(s, i + 1);
  if (Contains(verb, u"?t") && PlainInfinitive(inf)) {
    // A verb that takes the te-form: 走って見る.
    inf.back() = u'5';
    DropLeadingParticle(verb);
  } else if (StartsWith(verb, u"こと")) {
    // «povi»: 泳ぐことができる.
    PlainInfinitive(inf);
  } else if (StartsWith(verb, u"た") && PlainInfinitive(inf)) {
    // An auxiliary on the connective form: 学びたがる.
    inf.back() = u'2';
  } else if (StartsWith(verb, u"を") && PlainInfinitive(inf)) {
    // «komenci kuri»: 走り始める.
    inf.back() = u'2';
    verb.erase(0, 1);
  }
  whole = whole.substr(0, marks) + verb;
  Japanese(s, i + 1) = inf;
  MergeInRange(s, i, true, false);
  s.Label(u"ESfn3CHK");
}

void FocusWord(Session& s, int i) {
  const u16 t = LowerText(s, i);
  u16 particle;
  if (t == u"ec^" || t == u"ecx") {
    particle = u"さえ";
  } else if (t == u"nur") {
    if (ClassAt(s, i + 1) == wc::kNumber || ClassAt(s, i + 1) == wc::kNumberWord) {
      Japanese(s, i) = u"たった";
      MergeInRange(s, i, false, true);
      s.Label(u"ESbun60");
      return;
    }
    particle = u"だけ";
    const int16_t next = ClassAt(s, i + 1);
    if (next == wc::kVerb || next == wc::kInfinitive || next == wc::kParticipialClause) {
      Japanese(s, i) = particle;
      MergeInRange(s, i, true, true);
      s.Label(u"ESbun60");
      return;
    }
  } else if (t == u"ankau~" || t == u"ankaux") {
    particle = u"も??";
  } else {
    return;
  }
  const int16_t major = MajorAt(s, i + 1);
  if (major == major_class::kNoun || major == major_class::kPronoun) {
    // The particle follows the noun: ペトロだけ, 私も.
    Japanese(s, i) = particle;
    MergeInRange(s, i, true, true);
  } else if (major == major_class::kAdjective && MajorAt(s, i + 2) == major_class::kNoun) {
    AppendJapanese(s, I16(i + 2), particle);
    Japanese(s, i).clear();
    MergeInRange(s, i, false, true);
  } else {
    return;
  }
  s.Label(u"ESbun60");
}

}  // namespace kotobi::eo_rules

namespace kotobi::eo_rules {

namespace wc = word_class;

void IndefiniteAjn(Session& s, int i) {
  if (i <= s.RangeStart || LowerText(s, i) != u"ajn") return;
  struct Indefinite {
    u16view word;
    u16view japanese;
  };
  // «kial ajn» asks for no manner but a reason: どんな理由で.
  static constexpr Indefinite kIndefinites[] = {
      {u"kio", u"何が"},       {u"kion", u"何を"},       {u"kiu", u"誰が"},   {u"kiuj", u"誰が"},
      {u"kiun", u"誰を"},      {u"kiujn", u"誰を"},      {u"kial", u"どんな理由で"}, {u"kiel", u"どのように"},
      {u"kiom", u"どれほど"},  {u"kia", u"どんな"},      {u"kian", u"どんな"}, {u"kiaj", u"どんな"},
      {u"kiajn", u"どんな"},   {u"kie", u"どこ"},        {u"kiam", u"いつ"},   {u"kien", u"どこへ"}};
  const u16 before = LowerText(s, i - 1);
  u16view japanese;
  for (const Indefinite& k : kIndefinites)
    if (before == k.word) japanese = k.japanese;
  if (japanese.empty()) return;
  const int verb = VerbAt(s, i + 1) ? i + 1 : VerbAt(s, i + 2) ? i + 2 : -1;
  if (verb > 0 && TextAt(s, verb + 1) != u",") {
    // Not a clause before the main one: «kiu ajn povas veni» 誰でも.
    if (Japanese(s, i).empty() || !ClosesPhrase(s, i + 1)) return;
    const bool person = before == u"kio" || before == u"kiu" || before == u"kiuj";
    Japanese(s, i - 1) = person ? u16(japanese.substr(0, japanese.size() - 1)) : u16(japanese);
    if (EndsWith(Japanese(s, i - 1), u"へ")) Japanese(s, i - 1).pop_back();
    if (MergeInRange(s, i - 1, false, false)) s.Words[i - 1].WordClass = person ? eo_role::kSubject : wc::kAdverb;
    s.Label(u"ajn");
  } else if (verb > 0) {
    // «kio ajn okazos»: 何が起こるとも.
    AppendJapanese(s, I16(verb), u"とも");
    Japanese(s, i).clear();
    Japanese(s, i - 1) = u16(japanese);
    s.Words[i].WordClass = wc::kAdverb;
    s.Words[i - 1].WordClass = wc::kAdverb;
    MergeInRange(s, i - 1, false, false);
    s.Label(u"ajn");
  } else if (japanese == u"どんな" && MajorAt(s, i + 1) == major_class::kNoun) {
    // «kia ajn libro»: どんな本.
    if (ClassAt(s, i + 2) == wc::kCoordinator && MajorAt(s, i + 3) == major_class::kNoun)
      MergeTwoInRange(s, i + 1, false, false);
    Japanese(s, i - 1) = u16(japanese);
    Japanese(s, i).clear();
    MergeInRange(s, i, true, true);
    MergeInRange(s, i - 1, false, true);
  }
}

}  // namespace kotobi::eo_rules
