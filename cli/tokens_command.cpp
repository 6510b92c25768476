#include <istream>
#include <ostream>

#include "app/long_input.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "frame/tokenizer.h"

namespace kotobi::cli {

namespace {
const CommandSpec kTokensSpec{
    "tokens",
    "[TEXT...]",
    "Prints the tokens of each sentence, one per line, a blank line between sentences.\n"
    "Each TEXT is one sentence; without TEXT every line of standard input is one.",
    {{"--lang", "en|eo|other", "en", "source language"}},
};
}  // namespace

int TokensCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  std::string error;
  const auto parsed = Parse(kTokensSpec, args, error);
  if (!parsed) {
    err << "kotobi tokens: " << error << "\n" << HelpText(kTokensSpec);
    return kExitUsage;
  }
  if (parsed->help) {
    out << HelpText(kTokensSpec);
    return kExitOk;
  }
  const int language = ParseLanguage(parsed->values.at("--lang"));
  if (language < 0) {
    err << "kotobi tokens: unknown language '" << parsed->values.at("--lang")
        << "' (use en, eo or other)\n";
    return kExitUsage;
  }
  Session session;
  session.CurrentLanguage = static_cast<int16_t>(language);
  SegmenterContext segmenter;
  segmenter.language = session.CurrentLanguage;
  bool first = true;
  int code = kExitOk;
  ForEachInputSentence(parsed->operands, in, err, [&](const u16& sentence) {
    if (!first) out << "\n";
    first = false;
    // A sentence with more tokens than the table holds is tokenized in
    // pieces; its tokens are listed together.
    std::vector<u16> pending{sentence};
    while (!pending.empty()) {
      const u16 piece = std::move(pending.back());
      pending.pop_back();
      Tokenize(session, piece);
      if (SentenceFilledTables(session)) {
        const std::vector<u16> pieces = CutOverlongSentence(piece, segmenter);
        if (!pieces.empty()) {
          pending.insert(pending.end(), pieces.rbegin(), pieces.rend());
          continue;
        }
        err << "kotobi tokens: warning: a piece too long for the token table; its end is missing\n";
        code = kExitDataError;
      }
      for (int t = 0; t < session.LastToken; ++t) out << Utf16ToUtf8(session.SourceTokens[t]) << "\n";
    }
  });
  return code;
}

}  // namespace kotobi::cli
