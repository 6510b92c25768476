/*
 * Reads two special headwords of the dictionary in slot 0. ReadEsperantoHeadwords resets the table
 * and the notation. It passes the alternatives of up to 199 matching entries under the affix
 * headword to AppendAffixRows, which splits them with SplitAt into items and fields and appends
 * one row per valid item. It then reads the u-breve headword.
 */
#include "esperanto/affix_table.h"

#include "dictionary/word_insertion.h"

namespace kotobi {

namespace {

// Entries read under the affix headword, at most.
constexpr int kAffixEntries = 199;

// Always returns at least one part: an empty text gives one empty part, and neighbouring
// separators give empty parts between them, so "a,,b" gives "a", "", "b".
std::vector<u16> SplitAt(u16view text, char16_t separator) {
  std::vector<u16> parts;
  size_t start = 0;
  for (size_t p = text.find(separator); p != u16view::npos; p = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

}  // namespace

void AppendAffixRows(u16view alternatives, AffixTable& table) {
  for (const u16& item : SplitAt(alternatives, u'\t')) {
    if (table.size() + 1 >= kAffixRows) return;
    const std::vector<u16> fields = SplitAt(item, u',');
    if (fields.size() < 2) continue;
    const u16 number = Trim(fields[0]);
    if (number.empty() || !AllDigits(number)) continue;
    AffixRow row;
    row.kind = static_cast<int16_t>(CodeValue(number) / 10);
    if (row.kind != 1 && row.kind != 2) continue;
    const u16& affix = fields[1];
    // Only the first slash splits: "re/o" gives affix "re" and ending "o", while "/o" has an empty
    // affix and is skipped below.
    const size_t slash = affix.find(u'/');
    row.affix = slash == u16::npos ? affix : affix.substr(0, slash);
    if (slash != u16::npos) row.ending = affix.substr(slash + 1);
    if (row.affix.empty()) continue;
    if (fields.size() > 2) row.particle = fields[2];
    table.push_back(std::move(row));
  }
}

void ReadEsperantoHeadwords(DictionaryFiles& files, AffixTable& table, u16& uBreveNotation) {
  table.clear();
  uBreveNotation = u"u~";
  if (!files.IsOpen(0)) return;
  u16 key, alternatives;
  if (files.StartSearch(0, kAffixTableHeadword) >= 0) {
    int n = 0;
    for (int r = files.NextEntry(0, key, alternatives); r >= 0 && n < kAffixEntries;
         r = files.NextEntry(0, key, alternatives)) {
      if (r == 0 || key != kAffixTableHeadword) continue;
      AppendAffixRows(alternatives, table);
      ++n;
    }
  }
  if (files.StartSearch(0, kUBreveHeadword) >= 0) {
    for (int r = files.NextEntry(0, key, alternatives); r >= 0; r = files.NextEntry(0, key, alternatives)) {
      if (r == 0 || key != kUBreveHeadword) continue;
      // Only the first matching entry decides, and only the exact text "u^" changes the default.
      if (alternatives == u"u^") uBreveNotation = u"u^";
      break;
    }
  }
}

}  // namespace kotobi
