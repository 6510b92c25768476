#include "cli/command_session.h"

#include <cstdlib>

#include "source/letter_notation.h"

namespace kotobi::cli {

void StderrSink::Show(const u16& title, const u16& text) {
  err_ << prefix_ << ": ";
  if (!title.empty()) err_ << Utf16ToUtf8(title) << ": ";
  err_ << Utf16ToUtf8(Trim(text)) << "\n";
}

std::filesystem::path ProgramFolder() {
  if (const char* home = std::getenv("KOTOBI_HOME"); home && *home) return home;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

bool OpenCommandDictionaries(Translator& translator, int language, const std::string& dict,
                             const std::string& special, const std::string& prefix,
                             std::ostream& err) {
  // Default names of the basic dictionary of the language other, English
  // and Esperanto.
  static const char* const kDefaultBasic[3] = {"user95.dic", "engj95.dic", "espj95.dic"};
  std::string basic = dict;
  if (basic.empty()) {
    const auto path = ProgramFolder() / kDefaultBasic[language];
    if (std::filesystem::exists(path)) {
      basic = path.string();
    } else {
      err << prefix << ": warning: no dictionary " << path.string()
          << "; every word is unknown (see --dict)\n";
    }
  }
  translator.SetDictionaryPaths(Utf8ToUtf16(basic), Utf8ToUtf16(special), !special.empty());
  if (translator.OpenDictionaries() < 0 && !dict.empty()) return false;
  return special.empty() || translator.Files().IsOpen(1);
}

u16 EsperantoFromConsole(u16view text, int16_t notationChoice) {
  u16 sentence = UnicodeLettersToNotation(text);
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
  if (value.size() != 1 || value[0] < '0' || value[0] >= '0' + kNotationChoices) return -1;
  return value[0] - '0';
}

}  // namespace kotobi::cli
