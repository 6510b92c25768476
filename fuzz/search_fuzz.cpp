// libFuzzer target: arbitrary search patterns, as `kotobi dict search`
// takes them, against sound dictionaries: the shipped computing-terms
// dictionary (compej95.dic, found as the command line finds it), the same
// entries stored with encoded keys, and a small dictionary of awkward keys
// built here. Every search must end, and find exactly the entries a plain
// scan of the whole dictionary says its pattern matches, so the index
// binary search of the prefix and exact modes can neither miss nor add an
// entry.
//
// Input: the first byte chooses the dictionary (0..2); the rest is the
// pattern in UTF-8.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dictionary/dictionary_tool.h"
#include "dictionary/entry.h"
#include "frame/file_io.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace kotobi;
using namespace kotobi::fuzz;

constexpr char kTarget[] = "search_fuzz";

// Keys that sit at the edges of the slots and of the key order.
constexpr char kAwkwardSource[] =
    "0\tゼロ10\n1st\t第一50\n@\tアット10\nA\tエー10\nA.B\tエービー10\nA-to-B\tエートゥビー10\n"
    "Z\tゼット10\n[x\t括弧10\na\t一つの80\na b\t句10\na-b\t複合10\na.m.\t午前60\nab\t腹筋10\n"
    "abc\tエービーシー10\nb\tビー10\nc^evalo\t馬10\nc^i\tこれ20\nc\tシー10\ncan't\tできない30\n"
    "New York\tニューヨーク15\nu~\tウ10\nz\tゼット10\nzz\t眠り10\nzzz\tぐうぐう10\n"
    "{x\t波括弧10\n~a\tチルダ10\n日本\tにほん10\n本\tほん10\n";

struct Dictionary {
  DictionaryFiles files;
  std::vector<u16> entries;  // every entry in chain order, key as stored
  explicit Dictionary(MessageSink& sink) : files(sink) {}
};

QuietSink sink;
std::vector<std::unique_ptr<Dictionary>> dictionaries;

std::string BuildFrom(std::string_view source, bool encoded) {
  std::vector<SourceEntry> entries;
  ToolReport report;
  ParseDictionarySource(source, "search_fuzz", entries, report);
  if (!report.errors.empty()) Broken(kTarget, "a seed dictionary does not build", report.errors.front());
  std::string image = BuildDictionaryImage(entries, encoded, report);
  if (!report.errors.empty()) Broken(kTarget, "a seed dictionary does not build", report.errors.front());
  return image;
}

void Add(std::string image, const char* name) {
  auto d = std::make_unique<Dictionary>(sink);
  if (d->files.OpenDictionaryImage(0, Utf8ToUtf16(name), std::move(image)) < 0)
    Broken(kTarget, "cannot open", name);
  d->files.StartSearch(0, u"*");
  u16 entry;
  while (d->files.NextMatch(0, entry) == 1) d->entries.push_back(entry);
  dictionaries.push_back(std::move(d));
}

bool StartsWith(u16view s, u16view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(u16view s, u16view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }

// Whether a plain scan counts the entry as found: the modes as the
// documentation of `kotobi dict search` gives them.
bool Expected(const SearchState& q, bool encoded, u16view entry) {
  const size_t tab = entry.find(u'\t');
  const u16view stored = entry.substr(0, tab);
  const u16 key = encoded ? DecodeKey(stored) : u16(stored);
  if (q.mode != kModeFullText && !q.keyText.empty() && q.keyText[0] > u'z') return false;
  switch (q.mode) {
    case kModeAll: return true;
    case kModeFullText: return entry.find(q.keyText) != u16view::npos;
    case kModeContains: return key.find(q.keyText) != u16::npos;
    case kModeSuffix: return EndsWith(key, q.keyText);
    case kModeListing: return stored.substr(0, q.keyText.size()) >= u16view(q.keyText);
    case kModePrefix: return StartsWith(stored, q.keyText);
    case kModePrefixSuffix:
      // Beginning and end may overlap: "ab*b" finds "ab".
      return StartsWith(stored, q.keyText) && EndsWith(entry.substr(0, tab + 1), q.tailText);
    case kModeExact: return stored == u16view(q.keyText);
    default: return false;
  }
}

std::string Show(const std::vector<u16>& list) {
  std::string out;
  for (size_t i = 0; i < list.size() && i < 8; ++i) out += " [" + Utf16ToUtf8(list[i]) + "]";
  return std::to_string(list.size()) + out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string path = RequireDictionary(kTarget, "compej95");
  std::string image, error;
  if (!ReadWholeFile(path, image, error)) Broken(kTarget, "cannot read", path + ": " + error);
  std::vector<std::string> problems;
  std::string shortKeys;  // the keys that stay within 50 characters when encoded
  for (const u16& line : DumpDictionaryImage(image, problems)) {
    if (EncodeKey(line.substr(0, line.find(u'\t'))).size() <= kMaxPatternLength) shortKeys += Utf16ToUtf8(line) + "\n";
  }
  if (!problems.empty()) Broken(kTarget, "the dictionary does not dump", problems.front());
  Add(image, "compej95.dic");
  Add(BuildFrom(shortKeys, true), "compej95-encoded.dic");
  Add(BuildFrom(kAwkwardSource, false), "awkward.dic");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Dictionary& d = *dictionaries[data[0] % dictionaries.size()];
  const u16 pattern =
      ToInternalNotation(Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)));
  const int mode = d.files.StartSearch(0, pattern);
  const SearchState q = d.files.Slot(0)->search;
  std::vector<u16> found;
  u16 entry;
  int r;
  while ((r = d.files.NextMatch(0, entry)) == 1) {
    found.push_back(entry);
    if (found.size() > d.entries.size()) Broken(kTarget, "the search does not end", Utf16ToUtf8(pattern));
  }
  if (r == kPointerError || r == kMalformedEntry)
    Broken(kTarget, "a sound dictionary gives a read error", Utf16ToUtf8(pattern));
  std::vector<u16> expected;
  if (mode >= 0)
    for (const u16& e : d.entries)
      if (Expected(q, d.files.Slot(0)->keyEncoding == 1, e)) expected.push_back(e);
  if (found != expected)
    Broken(kTarget, ("mode " + std::to_string(mode) + " of \"" + Utf16ToUtf8(pattern) + "\" found").c_str(),
           Show(found) + " but a scan finds " + Show(expected));

  // The alternatives of the same search: one per alternative of the found
  // entries.
  d.files.StartSearch(0, pattern);
  size_t alternatives = 0, want = 0;
  u16 key, alternative;
  while (d.files.NextAlternative(0, key, alternative) == 1) ++alternatives;
  for (const u16& e : found)
    for (size_t i = e.find(u'\t'); i != u16::npos; i = e.find(u'\t', i + 1)) ++want;
  if (alternatives != want)
    Broken(kTarget, "the alternatives do not match the entries", Utf16ToUtf8(pattern));
  return 0;
}
