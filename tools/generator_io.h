// File handling shared by the dictionary generators (make_english_dictionary,
// make_esperanto_dictionary): reading the Debian data files with a message
// that names their package, EUC-JP conversion, atomic writes, and loading the
// English lexicon and EDICT the way both generators need them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/edict_inversion.h"

namespace kotobi::dictgen {

// A stop with a message for the user (the generator prints it and exits 1).
struct Failure {
  std::string message;
};

// The whole file; a missing or unreadable file names the Debian package that
// provides it.
std::string ReadFile(const std::string& path, const char* package);

// EUC-JP to UTF-8; a byte iconv cannot convert is skipped.
std::string EucJpToUtf8(const std::string& bytes);

// Writes through a temporary file renamed into place: the old file stays
// whole when writing fails.
void WriteFile(const std::string& path, const std::string& text);

// WordNet 3.0 from `wordnetDir` and, when the file exists, KANJIDIC (a
// missing KANJIDIC only warns, as `program`). Incomplete WordNet data stops.
void LoadEnglishLexicon(const std::string& wordnetDir, const std::string& kanjidicPath,
                        const char* program, Lexicon& lexicon);

// Calls `each` for every readable EDICT entry of the file and returns their
// number; a file with too few entries to be EDICT stops.
long ForEachEdictEntry(const std::string& edictPath,
                       const std::function<void(const EdictEntry&)>& each);

// Comment lines crediting EDICT, WordNet and KANJIDIC, for generated sources.
std::string EnglishSourcesAttribution();

// Reads a generator's command line: "--name VALUE" into the string `values`
// maps the name to, a switch of `switches` sets its flag, and every other
// word is an operand. Throws Failure with `usage` on an unknown option or a
// missing value.
void ReadGeneratorOptions(const std::vector<std::string>& args,
                          const std::map<std::string, std::string*>& values,
                          const std::map<std::string, bool*>& switches, const char* usage,
                          std::vector<std::string>& operands);

}  // namespace kotobi::dictgen
