#include <istream>
#include <ostream>

#include "cli/commands.h"

namespace kotobi::cli {

void ForEachInputSentence(const std::vector<std::string>& operands, std::istream& in,
                          std::ostream& err, const std::function<void(const u16&)>& each) {
  auto convert = [&](const std::string& text, const std::string& where) {
    bool valid = true;
    u16 s = Utf8ToUtf16(text, &valid);
    if (!valid) err << "kotobi: warning: " << where << ": invalid UTF-8 replaced by U+FFFD\n";
    return s;
  };
  if (!operands.empty()) {
    for (size_t i = 0; i < operands.size(); ++i)
      each(convert(operands[i], "argument " + std::to_string(i + 1)));
    return;
  }
  std::string line;
  for (long n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    each(convert(line, "line " + std::to_string(n)));
  }
}

int ParseLanguage(const std::string& value) {
  if (value == "en") return 1;
  if (value == "eo") return 2;
  if (value == "other") return 0;
  return -1;
}

}  // namespace kotobi::cli
