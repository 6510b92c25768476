#include <istream>
#include <ostream>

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
    {{"--lang", "en|eo|other", "en", "source language"},
     {"--notation", "0..4", "0",
      "how Esperanto letters are typed besides Unicode (ĉ): 0 any notation, 1 cx c^ u^ u~ ux,\n"
      "2 c` u`, 3 ch w, 4 ^c ^u; tokens show the letters as Unicode"}},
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
  const int notation = ParseNotation(parsed->values.at("--notation"));
  if (notation < 0) {
    err << "kotobi tokens: unknown notation '" << parsed->values.at("--notation")
        << "' (use 0 to 4; 0 reads every notation)\n";
    return kExitUsage;
  }
  Session session;
  session.CurrentLanguage = static_cast<int16_t>(language);
  const bool esperanto = language == kEsperanto;
  bool first = true;
  ForEachInputSentence(parsed->operands, in, err, [&](const u16& sentence) {
    Tokenize(session, esperanto ? EsperantoFromConsole(sentence, static_cast<int16_t>(notation)) : sentence);
    if (!first) out << "\n";
    first = false;
    for (int t = 0; t < session.LastToken; ++t) {
      const u16& token = session.SourceTokens[t];
      out << (esperanto ? EsperantoForConsole(token) : Utf16ToUtf8(token)) << "\n";
    }
  });
  return kExitOk;
}

}  // namespace kotobi::cli
