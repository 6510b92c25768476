#include "dictionary/dictionary_tool.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "dictionary/dictionary_file.h"
#include "dictionary/entry.h"
#include "frame/cp932.h"

namespace kotobi {

namespace {

constexpr char16_t kTab = u'\t';

std::string Where(const std::string& file, long line) { return file + ":" + std::to_string(line) + ": "; }

std::string CodePoint(char16_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// A short quotation of a text for messages.
std::string Quote(u16view text) {
  constexpr size_t kShown = 30;
  std::string q = "\"" + Utf16ToUtf8(text.substr(0, kShown));
  if (text.size() > kShown) q += "...";
  return q + "\"";
}

// Whether some character cannot stand in a record: a control character
// (NUL included) or one without a code page 932 form; `reason` says which.
bool HasUnstorable(u16view text, std::string& reason) {
  const Cp932& cp = Cp932::Get();
  for (const char16_t c : text) {
    if (c == kTab) continue;
    if (c < 0x20 || c == 0x7F) {
      reason = "control character " + CodePoint(c);
      return true;
    }
    if (!cp.Encodable(c)) {
      reason = "character " + CodePoint(c) + " has no code page 932 form";
      return true;
    }
  }
  return false;
}

bool IsBlank(char16_t c) { return c == u' ' || c == 0x3000; }

struct Packed {
  u16 key;  // stored form
  u16 text;  // key TAB alternatives CR
  size_t order = 0;
};

void Fail(std::vector<std::string>& problems, std::string text) {
  problems.push_back(std::move(text));
}

std::string RecordName(int n) { return "record " + std::to_string(n) + ": "; }

}  // namespace

u16 ToInternalNotation(u16view text) {
  u16 out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    switch (c) {
      case u'ĉ': out += u"c^"; break;
      case u'Ĉ': out += u"C^"; break;
      case u'ĝ': out += u"g^"; break;
      case u'Ĝ': out += u"G^"; break;
      case u'ĥ': out += u"h^"; break;
      case u'Ĥ': out += u"H^"; break;
      case u'ĵ': out += u"j^"; break;
      case u'Ĵ': out += u"J^"; break;
      case u'ŝ': out += u"s^"; break;
      case u'Ŝ': out += u"S^"; break;
      case u'ŭ': out += u"u~"; break;
      case u'Ŭ': out += u"U~"; break;
      case 0x0302: out += u"^"; break;  // combining circumflex
      case 0x0306: out += u"~"; break;  // combining breve
      default: out.push_back(c);
    }
  }
  return out;
}

std::string KeyProblem(u16view key) {
  if (key.empty()) return "empty key";
  std::string reason;
  if (HasUnstorable(key, reason)) return reason;
  if (key.find(kTab) != u16view::npos) return "key " + Quote(key) + " holds a TAB";
  // Lookups take words without blanks around them: such a key would never
  // be found. The special headwords of the Esperanto dictionary (" !!u",
  // " !!3") begin with a blank on purpose; their readers ask for them so.
  if (IsBlank(key.back()) || (IsBlank(key.front()) && !StartsWith(key, u" !!")))
    return "key " + Quote(key) + " begins or ends with a blank";
  if (Contains(key, u"*") || Contains(key, u"＊") || key.front() == u'=')
    return "key " + Quote(key) + " holds a search pattern character (\"*\", or \"=\" first)";
  // A source line that begins with "#" is a comment: the entry would be
  // lost when a dump of the file is built again.
  if (key.front() == u'#') return "key " + Quote(key) + " begins with \"#\", which makes its line a comment";
  return std::string();
}

void ParseDictionarySource(std::string_view text, const std::string& file,
                           std::vector<SourceEntry>& entries, ToolReport& report) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  long number = 0;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(from, end - from);
    from = end + 1;
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    if (raw.find_first_not_of(" \t") == std::string_view::npos || raw.front() == '#') continue;
    const std::string where = Where(file, number);
    bool valid = true;
    const u16 line = ToInternalNotation(Utf8ToUtf16(raw, &valid));
    if (!valid) {
      report.errors.push_back(where + "invalid UTF-8");
      continue;
    }
    const size_t tab = line.find(kTab);
    if (tab == u16::npos) {
      report.errors.push_back(where + "no TAB between the key and the alternatives");
      continue;
    }
    if (tab == 0) {
      report.errors.push_back(where + "empty key");
      continue;
    }
    std::string reason;
    if (HasUnstorable(line, reason)) {
      report.errors.push_back(where + reason);
      continue;
    }
    SourceEntry e;
    e.file = file;
    e.line = number;
    e.key = line.substr(0, tab);
    if (const std::string problem = KeyProblem(e.key); !problem.empty()) {
      report.errors.push_back(where + problem);
      continue;
    }
    e.alternatives = SplitAlternatives(u16view(line).substr(tab + 1));
    bool emptyAlternative = false;
    for (size_t i = 0; i < e.alternatives.size(); ++i) {
      if (e.alternatives[i].empty()) {
        report.errors.push_back(where + "alternative " + std::to_string(i + 1) + " is empty");
        emptyAlternative = true;
        break;
      }
    }
    if (emptyAlternative) continue;
    if (e.key[0] > u'z')
      report.warnings.push_back(where + "key " + Quote(e.key) +
                                " begins with a character above \"z\": only a full-text "
                                "search (=...) finds it");
    entries.push_back(std::move(e));
  }
}

