// What the translating commands share: messages to standard error, the
// program folder, and the dictionaries of the language a command asks for.
#pragma once

#include <ostream>
#include <string>

#include "app/translator.h"

namespace kotobi::cli {

// Shows the engine's messages on standard error, prefixed by the command.
class StderrSink final : public MessageSink {
 public:
  StderrSink(std::ostream& err, std::string prefix) : err_(err), prefix_(std::move(prefix)) {}
  void Show(const u16& title, const u16& text) override;

 private:
  std::ostream& err_;
  std::string prefix_;
};

// Opens the dictionaries named by --dict and --special, or the language's
// default basic dictionary when one is found (with a warning when none is);
// bare names are looked for in the user folder, $KOTOBI_HOME, the program
// folder and the installed data folder. False when a dictionary that was
// named or found cannot be opened (the message, its reason and the way to
// check the file have been shown).
bool OpenCommandDictionaries(Translator& translator, int language, const std::string& dict,
                             const std::string& special, const std::string& prefix,
                             std::ostream& err);

// Esperanto typed on the console into the engine's own notation: the
// Unicode letters (and "ǔ", often typed for "ŭ") first, then the letter
// notation the user chose (0..4, see --notation).
u16 EsperantoFromConsole(u16view text, int16_t notationChoice);
// The engine's notation of the Esperanto letters shown as Unicode letters.
std::string EsperantoForConsole(u16view text);
// Parses --notation: 0..4, or -1.
int ParseNotation(const std::string& value);

}  // namespace kotobi::cli
