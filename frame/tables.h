// The per-sentence word and token tables every stage reads and rewrites in
// place, with the accessors and navigation the language rules use.
//
// Indexes and integer fields are 16-bit. Slot arrays are bounds-safe: an
// index outside the table reads as an empty slot and a write to it is
// discarded, so a rule that looks one slot too far never touches memory it
// does not own.
#pragma once

#include <array>
#include <cstdint>

#include "frame/text.h"
#include "frame/word_classes.h"

namespace kotobi {

// Tokens are stored while fewer than this many are held.
inline constexpr int16_t kMaxTokens = 200;
// Token slots 0..210: a word added while at most 198 tokens are held may
// store five (cut at "(" and at ":"), so at most 203 are stored.
inline constexpr int kTokenSlots = 211;
// Word slots used by the program: 0..300.
inline constexpr int16_t kLastWordSlot = 300;
// One spare slot beyond 300: a deletion that shifts slot 300 clears slot 301.
inline constexpr int kWordSlots = 302;
// Token slots cleared by the per-sentence reset (word slots are all cleared):
// every one, so the slots past the 200th that a long sentence filled, and the
// "no further token" slot after them, hold nothing of it in the next one.
inline constexpr int16_t kResetTokenSlots = kTokenSlots - 1;

template <class T, int N>
class SlotArray {
 public:
  T& operator[](int i) {
    if (i < 0 || i >= N) {
      sink_ = T{};
      return sink_;
    }
    return items_[static_cast<size_t>(i)];
  }
  const T& operator[](int i) const {
    if (i < 0 || i >= N) return empty_;
    return items_[static_cast<size_t>(i)];
  }
  static constexpr int size() { return N; }

 private:
  std::array<T, N> items_{};
  T sink_{};
  T empty_{};
};

// One word slot. The fields move together whenever a slot is shifted,
// inserted or copied.
struct Word {
  int16_t WordFirst = 0;  // first token
  int16_t WordEnd = 0;    // token just after the last one
  int16_t WordClass = 0;
  int16_t WordFlags = 0;
  int16_t WordSource = 0;  // 0 basic dictionary, 1 specialised, 2 made by the program
  int16_t WordLeftMark = 0;
  int16_t WordRightMark = 0;
  int16_t WordRoleMark = 0;
  u16 WordJapanese;
  u16 WordEntry;

  bool Empty() const { return WordFirst == 0 && WordEnd == 0; }
};

// The tables of one sentence and their counters.
struct Sentence {
  SlotArray<Word, kWordSlots> Words;
  SlotArray<u16, kTokenSlots> SourceTokens;
  SlotArray<int16_t, kTokenSlots> TokenCover;
  SlotArray<u16, kTokenSlots> TokenDeletedWord;

  int16_t LastWord = 0;
  int16_t LastToken = 0;
  int16_t RangeStart = 0;
  int16_t RangeEnd = 0;
  int16_t TableEnd = 0;
  int16_t SentenceEndMark = 0;
  int16_t NoLowercaseToken = 1;
  // Set when a reading found no free word slot: the sentence lost words.
  bool WordTableFull = false;

  // The reset performed before the first token of a sentence is stored.
  void ResetForSentence();
};

// --- Accessors and navigation ---------------------------------------------
int16_t WordClassOf(const Sentence& s, int16_t w);
int16_t MajorClassOf(const Sentence& s, int16_t w);
bool IsNominal(const Sentence& s, int16_t w);
bool IsVerbClass(const Sentence& s, int16_t w);
// These two are kept for the Esperanto rules, which share them (only the
// tests call them yet).
bool IsClass90Or92(const Sentence& s, int16_t w);
bool IsClass90Or91(const Sentence& s, int16_t w);
int16_t CoverOfWord(const Sentence& s, int16_t w);
u16 FirstTokenOf(const Sentence& s, int16_t w);
u16 FirstNonBlankToken(const Sentence& s, int16_t w);
u16 WordText(const Sentence& s, int16_t w);
u16 WordTextShort(const Sentence& s, int16_t w);
// Kept for the Esperanto rules, which share it (only the tests call it yet).
int16_t JapaneseLength(const Sentence& s, int16_t w);
int16_t NextWord(const Sentence& s, int16_t w);
int16_t PreviousWord(const Sentence& s, int16_t w);
int16_t NextWordClass(const Sentence& s, int16_t w);
int16_t PreviousWordClass(const Sentence& s, int16_t w);
int16_t WordAtOffset(const Sentence& s, int16_t w, int16_t n);
// Drops a leading governed particle from the Japanese of w.
void DropLeadingParticleOf(Sentence& s, int16_t w);
// Inserts a text into the Japanese of w at its particle point.
// Kept for the Esperanto rules, which share it (only the tests call it yet).
void InsertIntoJapanese(Sentence& s, int16_t w, u16view text);

}  // namespace kotobi
