#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "frame/file_io.h"
#include "frame/text.h"

namespace kotobi::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDataError = 1;
inline constexpr int kExitUsage = 2;

// Calls `each` for every sentence given: each operand is one sentence; with
// no operands every line of `in` is one (UTF-8; a trailing CR is dropped).
// Invalid UTF-8 is replaced by U+FFFD with a warning on `err`.
void ForEachInputSentence(const std::vector<std::string>& operands, std::istream& in,
                          std::ostream& err, const std::function<void(const u16&)>& each);

// Parses --lang: en -> 1, eo -> 2, other -> 0; -1 when unknown.
int ParseLanguage(const std::string& value);

int TokensCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err);
int TranslateCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err);
// `writeStep` sees every disk write of `dict edit`; only test programs set
// it, to fail or end the edit at each step.
int DictCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err, const WriteStepHook& writeStep = {});
int EvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

}  // namespace kotobi::cli