std::string BuildDictionaryImage(const std::vector<SourceEntry>& entries, bool encodedKeys,
                                 ToolReport& report) {
  const Cp932& cp = Cp932::Get();
  std::vector<Packed> packed;
  const size_t errorsBefore = report.errors.size();
  for (const SourceEntry& e : entries) {
    const std::string where = Where(e.file, e.line);
    // The key as it reads back from the file: a few characters share a code
    // with another (WAVE DASH is stored as FULLWIDTH TILDE), and the order
    // of the records must be that of the keys the readers see.
    const u16 written = encodedKeys ? EncodeKey(e.key) : e.key;
    const u16 key = cp.Decode(cp.Encode(written));
    // An encoded "<" reads back as a blank: the key must not end in one.
    const u16 decoded = encodedKeys ? DecodeKey(key) : u16();
    if (!decoded.empty() && IsBlank(decoded.back())) {
      report.errors.push_back(where + "key " + Quote(e.key) + " ends with a blank in its decoded form");
      continue;
    }
    if (encodedKeys && EncodeKey(decoded) != key) {
      report.errors.push_back(where + "key " + Quote(e.key) +
                              " does not read back the same from its encoded form");
      continue;
    }
    if (key.size() > kMaxPatternLength) {
      report.errors.push_back(where + "key " + Quote(e.key) + " is longer than 50 characters" +
                              (encodedKeys ? " in its encoded form" : ""));
      continue;
    }
    // Key, TAB, alternatives and CR within one record's text area; a longer
    // line continues as further entries of the same key.
    const int keyBytes = cp.ByteLength(key) + 1;
    u16 text = key + kTab;
    int bytes = keyBytes;
    bool fits = true;
    for (size_t i = 0; i < e.alternatives.size(); ++i) {
      const int altBytes = cp.ByteLength(e.alternatives[i]);
      if (keyBytes + altBytes + 1 > kTextAreaSize) {
        report.errors.push_back(where + "alternative " + std::to_string(i + 1) + " is too long: " +
                                std::to_string(keyBytes + altBytes + 1) +
                                " bytes with key, TAB and CR; a record holds 254");
        fits = false;
        break;
      }
      const bool firstInEntry = bytes == keyBytes;
      if (!firstInEntry && bytes + 1 + altBytes + 1 > kTextAreaSize) {
        packed.push_back({key, text + u'\r', 0});
        text = key + kTab;
        bytes = keyBytes;
      }
      if (bytes != keyBytes) {
        text += kTab;
        ++bytes;
      }
      text += e.alternatives[i];
      bytes += altBytes;
    }
    if (!fits) continue;
    packed.push_back({key, text + u'\r', 0});
  }
  if (report.errors.size() != errorsBefore) return std::string();
  for (size_t i = 0; i < packed.size(); ++i) packed[i].order = i;
  // Search order: by key, character code by character code; entries of one
  // key keep their source order. Slots follow the same order, since every
  // character outside ASCII has a first Shift_JIS byte above "z".
  std::stable_sort(packed.begin(), packed.end(),
                   [](const Packed& a, const Packed& b) { return a.key < b.key; });

  std::vector<std::string> records;  // text areas of records 1, 2, ...
  std::array<int, 54> first{};       // I[1..53]
  std::string current;
  auto closeRecord = [&] {
    if (!current.empty()) records.push_back(current);
    current.clear();
  };
  size_t next = 0;
  for (int slot = 1; slot <= 52; ++slot) {
    closeRecord();
    first[slot] = static_cast<int>(records.size()) + 1;
    while (next < packed.size() && InitialSlot(packed[next].key) == slot) {
      const std::string bytes = cp.Encode(packed[next].text);
      if (current.size() + bytes.size() > static_cast<size_t>(kTextAreaSize)) closeRecord();
      current += bytes;
      ++next;
    }
  }
  closeRecord();
  // The chain ends in an empty record, and I[53] names it. A search of
  // slot 52 stops when the chain reaches I[53]; were I[53] the number just
  // past the file, the first record an update appends would get that number
  // and the entries moved into it would be cut off from slot 52. The empty
  // record also gives a key added to an empty slot 52 its place.
  records.emplace_back();
  first[53] = static_cast<int>(records.size());
  if (records.size() + 1 > static_cast<size_t>(kMaxRecords) - 1) {
    report.errors.push_back("the dictionary needs " + std::to_string(records.size() + 1) +
                            " records; 16-bit record numbers reach 32767");
    return std::string();
  }

  std::string image(static_cast<size_t>(records.size() + 1) * kRecordSize, '\0');
  for (int n = 1; n <= 53; ++n) WriteInt16(image, static_cast<size_t>(2 * (n - 1)), static_cast<int16_t>(first[n]));
  WriteInt16(image, 116, static_cast<int16_t>(encodedKeys ? 1 : 0));
  WriteInt16(image, 118, 9999);
  WriteInt16(image, 254, static_cast<int16_t>(records.size()));
  for (size_t i = 0; i < records.size(); ++i) {
    const size_t base = (i + 1) * kRecordSize;
    image.replace(base, records[i].size(), records[i]);
    const bool last = i + 1 == records.size();
    WriteInt16(image, base + kTextAreaSize, static_cast<int16_t>(last ? 0 : i + 2));
  }
  StampChecksum(image);
  return image;
}

