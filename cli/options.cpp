/*
 * Reads command arguments against a CommandSpec and builds the help text. Parse turns arguments
 * into ParsedArgs with every declared option first set to its default, so callers can use
 * values.at on any declared name. ParseCommand adds help handling, an optional operand-count check
 * and the usage-error report. LanguageOption and NotationOption convert option strings into
 * numbers and report bad ones.
 */
#include "cli/options.h"

#include "cli/command_session.h"
#include "cli/commands.h"

namespace kotobi::cli {

std::optional<ParsedArgs> Parse(const CommandSpec& spec, const std::vector<std::string>& args,
                                std::string& error) {
  ParsedArgs out;
  for (const auto& o : spec.options) out.values[o.name] = o.defaultValue;
  bool optionsDone = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-", anything not starting with '-', and everything after "--" count as operands.
    if (optionsDone || a.size() < 2 || a[0] != '-') {
      out.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsDone = true;
      continue;
    }
    // Help is recorded and parsing goes on, so a later bad option still makes the parse fail.
    if (a == "--help" || a == "-h") {
      out.help = true;
      continue;
    }
    std::string name = a, value;
    bool inlineValue = false;
    // The split happens at the first '='. "--to=tmx" gives name "--to" and value "tmx", and
    // "--to=" gives an empty value.
    if (const auto eq = a.find('='); eq != std::string::npos) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    const OptionSpec* found = nullptr;
    // If a spec declared a name twice, the last declaration is the one used.
    for (const auto& o : spec.options)
      if (o.name == name) found = &o;
    if (!found) {
      error = "unknown option '" + name + "'";
      return std::nullopt;
    }
    if (found->valueName.empty()) {
      if (inlineValue) {
        error = "option '" + name + "' takes no value";
        return std::nullopt;
      }
      out.values[name] = "1";
      continue;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        error = "option '" + name + "' needs a value (" + found->valueName + ")";
        return std::nullopt;
      }
      // The next argument is taken verbatim even if it starts with '-', so "-o -x" stores "-x".
      value = args[++i];
    }
    // A repeated option overwrites the earlier value.
    out.values[name] = value;
  }
  return out;
}

std::string HelpText(const CommandSpec& spec) {
  std::string h = "Usage: kotobi " + spec.name + " [OPTIONS] " + spec.operands + "\n" +
                  spec.summary + "\n\nOptions:\n";
  for (const auto& o : spec.options) {
    std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
    // Pads the option column to 24 characters. A longer entry keeps its full length and is
    // followed by a single blank.
    if (left.size() < 24) left.resize(24, ' ');
    h += left + " " + o.help;
    // Defaults are shown only for options that take a value; a flag's default is never printed.
    if (!o.defaultValue.empty() && !o.valueName.empty()) h += " (default: " + o.defaultValue + ")";
    h += "\n";
  }
  h += "  --help                 show this help\n";
  return h;
}

std::optional<ParsedArgs> ParseCommand(const CommandSpec& spec,
                                       const std::vector<std::string>& args, size_t operands,
                                       std::ostream& out, std::ostream& err, int& code) {
  std::string error;
  auto parsed = Parse(spec, args, error);
  if (parsed && parsed->help) {
    out << HelpText(spec);
    code = kExitOk;
    return std::nullopt;
  }
  // An operands count of 0 turns this check off. For example, a count of 1 with two operands gives
  // "expected FILE.ej, got 2 operand(s)".
  if (parsed && operands && parsed->operands.size() != operands)
    error = "expected " + spec.operands + ", got " + std::to_string(parsed->operands.size()) +
            " operand(s)";
  if (!parsed || !error.empty()) {
    err << "kotobi " << spec.name << ": " << error << "\n" << HelpText(spec);
    code = kExitUsage;
    return std::nullopt;
  }
  return parsed;
}

int LanguageOption(const CommandSpec& spec, const ParsedArgs& parsed, std::ostream& err) {
  const std::string& value = parsed.values.at("--lang");
  const int language = ParseLanguage(value);
  if (language < 0)
    err << "kotobi " << spec.name << ": unknown language '" << value << "' (use en, eo or other)\n";
  return language;
}

int NotationOption(const CommandSpec& spec, const ParsedArgs& parsed, std::ostream& err) {
  const std::string& value = parsed.values.at("--notation");
  // A negative result means the value was refused; the message is printed here, and the caller
  // decides the exit status.
  const int notation = ParseNotation(value);
  if (notation < 0)
    err << "kotobi " << spec.name << ": unknown notation '" << value
        << "' (use 0 to 4; 0 reads every notation)\n";
  return notation;
}

}  // namespace kotobi::cli
