#include <istream>
#include <ostream>

#include "app/long_input.h"
#include "cli/command_session.h"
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
    {LanguageOptionSpec(), NotationOptionSpec()},
};
}  // namespace

int TokensCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  int code = kExitOk;
  const auto parsed = ParseCommand(kTokensSpec, args, 0, out, err, code);
  if (!parsed) return code;
  const int language = LanguageOption(kTokensSpec, *parsed, err);
  if (language < 0) return kExitUsage;
  const int notation = NotationOption(kTokensSpec, *parsed, err);
  if (notation < 0) return kExitUsage;
  Session session;
  session.CurrentLanguage = static_cast<int16_t>(language);
  const bool esperanto = language == kEsperanto;
  SegmenterContext segmenter;
  segmenter.language = session.CurrentLanguage;
  bool first = true;
  ForEachInputSentence(parsed->operands, in, err, [&](const u16& input) {
    const u16 sentence =
        esperanto ? EsperantoFromConsole(input, static_cast<int16_t>(notation)) : input;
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
      for (int t = 0; t < session.LastToken; ++t) {
        const u16& token = session.SourceTokens[t];
        out << (esperanto ? EsperantoForConsole(token) : Utf16ToUtf8(token)) << "\n";
      }
    }
  });
  return code;
}

}  // namespace kotobi::cli
