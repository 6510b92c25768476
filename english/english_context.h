// What the English passes and transfer steps work with: the session's
// tables, the lookup context (dictionaries, conjugation tables) and the
// state of the clause being translated.
#pragma once

#include "dictionary/lookup_context.h"

namespace kotobi {

// State of one English transfer call, kept until the next clause starts.
struct EnglishClauseState {
  // Kind of the clause from its closing word: 1 ".", 2 "?", 3 "!", 4 "{",
  // 5 "(", 6 a double quote, 0 none.
  int16_t SentenceKind = 0;
  // A formal subject "it" waits for its "to" phrase.
  bool FormalSubjectPending = false;
};

struct EnglishContext {
  explicit EnglishContext(LookupContext& lookupContext)
      : lookup(lookupContext), s(lookupContext.s), tables(lookupContext.tables) {}

  LookupContext& lookup;
  Session& s;
  const ConjugationTables& tables;
  EnglishClauseState clause;

  bool SpecialisedOpen() const { return lookup.SpecialisedOpen(); }
};

}  // namespace kotobi
