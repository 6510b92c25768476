// libFuzzer target: arbitrary text as one source sentence for the
// tokenizer. It must neither crash nor hang, keep within its tables (at
// most 203 tokens: a word is added while at most 198 are held, and cut at
// "(" and ":" it stores five; every stored token non-empty), and give the same
// tokens whatever sentence the session tokenized before, so no state of
// one sentence leaks into the next.
//
// Input: bits 0-1 of the first byte choose the language (other, English,
// Esperanto); the rest is the sentence in UTF-8.
#include <cstdint>
#include <memory>
#include <string>

#include "frame/tokenizer.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace kotobi;
using namespace kotobi::fuzz;

constexpr char kTarget[] = "tokenizer_fuzz";

std::string Describe(const Session& s) {
  std::string out = std::to_string(s.LastToken) + " tokens:";
  for (int t = 0; t < s.LastToken && t < kTokenSlots; ++t) out += " [" + Utf16ToUtf8(s.SourceTokens[t]) + "]";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto language = static_cast<int16_t>(data[0] % 3);
  const u16 sentence = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  // One session lives across inputs, as in a translation session; a fresh
  // one is the reference.
  static Session used;
  used.CurrentLanguage = language;
  Tokenize(used, sentence);
  const auto fresh = std::make_unique<Session>();
  fresh->CurrentLanguage = language;
  Tokenize(*fresh, sentence);

  // A word is added while at most 198 tokens are held, and one cut at "("
  // and ":" stores five: 203 at most.
  if (used.LastToken < 0 || used.LastToken > kMaxTokens + 3)
    Broken(kTarget, "token count outside the table", Describe(used));
  if (used.LastToken != fresh->LastToken || used.SentenceEndMark != fresh->SentenceEndMark)
    Broken(kTarget, "the previous sentence changed the tokens", Describe(used) + " / fresh " + Describe(*fresh));
  // Tokens 0..LastToken-1, and the slot after them, which the lookups of
  // phrases read as "no further token".
  for (int t = 0; t <= used.LastToken; ++t) {
    if (used.SourceTokens[t] != fresh->SourceTokens[t])
      Broken(kTarget, "the previous sentence changed a token", Describe(used) + " / fresh " + Describe(*fresh));
    if (t < used.LastToken && used.SourceTokens[t].empty()) Broken(kTarget, "an empty token", Describe(used));
  }
  return 0;
}
