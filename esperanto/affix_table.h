// Reading the two special headwords of the basic Esperanto dictionary: the
// affix table (" !!3") and the notation of u-breve (" !!u").
#pragma once

#include "dictionary/dictionary_file.h"
#include "esperanto/esperanto_context.h"

namespace kotobi {

// Parses one entry's alternatives: TAB-separated items "NN,affix[/ending],
// particle". NN / 10 is the kind (1 prefix, 2 suffix). Items of another
// kind, without an affix or with too few fields are skipped, so a damaged
// item never cuts the table short. Rows are appended to `table` while it
// holds fewer than kAffixRows - 1 rows.
void AppendAffixRows(u16view alternatives, AffixTable& table);

// Reads the affix table and the u-breve notation from the dictionary in
// slot 0. A dictionary without the headwords gives an empty table and "u~".
void ReadEsperantoHeadwords(DictionaryFiles& files, AffixTable& table, u16& uBreveNotation);

}  // namespace kotobi
