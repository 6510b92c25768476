// One option table per command gives parsing, help text and defaults, so
// they cannot drift apart.
#pragma once

#include <map>
#include <optional>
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

}  // namespace kotobi::cli
