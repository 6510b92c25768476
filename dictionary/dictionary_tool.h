// The dictionary compiler, decompiler and checker.
//
// Source format (UTF-8 text): one entry per line, key TAB alternative
// [TAB alternative ...]; lines beginning with "#" and blank lines are
// ignored; several lines may share a key. Esperanto letters may be written as
// Unicode (ĉ ĝ ĥ ĵ ŝ ŭ) or in the internal notation (c^ ... u~).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/text.h"

namespace kotobi {

struct SourceEntry {
  std::string file;
  long line = 0;
  u16 key;
  std::vector<u16> alternatives;
};

// Problems are texts "file:line: reason".
struct ToolReport {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

// The internal notation of the Esperanto letters with diacritics
// ("ĉ" -> "c^", "Ŭ" -> "U~"; also a letter followed by a combining
// circumflex or breve).
u16 ToInternalNotation(u16view text);

// Why the source format cannot hold `key` as a headword, so that a dump
// of a file holding it would not build into the same file: a control
// character or one without a code page 932 form, a blank at either end
// (except the special headwords " !!u", " !!3"), a search pattern
// character ("*", or "=" first), or a "#" first (the line would read as a
// comment). Empty when the key is fine.
std::string KeyProblem(u16view key);

// Appends the entries of one source text; malformed lines go to
// report.errors and are skipped.
void ParseDictionarySource(std::string_view text, const std::string& file,
                           std::vector<SourceEntry>& entries, ToolReport& report);

// The bytes of a dictionary file holding the entries in search order; empty
// with report.errors when some entry cannot be stored. An entry too long for
// one record is split between alternatives into entries of the same key.
std::string BuildDictionaryImage(const std::vector<SourceEntry>& entries, bool encodedKeys,
                                 ToolReport& report);

struct DictionaryCheck {
  std::vector<std::string> problems;  // empty when every invariant holds
  std::vector<std::string> notes;     // what could not be verified
  long entries = 0;
  int records = 0;  // data records in the chain
  int emptyRecords = 0;
  int outsideChain = 0;  // empty records the chain does not reach
  int keyEncoding = 0;
};
// Verifies every invariant of a dictionary file image: size, index,
// checksum (when the file has one), chain (every record that holds
// anything reached once, in range, no loop), text areas, key order, slot ranges, and, unless
// `searches` is false, that an exact search finds every entry of every key.
// The structural checks alone (searches false) are what dump and edit
// demand of a file before they read or change it.
DictionaryCheck CheckDictionaryImage(const std::string& image, bool searches = true);

// The source form of a dictionary image: one line per entry in chain order,
// keys decoded when the file's keys are encoded. Entries that cannot be read
// (no TAB, broken chain) are reported in `problems`.
std::vector<u16> DumpDictionaryImage(const std::string& image, std::vector<std::string>& problems,
                                     int* keyEncoding = nullptr);

}  // namespace kotobi
