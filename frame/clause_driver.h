// The clause and bracket driver: prepares the terminal slot, translates
// quotations sentence by sentence, splits at the last "；" and hands each
// range to the language's transfer driver, then realizes and cleans the
// sentence.
#pragma once

#include "frame/session.h"

namespace kotobi {

// A language's transfer: translates RangeStart..RangeEnd (with the clause
// marks set) and leaves it as one word at RangeStart holding the clause's
// Japanese, lead text in front and trail text behind.
class TransferDriver {
 public:
  virtual ~TransferDriver() = default;
  virtual void Transfer(Session& s) = 0;
};

// Turns the output codes of a finished Japanese text into kana.
class SurfaceRealizer {
 public:
  virtual ~SurfaceRealizer() = default;
  virtual void Realize(Session& s, u16& text) const = 0;
};

// Stand-in transfer until a language provides one: joins the Japanese of the
// range in source order, taking the longest reading where several start at
// one token, and collapses the range into one word of class 17.
class PassThroughTransfer final : public TransferDriver {
 public:
  void Transfer(Session& s) override;
};

// Stand-in realization: leaves the text as it is.
class IdentityRealizer final : public SurfaceRealizer {
 public:
  void Realize(Session&, u16&) const override {}
};

// Marks that no rule consumed never reach the reader: a negation the rules
// could not place shows as "{否定}" (as the rules themselves mark one), the
// deletion, question and formal-subject marks go.
void RemoveLeftoverMarks(u16& text);

// Translates the current word table; returns the finished Japanese sentence.
u16 ClauseDriver(Session& s, TransferDriver& transfer, const SurfaceRealizer& realizer);

}  // namespace kotobi
