// kotobi ej: parallel-text files (.ej) shown as text and exported for
// translation-memory tools.
#include <istream>
#include <ostream>

#include "app/parallel_export.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "frame/file_io.h"

namespace kotobi::cli {

namespace {

// Reads a parallel-text file and prints it or exports it for translation-memory tools. EjCommand
// picks show or export from the first argument and passes the remaining arguments on. Both
// subcommands start with ReadOperand, which parses options against the subcommand's spec, checks
// for exactly one operand and a known --lang value, reads and decodes the file, and settles the
// source language. Show then prints a listing. Export renders TMX or TSV and writes it to standard
// output or to a file. ReadOperand returns false whenever the caller must stop, help included, and
// leaves the exit status in its code parameter.
constexpr const char* kEjUsage =
    "Usage: kotobi ej SUBCOMMAND [OPTIONS] FILE.ej\n"
    "Reads parallel-text files (.ej: code page 932, a header line, then blocks of a\n"
    "marker line, a source line and a Japanese line).\n"
    "\n"
    "Subcommands:\n"
    "  show FILE.ej                        the blocks as readable UTF-8 text\n"
    "  export FILE.ej --to tmx|tsv [-o OUT] UTF-8 for translation-memory tools\n"
    "\n"
    "kotobi ej SUBCOMMAND --help describes a subcommand.\n";

// Both specs include this option, so Parse always seeds "--lang" with "auto". That is what lets
// ReadOperand call values.at("--lang") without a missing-key throw.
const OptionSpec kLangOption{"--lang", "auto|en|eo", "auto",
                             "source language (auto: eo when Esperanto letters occur)"};
const CommandSpec kShowSpec{"ej show", "FILE.ej",
                            "Prints the header line and every block as UTF-8 text; Esperanto\n"
                            "letters in Unicode.",
                            {kLangOption}};
// "--to" defaults to empty, so a missing --to reaches Export as "" and gets its own message there.
// An empty "-o" means standard output.
const CommandSpec kExportSpec{
    "ej export", "FILE.ej",
    "Writes the blocks as TMX 1.4b (one translation unit per block, source and \"ja\"\n"
    "segments) or as TSV (source TAB Japanese, one block per line), in UTF-8 with\n"
    "Esperanto letters in Unicode.",
    {{"--to", "tmx|tsv", "", "the export format (required)"},
     {"-o", "OUT", "", "the file to write (default: standard output)"},
     kLangOption}};

// Parses a subcommand's arguments and reads its one .ej operand.
bool ReadOperand(const CommandSpec& spec, const std::vector<std::string>& args, std::ostream& out,
                 std::ostream& err, ParsedArgs& parsed, ParallelText& text, std::string& language,
                 int& code) {
  std::string error;
  auto p = Parse(spec, args, error);
  // --help yields a successful exit before any file is read. A parse failure still takes
  // precedence, because Parse then returns no result even if --help came first.
  if (p && p->help) {
    out << HelpText(spec);
    code = kExitOk;
    return false;
  }
  // This error and the language error below both end at the single usage report further down. The
  // error.empty() test keeps the operand message from being overwritten.
  if (p && p->operands.size() != 1) error = "give one FILE.ej";
  const std::string lang = p ? p->values.at("--lang") : "";
  if (p && error.empty() && lang != "auto" && lang != "en" && lang != "eo")
    error = "unknown language '" + lang + "' (use auto, en or eo)";
  // When p is empty, the message is the one Parse left in error, such as "unknown option '--x'".
  if (!p || !error.empty()) {
    err << "kotobi " << spec.name << ": " << error << "\n" << HelpText(spec);
    code = kExitUsage;
    return false;
  }
  // The parsed and text out-parameters are only filled on the success path; every early return
  // leaves them as the caller passed them.
  parsed = *p;
  const std::string& path = parsed.operands[0];
  std::string bytes;
  if (!ReadWholeFile(path, bytes, error)) {
    err << "kotobi " << spec.name << ": cannot read " << path << ": " << error << "\n";
    // Files that cannot be read or decoded are data errors, not usage errors, so scripts can tell
    // them apart.
    code = kExitDataError;
    return false;
  }
  if (!DecodeParallelText(bytes, text, error)) {
    err << "kotobi " << spec.name << ": " << path << " is not a parallel-text file: " << error << "\n";
    code = kExitDataError;
    return false;
  }
  // "auto" is resolved here by GuessSourceLanguage over the decoded text. Show and Export
  // therefore receive the guessed value, never "auto".
  language = lang == "auto" ? GuessSourceLanguage(text) : lang;
  return true;
}

int Show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed;
  ParallelText text;
  std::string language;
  int code = kExitOk;
  // ReadOperand sets code on every false return, including the successful --help case.
  if (!ReadOperand(kShowSpec, args, out, err, parsed, text, language, code)) return code;
  out << ParallelTextListing(text, language);
  return kExitOk;
}

int Export(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed;
  ParallelText text;
  std::string language;
  int code = kExitOk;
  if (!ReadOperand(kExportSpec, args, out, err, parsed, text, language, code)) return code;
  // --to is only checked after the file has been read. With a missing --to and an unreadable file,
  // the read error is the one reported.
  const std::string& format = parsed.values.at("--to");
  std::string bytes;
  if (format == "tmx") {
    bytes = ParallelTextToTmx(text, language, KOTOBI_VERSION);
  } else if (format == "tsv") {
    bytes = ParallelTextToTsv(text, language);
  } else {
    // An empty value means --to was absent or given empty. For example, "--to csv" prints "unknown
    // format 'csv' (use --to tmx or --to tsv)".
    err << "kotobi ej export: " << (format.empty() ? "--to is required" : "unknown format '" + format + "'")
        << " (use --to tmx or --to tsv)\n";
    return kExitUsage;
  }
  const std::string& target = parsed.values.at("-o");
  // "-o -" also selects standard output. Parse takes the argument after "-o" as its value even
  // though it starts with '-'.
  if (target.empty() || target == "-") {
    out << bytes;
    return kExitOk;
  }
  std::string error;
  // Output is only built once; on a write failure nothing has been sent to out.
  if (!WriteFileAtomically(target, bytes, error)) {
    err << "kotobi ej export: cannot write " << target << ": " << error << "\n";
    return kExitDataError;
  }
  return kExitOk;
}

}  // namespace

int EjCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  // With no subcommand, usage goes to err with a usage status. An explicit help request, handled
  // below, goes to out with a success status.
  if (args.empty()) {
    err << kEjUsage;
    return kExitUsage;
  }
  const std::string& sub = args.front();
  // The subcommand name is dropped, so each subcommand's parser sees only its own options and
  // operand.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (sub == "--help" || sub == "-h" || sub == "help") {
    out << kEjUsage;
    return kExitOk;
  }
  if (sub == "show") return Show(rest, out, err);
  if (sub == "export") return Export(rest, out, err);
  err << "kotobi ej: unknown subcommand '" << sub << "'\n" << kEjUsage;
  return kExitUsage;
}

}  // namespace kotobi::cli
