// kotobi eval: translates the first column of a tab-separated file of
// sentence pairs and measures the result against the other columns.
#include <chrono>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/chrf.h"
#include "app/evaluation.h"
#include "app/translator.h"
#include "cli/command_session.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "frame/file_io.h"

namespace kotobi::cli {

namespace {

// Scores translation over a UTF-8 TSV of sentence pairs. EvalCommand reads the whole file and
// refuses it if any non-blank line lacks a TAB. It then opens the dictionaries and translates each
// line's first field through a TranslationPipeline whose front-end hooks are wrapped to tally word
// coverage. Each hypothesis is timed, checked for internal codes and English words, and added to a
// corpus chrF against the line's remaining fields; it is also collected for --out. A summary line
// follows, then, with --show-unknown, a table of leftover English words.
const CommandSpec kEvalSpec{
    "eval",
    "FILE.tsv",
    "Translates the first column of FILE.tsv (source<TAB>reference[<TAB>reference...], UTF-8,\n"
    "one pair per line) and prints one line: corpus chrF against the best reference of each\n"
    "sentence (character 1..6-grams, beta 2, blanks removed, 0..1), token coverage (word\n"
    "tokens that received a dictionary reading rather than the unknown-word fallback),\n"
    "the share of outputs still holding internal codes, and sentences per second. With\n"
    "--show-unknown it then gives the share of outputs that still hold English words (runs of\n"
    "three or more Latin letters) and those words with their counts, most frequent first.\n"
    "Dictionaries are found as by kotobi translate.",
    {
        LanguageOptionSpec(),
        {"--out", "FILE", "", "write the translations there, one line per input line"},
        DictionaryOptionSpec(),
        SpecialisedOptionSpec(),
        {"--show-unknown", "", "", "also list the English words left in the outputs, most frequent first"},
    },
};

// One line of output text as translate prints it (Esperanto letters as
// Unicode, not the internal notation); line ends and CRs become blanks,
// trailing ones go.
std::string OneLine(const u16& text) {
  // CR and LF each become a blank, and only trailing blanks are removed. For example, "a\r\nb "
  // gives "a  b" with two inner blanks kept.
  std::string out = EsperantoForConsole(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Always returns at least one field, and n TABs give n+1 fields with empty ones kept. For example,
// "x\t\ty" gives {"x","","y"} and "x\t" gives {"x",""}, so a trailing TAB still counts as an
// (empty) reference.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// Rounds to one decimal, so (1,3) gives "33.3%". A whole of zero or less gives "0.0%" instead of
// dividing by zero.
std::string Percent(long part, long whole) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f%%",
                whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
  return buffer;
}

}  // namespace

int EvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
  (void)in;
  int code = kExitOk;
  // Passing 0 turns off ParseCommand's operand-count check, so the shorter message below is used
  // instead.
  const auto parsed = ParseCommand(kEvalSpec, args, 0, out, err, code);
  if (!parsed) return code;
  if (parsed->operands.size() != 1) {
    err << "kotobi eval: give one FILE.tsv\n" << HelpText(kEvalSpec);
    return kExitUsage;
  }
  const auto& v = parsed->values;
  // LanguageOption prints its own message for a bad value. ParseLanguage maps en to 1, eo to 2 and
  // other to 0.
  const int language = LanguageOption(kEvalSpec, *parsed, err);
  if (language < 0) return kExitUsage;
  std::string pairs, error;
  if (!ReadWholeFile(parsed->operands[0], pairs, error)) {
    err << "kotobi eval: cannot read " << parsed->operands[0] << ": " << error << "\n";
    return kExitDataError;
  }
  // Every line needs its reference: a file without TABs (a plain text, a
  // file of another format) is refused before anything is translated.
  {
    std::istringstream check(pairs);
    std::string line;
    long number = 0, missing = 0;
    while (std::getline(check, line)) {
      ++number;
      // Blank lines are skipped here, as they are in the translation loop. Only the first five
      // offending lines are named; the total is given afterwards.
      if (line.find('\t') != std::string::npos || Trim(Utf8ToUtf16(line)).empty()) continue;
      if (++missing <= 5)
        err << "kotobi eval: " << parsed->operands[0] << ":" << number
            << ": no TAB between the sentence and its reference translation\n";
    }
    if (missing > 0) {
      if (missing > 5) err << "kotobi eval: " << missing << " lines in all have no reference\n";
      err << "kotobi eval: nothing scored; give one sentence<TAB>reference pair per line\n";
      return kExitDataError;
    }
  }
  const std::string& outPath = v.at("--out");
  std::string hypotheses;  // written as one file when the run is done

  StderrSink sink(err, "kotobi eval");
  Translator translator(sink);
  Session& session = translator.session;
  // The language is stored in the session before the dictionaries are opened.
  session.CurrentLanguage = static_cast<int16_t>(language);
  if (!OpenCommandDictionaries(translator, language, v.at("--dict"), v.at("--special"),
                               "kotobi eval", err))
    return kExitDataError;

