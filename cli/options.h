// One option table per command gives parsing, help text and defaults, so
// they cannot drift apart.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kotobi::cli {

struct OptionSpec {
  std::string name;          // "--lang"
  std::string valueName;     // "en|eo|other"; empty for a switch
  std::string defaultValue;  // used when the option is absent
  std::string help;
};

struct CommandSpec {
  std::string name;
  std::string operands;  // "[TEXT...]"
  std::string summary;
  std::vector<OptionSpec> options;
};

struct ParsedArgs {
  std::map<std::string, std::string> values;  // every option, defaults filled in
  std::vector<std::string> operands;
  bool help = false;
};

// Parses argv after the command name; returns nullopt and sets `error` for
// an unknown option or a missing value. "--" ends the options.
std::optional<ParsedArgs> Parse(const CommandSpec& spec, const std::vector<std::string>& args,
                                std::string& error);
std::string HelpText(const CommandSpec& spec);

// Options several commands share, so that they read and explain the same.
// Functions rather than objects: the commands' option tables are built
// while the program starts, in no fixed order.
inline OptionSpec LanguageOptionSpec() {
  return {"--lang", "en|eo|other", "en", "source language"};
}
inline OptionSpec DictionaryOptionSpec() {
  return {"--dict", "FILE", "", "basic dictionary (default: the language's default name)"};
}
inline OptionSpec NotationOptionSpec() {
  return {"--notation", "0..4", "0",
          "how Esperanto letters are typed besides Unicode (ĉ): 0 any of the notations below,\n"
          "1 cx c^ u^ u~ ux, 2 c` u`, 3 ch w (w for ŭ), 4 ^c ^u"};
}
inline OptionSpec SpecialisedOptionSpec() {
  return {"--special", "FILE", "", "specialised dictionary; using one switches it on"};
}

// Parses a command's arguments the one way every command does: on --help
// the help goes to `out` and `code` becomes 0; on a usage error (an unknown
// option, a missing value, or not exactly `operands` operands when that is
// not 0) "kotobi NAME: reason" and the help go to `err` and `code` becomes 2.
// In both cases nullopt: the command is done.
std::optional<ParsedArgs> ParseCommand(const CommandSpec& spec,
                                       const std::vector<std::string>& args, size_t operands,
                                       std::ostream& out, std::ostream& err, int& code);

// The value of --lang: 1 English, 2 Esperanto, 0 the language other; -1
// after telling `err` that the language is unknown.
int LanguageOption(const CommandSpec& spec, const ParsedArgs& parsed, std::ostream& err);

// The value of --notation, 0 to 4; -1 after telling `err` it is unknown.
int NotationOption(const CommandSpec& spec, const ParsedArgs& parsed, std::ostream& err);

}  // namespace kotobi::cli
