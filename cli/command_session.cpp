/*
 * Provides the steps the translating commands share. StderrSink writes engine messages as one line
 * on the command's error stream. OpenCommandDictionaries turns --dict and --special into file
 * paths through the dictionary folders, falling back to the language's default basic dictionary,
 * hands both paths to the Translator, opens them, and reports each file that was there but could
 * not be opened. Two converters carry Esperanto between Unicode letters and the engine's caret and
 * tilde notation, in each direction. ParseNotation accepts only a single digit.
 */
#include "cli/command_session.h"

#include "app/dictionary_locations.h"
#include "source/letter_notation.h"

#include <cstdlib>
#include <utility>

namespace kotobi::cli {

void StderrSink::Show(const u16& title, const u16& text) {
  err_ << prefix_ << ": ";
  if (!title.empty()) err_ << Utf16ToUtf8(title) << ": ";
  // Trimming keeps surrounding blanks and line ends in a message from leaving stray spaces or
  // blank lines.
  err_ << Utf16ToUtf8(Trim(text)) << "\n";
}

bool OpenCommandDictionaries(Translator& translator, int language, const std::string& dict,
                             const std::string& special, const std::string& prefix,
                             std::ostream& err) {
  // Default names of the basic dictionary of the language other, English
  // and Esperanto.
  static const char* const kDefaultBasic[3] = {"user95", "engj95", "espj95"};
  const DictionaryFolders folders = DictionaryFolders::FromEnvironment();
  // An empty result, whether because --dict was absent or because it resolved to nothing, falls
  // back to the language's default.
  std::string basic = dict.empty() ? std::string() : ResolveDictionary(dict, folders);
  if (basic.empty()) {
    basic = FindDictionary(kDefaultBasic[language], folders);
    if (basic.empty()) {
      err << prefix << ": warning: no dictionary " << kDefaultBasic[language] << ".dic in";
      for (const auto& folder : folders.SearchOrder()) err << " " << folder.string();
      err << "; every word is unknown (see --dict)\n";
    }
  }
  const std::string specialised = special.empty() ? std::string() : ResolveDictionary(special, folders);
  // The third argument is true only when --special was given.
  translator.SetDictionaryPaths(Utf8ToUtf16(basic), Utf8ToUtf16(specialised), !special.empty());
  // A dictionary that is there but cannot be read fails the command, whether
  // it was named or found in a dictionary folder: translating with every
  // word unknown would hide the fault.
  translator.OpenDictionaries();
  // An empty path was never opened and has already been warned about, so only a named or found
  // file that stayed closed counts as a failure.
  const bool basicFailed = !basic.empty() && !translator.Files().IsOpen(0);
  const bool specialFailed = !specialised.empty() && !translator.Files().IsOpen(1);
  for (const auto& [failed, path] :
       {std::pair{basicFailed, basic}, std::pair{specialFailed, specialised}})
    if (failed)
      err << prefix << ": to see what is wrong with " << path << ", run: kotobi dict check " << path << "\n";
  return !basicFailed && !specialFailed;
}

u16 EsperantoFromConsole(u16view text, int16_t notationChoice) {
  u16 sentence = UnicodeLettersToNotation(text);
  // Runs after the letter conversion, so "ǔ" ends up as "u~", the same as "ŭ".
  sentence = ReplaceAll(sentence, u"ǔ", u"u~");
  sentence = ReplaceAll(sentence, u"Ǔ", u"U~");
  ConvertNotation(sentence, notationChoice);
  return sentence;
}

std::string EsperantoForConsole(u16view text) {
  u16 out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const EsperantoLetter* letter = nullptr;
    // Only a unit followed by "^" or "~" is looked up in the table. When several rows match, the
    // last one wins. A pair with no row is copied unchanged, one unit at a time.
    if (i + 1 < text.size() && (text[i + 1] == u'^' || text[i + 1] == u'~')) {
      for (const EsperantoLetter& row : EsperantoLetterTable())
        if (text.substr(i, 2) == u16view(row.notation)) letter = &row;
    }
    if (letter == nullptr) {
      out.push_back(text[i]);
      continue;
    }
    out.push_back(static_cast<char16_t>(letter->unicode));
    ++i;
  }
  return Utf16ToUtf8(out);
}

int ParseNotation(const std::string& value) {
  // Accepts exactly one digit from 0 to kNotationChoices − 1. Both "" and "10" give −1.
  if (value.size() != 1 || value[0] < '0' || value[0] >= '0' + kNotationChoices) return -1;
  return value[0] - '0';
}

}  // namespace kotobi::cli