  // Coverage is counted on the word table the front end leaves.
  CoverageCount coverage;
  PipelineHooks hooks = translator.Hooks();
  // The wrapper keeps a copy of the previous front end, so assigning it back into hooks calls the
  // old one rather than itself. Coverage is read right after each front-end call, so every piece
  // of a cut input adds its own tokens.
  auto countAfter = [&coverage, &session](auto frontEnd) {
    return [frontEnd, &coverage, &session](Session& s, u16& sentence) {
      u16 text = frontEnd(s, sentence);
      const CoverageCount one = CountCoverage(session);
      coverage.wordTokens += one.wordTokens;
      coverage.unknownTokens += one.unknownTokens;
      return text;
    };
  };
  hooks.EnglishFrontEnd = countAfter(hooks.EnglishFrontEnd);
  hooks.EsperantoFrontEnd = countAfter(hooks.EsperantoFrontEnd);
  // Esperanto sources are read as translate reads them: Unicode letters or
  // any of the notations, turned into the internal one.
  hooks.ConvertNotation = [](u16& sentence) { sentence = EsperantoFromConsole(sentence, 0); };
  WindowState window;
  TranslationPipeline pipeline(session, window, hooks);
  pipeline.OutputMode = 1;

  ChrfCorpus chrf;
  EnglishWordsTally english;
  long sentences = 0, withCodes = 0, failures = 0, withoutReference = 0;
  double seconds = 0.0;
  std::istringstream file(pairs);
  std::string line;
  while (std::getline(file, line)) {
    // Stripping CR makes CRLF files split like LF ones; otherwise the last reference of each line
    // would end in a CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(Utf8ToUtf16(line)).empty()) continue;
    std::vector<std::string> fields = SplitTabs(line);
    // The source is copied out before the erase, after which fields holds only the references.
    const std::string source = fields.front();
    fields.erase(fields.begin());
    bool valid = true;
    const u16 input = Utf8ToUtf16(source, &valid);
    std::string hypothesis;
    // The measured time covers the first piece, every continuation piece, and a failed attempt.
    const auto started = std::chrono::steady_clock::now();
    try {
      window.InputText = input;
      window.ResultText.clear();
      pipeline.TranslateCommand();
      hypothesis = OneLine(window.ResultText);
      // A long input is cut into sentences: translate the rest too.
      while (pipeline.SourceKind == 2) {
        if (pipeline.NextSentenceStep() != 0 || Trim(window.InputText).empty()) break;
        pipeline.TranslateCommand();
        hypothesis += OneLine(window.ResultText);
      }
    } catch (const std::exception& e) {
      ++failures;
      // The number is counted over scored lines; blank lines are skipped, so it can differ from
      // the file's line number.
      err << "kotobi eval: line " << sentences + 1 << ": " << e.what() << "\n";
      hypothesis.clear();
      // The failed line is scored as an empty hypothesis. Resetting the source state keeps the
      // next line from continuing a half-cut input.
      pipeline.ResetSourceState();
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ++sentences;
    if (HoldsInternalCodes(hypothesis)) ++withCodes;
    english.Add(hypothesis);
    if (fields.empty()) {
      ++withoutReference;
    } else {
      chrf.Add(hypothesis, fields);
    }
    // Blank input lines were skipped, so they get no line in the --out file.
    if (!outPath.empty()) hypotheses += hypothesis + "\n";
  }
  // The file is written before the empty-input check, so an all-blank input still leaves an empty
  // --out file.
  if (!outPath.empty() && !WriteFileAtomically(outPath, hypotheses, error)) {
    err << "kotobi eval: cannot write " << outPath << ": " << error << "\n";
    return kExitDataError;
  }
  if (sentences == 0) {
    err << "kotobi eval: " << parsed->operands[0] << " holds no sentences\n";
    return kExitDataError;
  }
  char score[32];
  std::snprintf(score, sizeof score, "%.4f", chrf.Score());
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.1f",
                seconds > 0 ? static_cast<double>(sentences) / seconds : 0.0);
  // For example, 90 word tokens with 9 unknown print "coverage 90.0% (81/90 word tokens)".
  out << "chrF " << score << "  coverage "
      << Percent(coverage.wordTokens - coverage.unknownTokens, coverage.wordTokens) << " ("
      << coverage.wordTokens - coverage.unknownTokens << "/" << coverage.wordTokens
      << " word tokens)  internal codes " << Percent(withCodes, sentences) << " (" << withCodes
      << "/" << sentences << ")  " << speed << " sentences/s";
  if (failures > 0) out << "  failures " << failures;
  out << "\n";
  // Parse stores "1" for a flag that was given.
  if (v.at("--show-unknown") == "1") {
    out << "English left in " << Percent(english.OutputsWithEnglish(), sentences) << " of the outputs ("
        << english.OutputsWithEnglish() << "/" << sentences << ")\n";
    for (const auto& [word, count] : english.MostFrequentFirst()) out << count << "\t" << word << "\n";
  }
  // Any failed line makes the exit status a data error, even though the scores were printed.
  return failures > 0 ? kExitDataError : kExitOk;
}

}  // namespace kotobi::cli
