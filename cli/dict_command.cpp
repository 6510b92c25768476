// kotobi dict: the dictionary compiler, decompiler, search, check and edit.
#include <istream>
#include <ostream>
#include <sstream>

#include "app/dictionary_locations.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/dictionary_tool.h"
#include "dictionary/dictionary_update.h"
#include "dictionary/entry.h"
#include "frame/cp932.h"
#include "frame/file_io.h"

namespace kotobi::cli {

namespace {

// Printed to `out` for --help, and to `err` when the subcommand is missing or unknown.
constexpr const char* kDictUsage =
    "Usage: kotobi dict SUBCOMMAND [OPTIONS] ARGS...\n"
    "Builds, reads, checks and edits dictionary files (.dic).\n"
    "\n"
    "Subcommands:\n"
    "  build SOURCE... -o FILE.dic   compile source text into a dictionary file\n"
    "  dump FILE.dic                 print the entries back in source form\n"
    "  lookup FILE.dic WORD          print the alternatives of a headword\n"
    "  search FILE.dic PATTERN       print the entries a search pattern matches\n"
    "  check FILE.dic                verify the file and report what is wrong\n"
    "  edit FILE.dic HEADWORD        replace a headword's alternatives by the\n"
    "                                lines of standard input (with history);\n"
    "                                --delete removes it\n"
    "\n"
    "kotobi dict SUBCOMMAND --help describes a subcommand.\n";

// Build compares the --encoded-keys flag with "1" and checks separately that -o is not empty, so
// this spec does not make -o required.
const CommandSpec kBuildSpec{
    "dict build", "SOURCE...",
    "Compiles UTF-8 source files (key TAB alternative [TAB alternative...] per line,\n"
    "\"#\" comments) into a dictionary file. \"-\" reads standard input.",
    {{"-o", "FILE.dic", "", "the dictionary file to write (required)"},
     {"--encoded-keys", "", "", "store keys in the encoded form"}}};
const CommandSpec kDumpSpec{"dict dump", "FILE.dic",
                            "Prints every entry in chain order as a source line.", {}};
const CommandSpec kLookupSpec{"dict lookup", "FILE.dic WORD",
                              "Prints the alternatives of the headword WORD, one per line.", {}};
const CommandSpec kSearchSpec{
    "dict search", "FILE.dic PATTERN",
    "Prints the entries matched by PATTERN: WORD exact, X* prefix, X** listing from X,\n"
    "X*Y prefix and suffix, *X suffix, *X* keys containing X, =X entries containing X,\n"
    "* everything.",
    {{"--show-mode", "", "", "print the search mode first (\"mode N\")"}}};
const CommandSpec kCheckSpec{"dict check", "FILE.dic",
                             "Verifies every invariant of the file; exit status 1 when one fails.", {}};
const CommandSpec kEditSpec{
    "dict edit", "FILE.dic HEADWORD",
    "Stores the lines of standard input (one alternative per line) as the entries of\n"
    "HEADWORD, as the maintenance window does, and records the change in the history\n"
    "file beside the dictionary. Empty input is refused: --delete removes the headword.\n"
    "A bare name (\"engj95\") edits your own copy in $XDG_DATA_HOME/kotobi (default\n"
    "~/.local/share/kotobi), made from the shipped dictionary on the first edit; a rebuild\n"
    "or reinstall never touches it.",
    {{"--delete", "", "", "delete the headword's entries (standard input is not read)"}}};

// Unlike StderrSink, writes the message text without trimming it.
class StreamSink : public MessageSink {
 public:
  explicit StreamSink(std::ostream& err) : err_(err) {}
  void Show(const u16& title, const u16& text) override {
    err_ << "kotobi dict: " << (title.empty() ? "" : Utf16ToUtf8(title) + ": ") << Utf16ToUtf8(text)
         << "\n";
  }

