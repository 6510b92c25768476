#include <istream>
#include <ostream>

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
  bool first = true;
  ForEachInputSentence(parsed->operands, in, err, [&](const u16& sentence) {
    Tokenize(session, sentence);
    if (!first) out << "\n";
    first = false;
    for (int t = 0; t < session.LastToken; ++t) out << Utf16ToUtf8(session.SourceTokens[t]) << "\n";
  });
  return kExitOk;
}

}  // namespace kotobi::cli
