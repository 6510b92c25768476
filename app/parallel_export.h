// Parallel texts in the forms other tools read, all UTF-8: TMX 1.4b for
// translation-memory tools, two-column TSV (source TAB Japanese, the form
// `kotobi eval` reads), and a readable listing. Esperanto is written with
// its Unicode letters (ĉ, ŭ) instead of the program's notation.
#pragma once

#include <string>

#include "app/parallel_text.h"

namespace kotobi {

// The program's Esperanto notation ("c^", "U~") as Unicode letters.
u16 NotationToUnicodeLetters(u16view text);

// "eo" when a source line holds a letter in the Esperanto notation,
// otherwise "en".
std::string GuessSourceLanguage(const ParallelText& text);

// TMX 1.4b: one translation unit per block, with `language` ("en" or "eo")
// as the source language and "ja" segments. Characters XML cannot hold are
// left out.
std::string ParallelTextToTmx(const ParallelText& text, const std::string& language,
                              const std::string& toolVersion);
// One line per block: source TAB Japanese (tabs inside a text become blanks).
std::string ParallelTextToTsv(const ParallelText& text, const std::string& language);
// The header line, then per block its marker, source and Japanese lines.
std::string ParallelTextListing(const ParallelText& text, const std::string& language);

}  // namespace kotobi
