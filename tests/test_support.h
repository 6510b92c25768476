// Helpers shared by the unit tests.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "dictionary/lookup_context.h"
#include "english/english_context.h"
#include "frame/session.h"
#include "japanese/conjugation.h"

namespace kotobi::testing {

inline std::string U8(u16view s) { return Utf16ToUtf8(s); }
inline u16 U16(std::string_view s) { return Utf8ToUtf16(s); }

// The stored tokens 0..LastToken-1 as UTF-8.
std::vector<std::string> Tokens(const Sentence& s);

// Word slot description for table fixtures: tokens first..end-1, class,
// Japanese and tag.
struct W {
  int first;
  int end;
  int cls;
  const char* japanese = "";
  const char* entry = "";
  int flags = 0;
  int source = 0;
};

// Fills the token table with `tokens` and word slots 0.. with `words`;
// LastWord and RangeEnd become the number of words, RangeStart 0, TableEnd 0.
void Fill(Session& s, const std::vector<std::string>& tokens, const std::vector<W>& words);

// One word as the front end and the earlier transfer steps leave it: its
// source tokens (blank-separated), class, Japanese and flags.
struct Wd {
  std::string tokens;
  int cls;
  std::string japanese;
  int flags = 0;
};

// Lays the words out one after the other, each over its own tokens, as Fill
// does with slots.
void FillWords(Session& s, const std::vector<Wd>& words);

// The Japanese texts of slots 0..LastWord-1 joined by "/".
std::string Japanese(const Sentence& s);
// The classes of slots 0..LastWord-1 joined by blanks.
std::string Classes(const Sentence& s);
// The Japanese texts of slots 0..LastWord joined by "/", the terminal slot
// at LastWord included.
std::string JapaneseThroughLast(const Sentence& s);
// Slots 0..LastWord-1 as "first-end class Japanese", a tag in braces,
// joined by " | ".
std::string Table(const Sentence& s);

// A message sink that drops every message.
class SilentSink : public MessageSink {
 public:
  void Show(const u16&, const u16&) override {}
};

// A message sink that keeps every message as "title | text", or the text
// alone when the title is empty.
class RecordingSink : public MessageSink {
 public:
  void Show(const u16& title, const u16& text) override;
  std::vector<std::string> messages;
};

// A dictionary image built from source lines; an error in the source fails
// the current test.
std::string FixtureImage(const std::string& source, bool encodedKeys = false);

// A session with a lookup context over dictionaries that are opened from
// source lines.
struct LookupFixture {
  // Opens a dictionary built from source lines in a slot.
  void Open(int slot, const std::string& source, bool encodedKeys = false);

  SilentSink sink;
  DictionaryFiles files{sink};
  const ConjugationTables tables = BuildConjugationTables();
  Session s;
  LookupContext lookup{s, files, tables};
};

// The same with the context the English passes and transfer steps take.
struct EnglishFixture : LookupFixture {
  EnglishContext e{lookup};
};

}  // namespace kotobi::testing
