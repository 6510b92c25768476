// What the translating commands share: messages to standard error, the
// program folder, and the dictionaries of the language a command asks for.
#pragma once

#include <filesystem>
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

// $KOTOBI_HOME, else the folder of the running program.
std::filesystem::path ProgramFolder();

// Opens the dictionaries named by --dict and --special, or the language's
// default basic dictionary in the program folder when it is there (with a
// warning when it is not). False when a dictionary that was named or found
// cannot be opened (the message, its reason and the way to check the file
// have been shown).
bool OpenCommandDictionaries(Translator& translator, int language, const std::string& dict,
                             const std::string& special, const std::string& prefix,
                             std::ostream& err);

}  // namespace kotobi::cli
