// What the Esperanto analysis and passes work with: the session's tables,
// the lookup context, and what the basic Esperanto dictionary tells when it
// is opened (the affix table and the notation of u-breve).
#pragma once

#include "dictionary/lookup_context.h"

namespace kotobi {

// Headwords of the basic Esperanto dictionary read when it is opened. Both
// begin with a blank, so no token can ever look them up.
inline constexpr u16view kAffixTableHeadword = u" !!3";
inline constexpr u16view kUBreveHeadword = u" !!u";
// At most this many affix rows are kept (the last row ends the table).
inline constexpr size_t kAffixRows = 200;

struct EsperantoContext {
  explicit EsperantoContext(LookupContext& lookupContext)
      : lookup(lookupContext), s(lookupContext.s), tables(lookupContext.tables) {}

  LookupContext& lookup;
  Session& s;
  const ConjugationTables& tables;

  // Read from the basic dictionary; the lookup context points at the table.
  AffixTable affixes;
  // "u~" or "u^": how the dictionary writes u-breve.
  u16 UBreveNotation = u"u~";
  // Kind of the sentence from its last token: 1 ".", 2 "?", 3 "!", 0 other.
  int16_t SentenceKind = 0;

  bool SpecialisedOpen() const { return lookup.SpecialisedOpen(); }
};

}  // namespace kotobi
