// Numbers, counters, clock times, dates and ages of the Esperanto transfer:
// «tri homoj» 三人の人, «je la tria» 三時, «la 5an de majo» ５月5日,
// «dudek jarojn» after «havi» 二十才.
#include <string>

#include "esperanto/esperanto_transfer.h"
#include "esperanto/transfer_rules.h"
#include "frame/transfer_helpers.h"
#include "frame/word_classes.h"

namespace kotobi {

namespace {

namespace wc = word_class;
using namespace eo_rules;

bool IsNumber(const Session& s, int j) {
  const int16_t c = ClassAt(s, j);
  return c == wc::kNumber || c == wc::kNumberWord;
}

// The value of a number written in digits; -1 for anything else.
long DigitValue(const Session& s, int j) {
  const u16 text = TextAt(s, j);
  if (text.empty() || text.size() > 9 || !AllDigits(text)) return -1;
  return std::stol(Utf16ToUtf8(text));
}

bool StartsWithJapanese(u16view text) { return !text.empty() && text[0] > u'z'; }

// The hour after «je»: «la tria», «la 3a».
u16 HourFor(u16view text) {
  static constexpr u16view kWords[] = {u"unua", u"dua", u"tria", u"kvara", u"kvina", u"sesa",
                                       u"sepa", u"oka", u"nau~a", u"deka"};
  static constexpr u16view kHours[] = {u"一時", u"二時", u"三時", u"四時", u"五時", u"六時",
                                       u"七時", u"八時", u"九時", u"十時", u"十一時", u"十二時"};
  if (!StartsWith(text, u"la ")) return {};
  const u16view rest = text.substr(3);
  for (size_t k = 0; k < std::size(kWords); ++k)
    if (rest == kWords[k]) return u16(kHours[k]);
  if (rest.size() >= 2 && rest.size() <= 3 && rest.back() == u'a' && AllDigits(rest.substr(0, rest.size() - 1))) {
    const int n = std::stoi(Utf16ToUtf8(rest.substr(0, rest.size() - 1)));
    if (n >= 1 && n <= 12) return u16(kHours[n - 1]);
  }
  return {};
}

// "horo" or "horoj": the word for hour.
bool IsHourWord(const Session& s, int j) {
  const u16 t = LowerText(s, j);
  return t == u"horo" || t == u"horoj";
}

// Ordinal Japanese "三番" or "三番目" without its ordinal mark.
u16 WithoutOrdinalMark(u16view text) {
  if (EndsWith(text, u"番目")) return u16(text.substr(0, text.size() - 2));
  if (EndsWith(text, u"番")) return u16(text.substr(0, text.size() - 1));
  return u16(text);
}

// A year after a preposition: «en 1999» 1999年に.
void YearAfterPreposition(Session& s, int i) {
  if (ClassAt(s, i) != wc::kNumber || ClassAt(s, i - 1) != wc::kPreposition) return;
  const long value = DigitValue(s, i);
  if (value <= 1700 || value >= 2100) return;
  const int16_t next = ClassAt(s, i + 1);
  if (!VerbAt(s, i + 1) && MajorAt(s, i + 1) != major_class::kNoun && next != wc::kTerminal && next != wc::kPronoun)
    return;
  // The year mark is written as 年 itself: a bracketed mark would reach
  // the reader.
  AppendJapanese(s, I16(i), u"年");
  if (LowerText(s, i - 1) == u"en") {
    Japanese(s, i - 1) = u"に";
    if (MergeInRange(s, i - 1, true, false)) s.Words[i - 1].WordClass = wc::kAdverb;
  } else if (next == wc::kTerminal) {
    s.Words[i].WordClass = eo_role::kSubject;
  } else if (next == wc::kPronoun && MergeInRange(s, i - 1, true, false)) {
    s.Words[i - 1].WordClass = wc::kAdverb;
  }
}

// The counter of the word a number counts: 人 for persons, 匹 for animals,
// 個 for anything else.
u16 CounterFor(const Session& s, int i) {
  int counted = i + 1;
  if (MajorAt(s, counted) == major_class::kAdjective) ++counted;
  const int16_t c = ClassAt(s, counted);
  if (c == wc::kPersonNoun) return u"人";
  if (c == wc::kAnimalNoun) return u"匹";
  return u"個";
}

// A number before the word it counts.
void CountedNoun(Session& s, int i) {
  if (!IsNumber(s, i)) return;
  const u16& next = InRange(s, i + 1) ? Japanese(s, i + 1) : u16{};
  static constexpr u16view kNumerals = u"一二三四五六七八九十百千";
  if (NominalAt(s, i + 1) && (Contains(next, u"?u") || (!next.empty() && Contains(kNumerals, next.substr(0, 1))))) {
    // The noun brings its own counter: 年, 時間, メートル.
    if (!MergeInRange(s, i, false, true)) return;
    if (ClassAt(s, i - 1) == wc::kPostAdverb && MergeInRange(s, i - 1, true, false)) --i;
    const int16_t before = ClassAt(s, i - 1);
    if (ClassAt(s, i) == wc::kTimeNoun && (VerbAt(s, i + 1) || ClassAt(s, i + 1) == wc::kPronoun) &&
        (before == wc::kSubordinator || before == wc::kPreposition) && MergeInRange(s, i - 1, true, false))
      s.Words[i - 1].WordClass = wc::kAdverb;
    return;
  }
  const bool counts = NominalAt(s, i + 1) || MajorAt(s, i + 1) == major_class::kAdjective;
  if (!counts || !StartsWithJapanese(next)) return;
  const u16 counter = CounterFor(s, i);
  Japanese(s, i) += counter;
  const u16 before = LowerText(s, i - 1);
  if (before == u"po" && !Japanese(s, i - 1).empty()) {
    // «po tri pomoj»: three each.
    Japanese(s, i - 1).clear();
    Japanese(s, i) += u"づつ";
    // The emptied «po» would otherwise make a postpositional phrase of
    // the counted noun.
    if (MergeInRange(s, i - 1, false, true)) --i;
  } else if (before == u"pli ol" && MergeInRange(s, i - 1, true, true)) {
    --i;
  }
  if (ClassAt(s, i - 1) == wc::kPostAdverb && MergeInRange(s, i - 1, true, true)) --i;
  if (!Contains(TextAt(s, i + 1), u"la ")) {
    s.Words[i].WordClass = wc::kNoAdjective;
    AttachAttribute(s, I16(i));
  }
}

}  // namespace

namespace eo_rules {

void DatesAndHours(Session& s, int i) {
  if (!InRange(s, i)) return;
  // «la jaro 2003»: 2003 before 年.
  if (TextAt(s, i) == u"la jaro" && ClassAt(s, i + 1) == wc::kNumber && TextAt(s, i + 1).size() == 4)
    MergeInRange(s, i, true, false);
  // «je la tria (horo)»: the hour as a time noun, so that «je» becomes its
  // postposition.
  if (LowerText(s, i) == u"je" && ClassAt(s, i) == wc::kPreposition) {
    const u16 hour = HourFor(LowerText(s, i + 1));
    if (!hour.empty()) {
      Japanese(s, i + 1) = hour;
      s.Words[i + 1].WordClass = wc::kTimeNoun;
      if (ClassAt(s, i + 2) == wc::kAdverb && EndsWith(Japanese(s, i + 2), u"に")) Japanese(s, i + 2).pop_back();
      if (IsHourWord(s, i + 2)) {
        Japanese(s, i + 2).clear();
        MergeInRange(s, i + 1, false, false);
      }
    } else if (IsNumber(s, i + 1) && IsHourWord(s, i + 2)) {
      // «je tri horoj»: 三時.
      Japanese(s, i + 1) += u"時";
      Japanese(s, i + 2).clear();
      MergeInRange(s, i + 1, false, false);
      s.Words[i + 1].WordClass = wc::kTimeNoun;
    }
  }
  // «la tria horo» anywhere: 三時.
  if (ClassAt(s, i) == wc::kNoAdjective && IsHourWord(s, i + 1) && EndsWith(Japanese(s, i), u"番")) {
    Japanese(s, i) = WithoutOrdinalMark(Japanese(s, i)) + u"時";
    Japanese(s, i + 1).clear();
    MergeInRange(s, i, false, true);
  }
  // An ordinal before «tago»: the day.
  if (ClassAt(s, i) == wc::kNoAdjective && FirstTokenAt(s, i + 1) == u"tago") {
    Japanese(s, i) = WithoutOrdinalMark(Japanese(s, i));
    MergeInRange(s, i, false, true);
  }
  // «en 1999» at the end of the clause: 1999年に.
  if (LowerText(s, i) == u"en" && ClassAt(s, i + 1) == wc::kNumber && ClassAt(s, i + 2) == wc::kTerminal) {
    const long value = DigitValue(s, i + 1);
    if (value > 0 && value < 3000) {
      Japanese(s, i) = u"に";
      AppendJapanese(s, I16(i + 1), u"年");
      if (MergeInRange(s, i, true, false)) s.Words[i].WordClass = wc::kAdverb;
    }
  }
  s.Label(u"ESPdatesub");
}

void AgeInYears(Session& s, int i) {
  if (!InRange(s, i) || !Contains(Japanese(s, i), u"?u年")) return;
  const auto owner = [&s](int v) {
    static constexpr u16view kPersons[] = {u"mi", u"vi", u"li", u"s^i", u"ni", u"ili"};
    if (ClassAt(s, v) == wc::kPersonNoun) return true;
    const u16 t = ToLowerAscii(FirstTokenAt(s, v));
    for (u16view p : kPersons)
      if (t == p) return true;
    return false;
  };
  const auto havingOrBeing = [&s](int v) {
    return ClassAt(s, v) == wc::kBe || (InRange(s, v) && Contains(Japanese(s, v), u"を持t"));
  };
  bool fires = ClassAt(s, i + 1) == wc::kPersonNoun;
  const bool having = !fires && i > s.RangeStart + 1 && havingOrBeing(i - 1) && owner(i - 2);
  fires = fires || having;
  if (!fires) return;
  // «havi N jarojn» states an age: 三十才である, not 持つ.
  if (having && ClassAt(s, i - 1) != wc::kBe) {
    u16& verb = Japanese(s, i - 1);
    ReplaceFirst(verb, u"を持t", u"であr");
  }
  if (MajorAt(s, i) == major_class::kAdjective) s.Words[i].WordClass = wc::kNoAdjective;
  u16& j = Japanese(s, i);
  const size_t p = j.find(u"?u年");
  j.replace(p, 3, u"才");
  if (p > 0 && j[p - 1] == u'-') j.erase(p - 1, 1);
  s.Label(u"nen2sai");
}

}  // namespace eo_rules

void NumbersAndCounters(Session& s) {
  for (int i = s.RangeStart; i <= s.RangeEnd; ++i) {
    YearAfterPreposition(s, i);
    if (ClassAt(s, i) == wc::kNumber && ClassAt(s, i + 1) == wc::kNumberWord) MergeInRange(s, i, false, true);
    if (ClassAt(s, i) == wc::kNumberWord && LowerText(s, i + 1) == u"da" && MajorAt(s, i + 2) == major_class::kNoun) {
      Japanese(s, i + 1).clear();
      MergeTwoInRange(s, i, false, true);
    }
    DatesAndHours(s, i);
    for (int guard = 0; guard < kGuard && ClassAt(s, i) == wc::kNumberWord && ClassAt(s, i + 1) == wc::kNumberWord;
         ++guard)
      MergeInRange(s, i, false, false);
    if (IsNumber(s, i) && ClassAt(s, i + 1) == wc::kCoordinator && ClassAt(s, i + 2) == ClassAt(s, i))
      MergeTwoInRange(s, i, false, false);
  }
  for (int i = s.RangeStart; i <= s.RangeEnd; ++i) {
    CountedNoun(s, i);
    AgeInYears(s, i);
    if (MajorAt(s, i) == major_class::kNoun && ClassAt(s, i + 1) == wc::kNumber &&
        (VerbAt(s, i + 2) || (InRange(s, i + 2) && MajorAt(s, i + 2) < 2) || MajorAt(s, i + 2) == major_class::kAdverb ||
         MajorAt(s, i + 2) == major_class::kPreposition))
      MergeInRange(s, i, false, false);
    if (MajorAt(s, i) == major_class::kAdjective && IsHourWord(s, i + 1)) {
      Japanese(s, i) = WithoutOrdinalMark(Japanese(s, i));
      Japanese(s, i + 1) = u"時";
      MergeInRange(s, i, false, true);
    }
  }
  s.Label(u"ESsub57");
}

}  // namespace kotobi
