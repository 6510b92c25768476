/*
 * Implements the tokens command: once the options are checked, each input sentence is tokenized in
 * one session and its tokens are printed one per line. Esperanto text is turned from the chosen
 * typed notation into Unicode before tokenizing, and back to console form when printed.
 */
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
    {LanguageOptionSpec(), NotationOptionSpec()},
};
}  // namespace

int TokensCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  int code = kExitOk;
  // An operand count of 0 accepts any number; on --help or a usage error the output is already
  // written and code is set.
  const auto parsed = ParseCommand(kTokensSpec, args, 0, out, err, code);
  if (!parsed) return code;
  const int language = LanguageOption(kTokensSpec, *parsed, err);
  if (language < 0) return kExitUsage;
  const int notation = NotationOption(kTokensSpec, *parsed, err);
  if (notation < 0) return kExitUsage;
  Session session;
  session.CurrentLanguage = static_cast<int16_t>(language);
  const bool esperanto = language == kEsperanto;
  bool first = true;
  ForEachInputSentence(parsed->operands, in, err, [&](const u16& sentence) {
    Tokenize(session, esperanto
                          ? EsperantoFromConsole(sentence, static_cast<int16_t>(notation))
                          : sentence);
    // The blank line goes before every sentence except the first.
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