namespace {

struct Chain {
  std::vector<int> order;
  bool sound = true;
};

Chain WalkChain(const std::string& image, int recordCount, std::vector<std::string>& problems) {
  Chain c;
  std::vector<bool> seen(static_cast<size_t>(std::max(recordCount, 1)), false);
  int from = 0, r = 1;
  while (r != 0) {
    if (r < 1 || r >= recordCount) {
      Fail(problems, from == 0 ? "the file has no record 1"
                               : RecordName(from) + "next-record pointer " + std::to_string(r) +
                                     " lies outside the file (records 1.." +
                                     std::to_string(recordCount - 1) + ")");
      c.sound = false;
      break;
    }
    if (seen[static_cast<size_t>(r)]) {
      Fail(problems, RecordName(from) + "the chain loops back to record " + std::to_string(r));
      c.sound = false;
      break;
    }
    seen[static_cast<size_t>(r)] = true;
    c.order.push_back(r);
    from = r;
    r = ReadInt16(image, static_cast<size_t>(r) * kRecordSize + kTextAreaSize);
  }
  return c;
}

class SilentSink : public MessageSink {
 public:
  void Show(const u16& title, const u16& text) override {
    messages.push_back(Utf16ToUtf8(title.empty() ? text : title + u": " + text));
  }
  std::vector<std::string> messages;
};

}  // namespace