 private:
  std::ostream& err_;
};

// Reads a source or dictionary file whole; "-" is standard input.
bool ReadInput(const std::string& path, std::istream& in, std::string& out, std::string& error) {
  // Standard input is read whole and always succeeds, even when it is empty.
  if (path == "-") {
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
  }
  return ReadWholeFile(path, out, error);
}

// The file a dictionary operand names: a path as given, a bare name found
// in the dictionary folders (user folder first).
std::string FileName(const std::string& operand) {
  // Reads the environment again on each call. OpenSlot calls it up to four times for one operand.
  return ResolveDictionary(operand, DictionaryFolders::FromEnvironment());
}

// The next step after a failure to read a dictionary.
std::string CheckHint(const std::string& path) {
  return "to see what is wrong with the file, run: kotobi dict check " + path;
}

// Opens the dictionary in slot 0; prints why when it cannot.
bool OpenSlot(DictionaryFiles& files, const std::string& operand, const std::string& command,
              std::ostream& err) {
  // A negative result is a failure, and OpenError gives the reason shown.
  const int r = files.OpenDictionaryFile(0, Utf8ToUtf16(FileName(operand)));
  if (r < 0)
    err << "kotobi " << command << ": cannot read " << FileName(operand) << ": " << files.OpenError() << "; "
        << CheckHint(FileName(operand)) << "\n";
  return r >= 0;
}

// Refuses a file that fails the structural checks, saying which failed.
bool Sound(const std::string& image, const std::string& path, const std::string& command, std::ostream& err) {
  const DictionaryCheck c = CheckDictionaryImage(image, false);
  if (c.problems.empty()) return true;
  // Only the first problem is named. For example, three problems print the first followed by "(and
  // 2 more problem(s))".
  err << "kotobi " << command << ": " << path << " is damaged: " << c.problems.front();
  if (c.problems.size() > 1) err << " (and " << c.problems.size() - 1 << " more problem(s))";
  err << "; nothing done; " << CheckHint(path) << "\n";
  return false;
}

// The key is decoded only when the slot stores keys encoded (keyEncoding 1). An entry that
// SplitEntry cannot split is returned unchanged.
u16 SourceForm(const DictionarySlot& s, u16view entry) {
  u16 key, alternatives;
  if (!SplitEntry(entry, key, alternatives)) return u16(entry);
  return (s.keyEncoding == 1 ? DecodeKey(key) : key) + u"\t" + alternatives;
}

int Build(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  int code = 0;
  // When parsing yields nothing (help shown or bad options), `code` holds the exit status to
  // return.
  const auto p = ParseCommand(kBuildSpec, args, 0, out, err, code);
  if (!p) return code;
  if (p->operands.empty() || p->values.at("-o").empty()) {
    err << "kotobi dict build: needs SOURCE... and -o FILE.dic\n" << HelpText(kBuildSpec);
    return kExitUsage;
  }
  std::vector<SourceEntry> entries;
  ToolReport report;
  for (const std::string& source : p->operands) {
    std::string text, error;
    if (!ReadInput(source, in, text, error)) {
      err << "kotobi dict build: cannot read " << source << ": " << error << "\n";
      return kExitDataError;
    }
    // Every source is parsed into the same entries and report, so errors from all files are
    // collected. An unreadable source stops the build at once.
    ParseDictionarySource(text, source, entries, report);
  }
  const bool encoded = p->values.at("--encoded-keys") == "1";
  // Entries that parsed are still built, so that every error is reported at once.
  const std::string image = BuildDictionaryImage(entries, encoded, report);
  // Warnings and errors are all printed first. A single error then means no file is written.
  for (const auto& w : report.warnings) err << "warning: " << w << "\n";
  for (const auto& e : report.errors) err << e << "\n";
  if (!report.errors.empty()) {
    err << "kotobi dict build: " << report.errors.size() << " error(s); nothing written\n";
    return kExitDataError;
  }
  const std::string target = FileName(p->values.at("-o"));
  std::string error;
  // The lock is held until Build returns, covering both the cleanup of leftover temporary files
  // and the write.
  DictionaryLock lock;
  if (!lock.Acquire(target, error)) {
    err << "kotobi dict build: cannot write " << target << ": " << error << "\n";
    return kExitDataError;
  }
  RemoveLeftoverTemporaryFiles(target);
  if (!WriteDictionaryFile(target, image, error)) {
    err << "kotobi dict build: cannot write " << target << ": " << error << "\n";
    return kExitDataError;
  }
  // One record of the image is not counted among the records reported.
  err << target << ": " << entries.size() << " source entries, " << image.size() / kRecordSize - 1
      << " records\n";
  return kExitOk;
}

int Dump(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  int code = 0;
  const auto p = ParseCommand(kDumpSpec, args, 1, out, err, code);
  if (!p) return code;
  const std::string path = FileName(p->operands[0]);
  std::string image, error;
  if (!ReadInput(path, in, image, error)) {
    err << "kotobi dict dump: cannot read " << path << ": " << error << "\n";
    return kExitDataError;
  }
  // A damaged file is refused before any line is printed.
  if (!Sound(image, path, "dict dump", err)) return kExitDataError;
  std::vector<std::string> problems;
  int encoding = 0;
  const auto lines = DumpDictionaryImage(image, problems, &encoding);
  // The header starts with "#", which build reads as a comment, so the dump can be fed straight
  // back to `dict build` with the flag it names.
  if (encoding == 1) out << "# keys stored encoded: build with --encoded-keys\n";
  for (const u16& line : lines) out << Utf16ToUtf8(line) << "\n";
  for (const auto& problem : problems) err << "kotobi dict dump: " << path << ": " << problem << "\n";
  // Lines are still printed when the dump reports problems, but the exit status is then 1.
  return problems.empty() ? kExitOk : kExitDataError;
}

int Lookup(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  int code = 0;
  const auto p = ParseCommand(kLookupSpec, args, 2, out, err, code);
  if (!p) return code;
  // The word is converted to the internal notation before the search, as search and edit also do.
  const u16 word = ToInternalNotation(Utf8ToUtf16(p->operands[1]));
  StreamSink sink(err);
  DictionaryFiles files(sink);
  if (!OpenSlot(files, p->operands[0], "dict lookup", err)) return kExitDataError;
  // Only a word that StartSearch treats as an exact headword is looked up. Patterns, an empty word
  // and overlong words exit with status 2.
  if (files.StartSearch(0, word) != kModeExact) {
    err << "kotobi dict lookup: \"" << p->operands[1]
        << "\" is not a headword (too long, or a pattern: use dict search)\n";
    return kExitUsage;
  }
  u16 key, alternative;
  int r, found = 0;
  // NextAlternative returns 1 for each alternative. Any other value ends the loop and is judged
  // below.
  while ((r = files.NextAlternative(0, key, alternative)) == 1) {
    out << Utf16ToUtf8(alternative) << "\n";
    ++found;
  }
  if (r == kPointerError || r == kMalformedEntry) {
    if (r == kMalformedEntry) err << "kotobi dict lookup: an entry without TAB ends the search\n";
    return kExitDataError;
  }
  // Reaching the end with no alternative counts as a data error, not as success.
  if (!found) {
    err << "kotobi dict lookup: " << p->operands[1] << ": not found\n";
    return kExitDataError;
  }
  return kExitOk;
}

int Search(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
  int code = 0;
  const auto p = ParseCommand(kSearchSpec, args, 2, out, err, code);
  if (!p) return code;
  StreamSink sink(err);
  DictionaryFiles files(sink);
  if (!OpenSlot(files, p->operands[0], "dict search", err)) return kExitDataError;
  // StartSearch returns a negative mode for an empty pattern or one of 51 or more characters.
  const int mode = files.StartSearch(0, ToInternalNotation(Utf8ToUtf16(p->operands[1])));
  // With --show-mode, the mode is printed even when it is negative, before the error message.
  if (p->values.at("--show-mode") == "1") out << "mode " << mode << "\n";
  if (mode < 0) {
    err << "kotobi dict search: " << (p->operands[1].empty() ? "an empty pattern" : "a pattern of 51 or more characters")
        << " finds nothing\n";
    return kExitDataError;
  }
  u16 entry;
  int r;
  while ((r = files.NextMatch(0, entry)) == 1) out << Utf16ToUtf8(SourceForm(*files.Slot(0), entry)) << "\n";
  // Only a malformed entry gets a message here, but a pointer error also makes the exit status 1.
  if (r == kMalformedEntry) err << "kotobi dict search: an entry without TAB ends the search\n";
  return r == kPointerError || r == kMalformedEntry ? kExitDataError : kExitOk;
}

int Check(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  int code = 0;
  const auto p = ParseCommand(kCheckSpec, args, 1, out, err, code);
  if (!p) return code;
  const std::string path = FileName(p->operands[0]);
  std::string image, error;
  if (!ReadInput(path, in, image, error)) {
    err << "kotobi dict check: cannot read " << path << ": " << error << "\n";
    return kExitDataError;
  }
  // Unlike Sound, which passes false, this runs the check with its default argument. Notes and
  // problems both go to `out`.
  const DictionaryCheck c = CheckDictionaryImage(image);
  for (const auto& note : c.notes) out << path << ": note: " << note << "\n";
  for (const auto& problem : c.problems) out << path << ": " << problem << "\n";
  if (!c.problems.empty()) return kExitDataError;
  // The summary is printed only when no problem was found.
  out << path << ": ok: " << c.entries << " entries in " << c.records << " records (" << c.emptyRecords
      << " empty), keys " << (c.keyEncoding == 1 ? "encoded" : "as written") << "\n";
  return kExitOk;
}

int Edit(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
         const WriteStepHook& writeStep) {
  int code = 0;
  const auto p = ParseCommand(kEditSpec, args, 2, out, err, code);
  if (!p) return code;
  bool valid = true;
  const u16 headword = ToInternalNotation(Utf8ToUtf16(p->operands[1], &valid));
  // A "*" or a leading "=" (ASCII or full-width) would make the headword a search pattern, and
  // TAB, CR or LF would break its source line.
  if (!valid || headword.empty() || Contains(headword, u"*") || Contains(headword, u"＊") ||
      headword[0] == u'=' || headword[0] == u'＝' || headword.find_first_of(u"\t\r\n") != u16::npos) {
    err << "kotobi dict edit: \"" << p->operands[1] << "\" cannot be a headword\n";
    return kExitUsage;
  }
  // A headword whose first unit lies above 'z', such as "é" or any kana, is refused with a message
  // in Japanese.
  if (headword[0] > u'z') {
    err << "kotobi dict edit: " << Utf16ToUtf8(u"見出し語が正しくありません") << "\n";
    return kExitUsage;
  }
  const bool remove = p->values.at("--delete") == "1";
  // Only headwords the source format can hold, so that `dict dump` then
  // `dict build` keeps every entry; such a headword already in a file can
  // still be deleted.
  if (const std::string problem = KeyProblem(headword); !problem.empty() && !remove) {
    err << "kotobi dict edit: " << problem << ", so it cannot be a headword; nothing changed\n";
    return kExitUsage;
  }
  std::vector<u16> lines;
  std::string raw;
  // With --delete, standard input is never read. `n` counts lines from 1 for the messages.
  for (long n = 1; !remove && std::getline(in, raw); ++n) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    bool ok = true;
    // Only trailing blanks are removed, so leading blanks stay part of the alternative.
    const u16 line = TrimRight(ToInternalNotation(Utf8ToUtf16(raw, &ok)));
    if (!ok) {
      err << "kotobi dict edit: line " << n << ": invalid UTF-8\n";
      return kExitDataError;
    }
    for (const char16_t c : line) {
      // TAB is the only control character allowed inside a line.
      if (c < 0x20 && c != u'\t') {
        err << "kotobi dict edit: line " << n << ": control character\n";
        return kExitDataError;
      }
    }
    // The control check runs first, so a line of blanks containing a control character is still
    // refused rather than skipped.
    if (Trim(line).empty()) continue;
    bool lossless = true;
    // The encoding is done only to learn whether it is lossless. The encoded bytes are discarded.
    Cp932::Get().Encode(line, &lossless);
    if (!lossless) {
      err << "kotobi dict edit: line " << n << ": a character has no code page 932 form\n";
      return kExitDataError;
    }
    lines.push_back(line);
  }
  if (lines.empty() && !remove) {
    err << "kotobi dict edit: no lines on standard input; nothing changed (to delete \"" << p->operands[1]
        << "\", use --delete)\n";
    return kExitUsage;
  }
  u16 content;
  // Lines are joined with CR LF and no line end follows the last. For example, "a" and "b" give
  // "a\r\nb". With --delete the content is empty.
  for (size_t i = 0; i < lines.size(); ++i) content += (i ? u"\r\n" : u"") + lines[i];

