// kotobi: the command-line face of the translation engine.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

// Program entry point. It takes the first argument as the command, answers help and --version
// itself, and hands the remaining arguments and the standard streams to the matching command
// function. An exception escaping a command is printed with the command name and turned into a
// data-error status. A missing or unknown command prints the usage text to standard error with a
// usage-error status.
constexpr const char* kUsage =
    "Usage: kotobi COMMAND [OPTIONS] [ARGS...]\n"
    "English/Esperanto to Japanese translation aid.\n"
    "\n"
    "Commands:\n"
    "  translate  translate sentences into Japanese (or show them word by word)\n"
    "  tokens     print the tokens of each sentence\n"
    "  dict       build, dump, search, check and edit dictionary files\n"
    "  eval       translate a file of sentence pairs and score the result\n"
    "  ej         show parallel-text files (.ej) and export them as TMX or TSV\n"
    "\n"
    "kotobi COMMAND --help describes a command. Exit status: 0 success, 1 data or\n"
    "runtime error, 2 usage error.\n";

}  // namespace

int main(int argc, char** argv) {
  // Detaches the C++ standard streams from C stdio, which speeds the per-line reads and writes the
  // commands do through cin, cout and cerr.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << kUsage;
    return kotobi::cli::kExitUsage;
  }
  const std::string command = args.front();
  // The command name is removed, so each command function sees only its own options and operands.
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return kotobi::cli::kExitOk;
  }
  if (command == "--version") {
    std::cout << "kotobi " << KOTOBI_VERSION << "\n"
              << "English dictionaries built from EDICT and KANJIDIC (Electronic Dictionary Research\n"
              << "and Development Group, CC BY-SA 3.0) and WordNet 3.0 (Princeton University).\n"
              << "Esperanto dictionary built from the FreeDict Esperanto-English dictionary (ESPDIC,\n"
              << "Paul Denisowski; FreeDict edition, Sebastian Humenda; CC BY 3.0) through the above.\n";
    return kotobi::cli::kExitOk;
  }
  // Only the dispatch is guarded. An unknown command falls out of the try to the usage message
  // below.
  try {
    if (command == "translate")
      return kotobi::cli::TranslateCommand(args, std::cin, std::cout, std::cerr);
    if (command == "tokens") return kotobi::cli::TokensCommand(args, std::cin, std::cout, std::cerr);
    if (command == "dict") return kotobi::cli::DictCommand(args, std::cin, std::cout, std::cerr);
    if (command == "ej") return kotobi::cli::EjCommand(args, std::cin, std::cout, std::cerr);
    if (command == "eval") return kotobi::cli::EvalCommand(args, std::cin, std::cout, std::cerr);
  } catch (const std::exception& e) {
    // For example, a std::runtime_error("x") thrown inside translate prints "kotobi translate: x".
    std::cerr << "kotobi " << command << ": " << e.what() << "\n";
    return kotobi::cli::kExitDataError;
  }
  std::cerr << "kotobi: unknown command '" << command << "'\n" << kUsage;
  return kotobi::cli::kExitUsage;
}