DictionaryCheck CheckDictionaryImage(const std::string& image, bool searches) {
  DictionaryCheck c;
  auto& problems = c.problems;
  if (image.empty()) {
    Fail(problems, "the file is empty");
    return c;
  }
  if (image.size() % kRecordSize != 0)
    Fail(problems, "the size " + std::to_string(image.size()) + " is not a multiple of 256 (the last record is cut)");
  const int recordCount = static_cast<int>((image.size() + kRecordSize - 1) / kRecordSize);
  if (recordCount < 2) {
    Fail(problems, "the file has no data record");
    return c;
  }
  uint32_t stored = 0, computed = 0;
  switch (VerifyChecksum(image, &stored, &computed)) {
    case ChecksumState::kAbsent:
      c.notes.push_back("no checksum in the index (written before checksums or by another program): "
                        "changed bytes cannot be detected");
      break;
    case ChecksumState::kDiffers: {
      char text[120];
      std::snprintf(text, sizeof text, "checksum: the index records %08X but the contents give %08X", stored,
                    computed);
      Fail(problems, std::string(text) + " (the file was changed or damaged after it was written)");
      break;
    }
    case ChecksumState::kMatches: break;
  }
  std::array<int16_t, 129> index{};
  for (int n = 1; n <= 128; ++n) index[n] = ReadInt16(image, static_cast<size_t>(2 * (n - 1)));
  c.keyEncoding = index[59];
  const int fault = IndexFault(index);
  if (fault == 60) {
    Fail(problems, "index: I[60] is " + std::to_string(index[60]) + ", not 9999");
  } else if (fault) {
    Fail(problems, "index: I[" + std::to_string(fault - 1) + "] = " + std::to_string(index[fault - 1]) +
                       " is above I[" + std::to_string(fault) + "] = " + std::to_string(index[fault]));
  }
  if (index[59] != 0 && index[59] != 1)
    Fail(problems, "index: the key-encoding flag I[59] is " + std::to_string(index[59]) + ", not 0 or 1");
  if (index[1] != 1) Fail(problems, "index: I[1] is " + std::to_string(index[1]) + ", not 1 (the first data record)");
  if (index[53] < index[52])
    Fail(problems, "index: I[53] = " + std::to_string(index[53]) + " is below I[52] = " + std::to_string(index[52]));
  for (int n = 1; n <= 53; ++n) {
    if (index[n] < 1 || index[n] > recordCount) {
      Fail(problems, "index: I[" + std::to_string(n) + "] = " + std::to_string(index[n]) +
                         " lies outside the file (records 1.." + std::to_string(recordCount - 1) + ")");
      break;
    }
  }
  if (index[128] != recordCount - 1)
    Fail(problems, "index: the last record I[128] is " + std::to_string(index[128]) + " but the file's last record is " +
                       std::to_string(recordCount - 1));

  const Chain chain = WalkChain(image, recordCount, problems);
  c.records = static_cast<int>(chain.order.size());
  {
    std::vector<bool> inChain(static_cast<size_t>(recordCount), false);
    for (const int r : chain.order) inChain[static_cast<size_t>(r)] = true;
    // A record outside the chain that holds nothing loses nothing: the
    // update takes empty records out of the chain when a run of them would
    // stop searches, and those inside the initial slots keep their numbers
    // (the binary search passes over empty records). Any other record that
    // the chain misses has lost its entries.
    std::vector<int> missing;
    for (int r = 1; r < recordCount; ++r) {
      if (inChain[static_cast<size_t>(r)]) continue;
      const size_t base = static_cast<size_t>(r) * kRecordSize;
      const size_t end = std::min(image.size(), base + kTextAreaSize);
      if (std::all_of(image.begin() + static_cast<std::ptrdiff_t>(base), image.begin() + static_cast<std::ptrdiff_t>(end),
                      [](char b) { return b == '\0'; }))
        ++c.outsideChain;
      else
        missing.push_back(r);
    }
    if (chain.sound && c.outsideChain > 0)
      c.notes.push_back(std::to_string(c.outsideChain) +
                        " empty record(s) outside the chain (taken out by edits that shrank long entries; "
                        "they hold nothing)");
    if (chain.sound && !missing.empty()) {
      std::string list;
      for (size_t i = 0; i < missing.size() && i < 10; ++i) list += (i ? ", " : "") + std::to_string(missing[i]);
      if (missing.size() > 10) list += ", ...";
      Fail(problems, std::to_string(missing.size()) + " record(s) not reached from record 1: " + list);
    }
  }

  // Text areas and key order along the chain.
  std::map<u16, long> keyCounts;
  std::vector<u16> keysInOrder;
  u16 previous;
  bool havePrevious = false;
  int emptyRun = 0, longestEmptyRun = 0;
  for (const int r : chain.order) {
    const DictionaryRecord rec = DecodeRecord(image, r);
    if (rec.trailingBytes)
      Fail(problems, RecordName(r) + "bytes after the last entry (a text without CR, or garbage)");
    if (!rec.validText) Fail(problems, RecordName(r) + "text that is not valid Shift_JIS");
    if (rec.entries.empty()) {
      ++c.emptyRecords;
      longestEmptyRun = std::max(longestEmptyRun, ++emptyRun);
    } else {
      emptyRun = 0;
    }
    for (const auto& [from, length] : rec.entries) {
      const u16view entry = u16view(rec.text).substr(from, length);
      const size_t tab = entry.find(kTab);
      if (tab == u16view::npos || tab == 0) {
        Fail(problems, RecordName(r) + (tab == 0 ? "entry with an empty key: " : "entry without TAB: ") + Quote(entry));
        continue;
      }
      ++c.entries;
      const u16 key(entry.substr(0, tab));
      if (havePrevious && key < previous)
        Fail(problems, RecordName(r) + "key " + Quote(key) + " comes after " + Quote(previous) + " (keys out of order)");
      previous = key;
      havePrevious = true;
      if (keyCounts[key]++ == 0) keysInOrder.push_back(key);
    }
  }
  if (longestEmptyRun >= kMaxRecordsPerRead)
    Fail(problems, std::to_string(longestEmptyRun) + " records in a row hold no entry; a search stops with a " +
                       "pointer error after " + std::to_string(kMaxRecordsPerRead));

  // Within the records of each initial slot, first keys ascend in
  // record-number order (the binary search relies on it).
  if (!fault) {
    for (int s = 1; s <= 52; ++s) {
      u16 last;
      bool have = false;
      for (int r = std::max<int>(index[s], 1); r < index[s + 1] && r < recordCount; ++r) {
        const DictionaryRecord rec = DecodeRecord(image, r);
        if (rec.empty || rec.entries.empty()) continue;
        // Keys, not whole entries: one headword's entries may span records
        // in any text order.
        const u16view first = u16view(rec.text).substr(rec.entries[0].first, rec.entries[0].second);
        const u16 head(first.substr(0, first.find(kTab)));
        if (have && head < last) {
          Fail(problems, RecordName(r) + "first entry sorts below that of an earlier record of initial slot " +
                             std::to_string(s));
          break;
        }
        last = head;
        have = true;
      }
    }
  }

  // Every key is found by an exact search, with all its entries.
  if (searches && problems.empty()) {
    SilentSink sink;
    DictionaryFiles files(sink);
    if (files.OpenDictionaryImage(0, u"check", image) >= 0) {
      for (const u16& key : keysInOrder) {
        if (key[0] > u'z' || key.size() > kMaxPatternLength || Contains(key, u"*") || key[0] == u'=') continue;
        files.StartPreparedSearch(0, key);
        long found = 0;
        u16 entry;
        int r;
        while ((r = files.NextMatch(0, entry)) == 1) ++found;
        if (found != keyCounts[key] || r == kPointerError || r == kMalformedEntry) {
          Fail(problems, "an exact search for " + Quote(c.keyEncoding == 1 ? DecodeKey(key) : key) + " finds " +
                             std::to_string(found) + " of its " + std::to_string(keyCounts[key]) + " entries" +
                             (sink.messages.empty() ? "" : " (" + sink.messages.back() + ")"));
          if (problems.size() > 20) break;
        }
      }
    }
  }
  return c;
}