  // A shipped dictionary is edited in the user's own copy.
  EditTarget target;
  std::string error;
  ToolReport emptyReport;
  // The image of a dictionary with no entries is passed in. The message below reports when that is
  // what got made, because there was no shipped file to copy.
  if (!PrepareDictionaryForEdit(p->operands[0], DictionaryFolders::FromEnvironment(),
                                BuildDictionaryImage({}, false, emptyReport), target, error)) {
    err << "kotobi dict edit: " << error << "\n";
    return kExitDataError;
  }
  // Nothing is printed when an existing file is edited.
  if (target.created && target.shipped.empty())
    err << "kotobi dict edit: made the empty dictionary " << target.path << "\n";
  else if (target.created)
    err << "kotobi dict edit: editing your own copy " << target.path << " (made from "
        << target.shipped << ", which stays unchanged)\n";
  // The file is read, checked, edited and written under the lock, so that
  // no other writer changes it in between.
  const std::string& fileName = target.path;
  StreamSink sink(err);
  DictionaryFiles files(sink);
  DictionaryEditor editor(files, sink);
  editor.writeStep = writeStep;
  if (!editor.Lock(Utf8ToUtf16(fileName), error)) {
    err << "kotobi dict edit: " << fileName << ": " << error << "; nothing changed\n";
    return kExitDataError;
  }
  if (!OpenSlot(files, fileName, "dict edit", err)) return kExitDataError;
  // Checks the image that is already loaded in slot 0, the same bytes the editor will change.
  if (!Sound(files.Slot(0)->Image(), fileName, "dict edit", err)) return kExitDataError;
  if (const std::string reason = ReadOnlyReason(fileName); !reason.empty()) {
    err << "kotobi dict edit: " << fileName << ": " << reason << "\n";
    return kExitDataError;
  }
  // The length is measured in the form the editor stores, which is known only after the file is
  // open. Anything over kMaxPatternLength exits with status 2.
  if (editor.StoredHeadword(headword).size() > kMaxPatternLength) {
    err << "kotobi dict edit: the headword is longer than 50 characters\n";
    return kExitUsage;
  }
  const u16 path = DictionaryPathWithExtension(Utf8ToUtf16(fileName));
  // The history file is opened before any change, so a failure here leaves the dictionary
  // untouched.
  if (!editor.OpenHistory(path, error)) {
    err << "kotobi dict edit: cannot open the history file " << Utf16ToUtf8(HistoryPath(path)) << ": " << error
        << "; nothing changed\n";
    return kExitDataError;
  }
  u16 old;
  // A nonzero `had` means the headword already has entries. The old content is not used here.
  const int had = editor.FetchForEdit(headword, old);
  if (remove && !had) {
    err << "kotobi dict edit: " << p->operands[1] << ": not found; nothing to delete\n";
    return kExitDataError;
  }
  // A negative result from StoreEdit is a failure, 0 means nothing changed, and anything else
  // means the file was changed.
  const int r = editor.StoreEdit(headword, content);
  if (r < 0) {
    err << "kotobi dict edit: " << p->operands[1] << ": not changed\n";
    return kExitDataError;
  }
  // For example, two lines for a new headword print "WORD: added with 2 line(s)". Empty content
  // with a change prints "deleted".
  out << p->operands[1] << ": "
      << (r == 0 ? "unchanged"
                 : lines.empty() ? "deleted"
                                 : (had ? "replaced by " : "added with ") + std::to_string(lines.size()) + " line(s)")
      << "\n";
  return kExitOk;
}

}  // namespace

int DictCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err, const WriteStepHook& writeStep) {
  // With no arguments, the usage goes to `err` and the exit status is 2.
  if (args.empty()) {
    err << kDictUsage;
    return kExitUsage;
  }
  const std::string& sub = args.front();
  // The subcommand's own name is dropped, so each handler sees only its operands and options.
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (sub == "--help" || sub == "-h" || sub == "help") {
    out << kDictUsage;
    return kExitOk;
  }
  if (sub == "build") return Build(rest, in, out, err);
  if (sub == "dump") return Dump(rest, in, out, err);
  if (sub == "lookup") return Lookup(rest, in, out, err);
  if (sub == "search") return Search(rest, in, out, err);
  if (sub == "check") return Check(rest, in, out, err);
  // writeStep reaches only the edit subcommand, the only one handed the hook.
  if (sub == "edit") return Edit(rest, in, out, err, writeStep);
  err << "kotobi dict: unknown subcommand '" << sub << "'\n" << kDictUsage;
  return kExitUsage;
}

}  // namespace kotobi::cli