std::vector<u16> DumpDictionaryImage(const std::string& image, std::vector<std::string>& problems,
                                     int* keyEncoding) {
  std::vector<u16> lines;
  const int recordCount = static_cast<int>((image.size() + kRecordSize - 1) / kRecordSize);
  const int encoding = ReadInt16(image, 116);
  if (keyEncoding) *keyEncoding = encoding;
  if (recordCount < 2) {
    problems.push_back(image.empty() ? "the file is empty" : "the file has no data record");
    return lines;
  }
  const Chain chain = WalkChain(image, recordCount, problems);
  for (const int r : chain.order) {
    const DictionaryRecord rec = DecodeRecord(image, r);
    for (const auto& [from, length] : rec.entries) {
      const u16view entry = u16view(rec.text).substr(from, length);
      const size_t tab = entry.find(kTab);
      if (tab == u16view::npos || tab == 0) {
        problems.push_back(RecordName(r) + "entry without key and TAB skipped: " + Quote(entry));
        continue;
      }
      const u16 key = encoding == 1 ? DecodeKey(entry.substr(0, tab)) : u16(entry.substr(0, tab));
      if (key.empty()) {
        problems.push_back(RecordName(r) + "entry whose key decodes to nothing skipped: " + Quote(entry));
        continue;
      }
      // Written by an edit before such headwords were refused: the line
      // would read as a comment and the entry be lost on the next build.
      if (key.front() == u'#')
        problems.push_back(RecordName(r) + "key " + Quote(key) +
                           " begins with \"#\": `dict build` reads its line as a comment");
      lines.push_back(key + u16(entry.substr(tab)));
    }
  }
  return lines;
}

}  // namespace kotobi
