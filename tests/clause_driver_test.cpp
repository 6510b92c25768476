#include "frame/clause_driver.h"

#include <gtest/gtest.h>

#include "frame/editing.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::Fill;
using testing::U16;
using testing::U8;
using testing::W;

// Logs every call as "start-end" followed by the clause marks, keeps the
// Japanese of the range as it was handed over, and collapses the range the
// way a transfer driver must: one word at RangeStart, its Japanese the
// range's Japanese in brackets, deletions shifting the rest down.
class RecordingTransfer final : public TransferDriver {
 public:
  void Transfer(Session& s) override {
    u16 entry = ToU16(s.RangeStart) + u"-" + ToU16(s.RangeEnd) + s.clause.ClauseOpenMark +
                s.clause.ClauseCloseMark;
    calls.push_back(U8(entry));
    std::string texts;
    for (int w = s.RangeStart; w <= s.RangeEnd; ++w) {
      if (w > s.RangeStart) texts += "/";
      texts += U8(s.Words[w].WordJapanese);
    }
    rangeTexts.push_back(texts);
    if (firstCall) {
      firstCall = false;
      lastWordAtFirstCall = s.LastWord;
      for (int t = 0; t <= s.LastToken + 2; ++t) coverAtFirstCall.push_back(s.TokenCover[t]);
    }
    if (!collapse || s.RangeEnd < s.RangeStart) return;

    const int16_t first = s.RangeStart;
    u16 joined = u"[";
    int16_t end = s.Words[first].WordEnd;
    for (int w = first; w <= s.RangeEnd; ++w) {
      joined += s.Words[w].WordJapanese;
      if (s.Words[w].WordEnd > end) end = s.Words[w].WordEnd;
    }
    joined += u"]";
    const int deletions = s.RangeEnd - first;
    for (int i = 0; i < deletions; ++i) DeleteWord(s, static_cast<int16_t>(first + 1));
    s.Words[first].WordJapanese = joined;
    s.Words[first].WordEnd = end;
    s.Words[first].WordClass = 17;
  }

  std::string Log() const {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }

  bool collapse = true;
  std::vector<std::string> calls;
  std::vector<std::string> rangeTexts;
  bool firstCall = true;
  int lastWordAtFirstCall = -1;
  std::vector<int> coverAtFirstCall;
};

// One word per token: "." is class 2 (a sentence end), everything else a
// noun; the Japanese is the token itself.
void FillWords(Session& s, const std::vector<std::string>& tokens) {
  std::vector<W> words;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const int t = static_cast<int>(i);
    words.push_back({t, t + 1, tokens[i] == "." ? 2 : 10, tokens[i].c_str()});
  }
  Fill(s, tokens, words);
}

struct RunResult {
  std::string log;
  std::string sentence;
};

RunResult Translate(Session& s, RecordingTransfer& transfer) {
  const u16 out = ClauseDriver(s, transfer, IdentityRealizer());
  return {transfer.Log(), U8(out)};
}

// --- Terminal slot, token cover and the blank end token -------------------

TEST(ClauseDriverTerminal, FinalPeriodBecomesTerminalAfterAtLeastOneWord) {
  struct Case {
    std::vector<std::string> tokens;
    int lastWord;       // at the first transfer call
    int finalClass;     // class of the word that ended the sentence
  };
  const Case cases[] = {
      {{"I", "have", "books", "."}, 3, 1},
      {{"I", "go", "."}, 2, 1},  // three words: LastWord 3 is above 2
      {{"Go", "."}, 1, 1},       // one word and its mark: the mark ends the clause too
      {{"."}, 1, 2},
  };
  for (const Case& c : cases) {
    Session s;
    FillWords(s, c.tokens);
    RecordingTransfer transfer;
    transfer.collapse = false;
    ClauseDriver(s, transfer, IdentityRealizer());
    const std::string label = c.tokens.front() + "...";
    EXPECT_EQ(transfer.lastWordAtFirstCall, c.lastWord) << label;
    EXPECT_EQ(s.Words[static_cast<int>(c.tokens.size()) - 1].WordClass, c.finalClass) << label;
    // A terminal slot taken from a stored word needs no blank token.
    EXPECT_EQ(U8(s.SourceTokens[s.LastToken + 1]), "") << label;
  }
}

TEST(ClauseDriverTerminal, ClassZeroEndWordBecomesTerminalButOtherClassesDoNot) {
  Session s;
  Fill(s, {"Yes", "it", "is", "!"}, {{0, 1, 60, "a"}, {1, 2, 20, "b"}, {2, 3, 30, "c"}, {3, 4, 0, "!"}});
  RecordingTransfer transfer;
  Translate(s, transfer);
  EXPECT_EQ(transfer.calls.front(), "0-3");

  Session t;
  Fill(t, {"Yes", "it", "is", "?"}, {{0, 1, 60, "a"}, {1, 2, 20, "b"}, {2, 3, 30, "c"}, {3, 4, 3, "?"}});
  RecordingTransfer other;
  Translate(t, other);
  EXPECT_EQ(other.calls.front(), "0-4");
}

TEST(ClauseDriverTerminal, EmptyClassOneTerminalSlotGetsTheBlankToken) {
  Session s;
  Fill(s, {"Hello", "world"}, {{0, 1, 10, "a"}, {1, 2, 10, "b"}});
  s.Words[2].WordClass = 1;
  RecordingTransfer transfer;
  transfer.collapse = false;
  ClauseDriver(s, transfer, IdentityRealizer());
  EXPECT_EQ(U8(s.SourceTokens[3]), " ");
  EXPECT_EQ(s.Words[2].WordFirst, 3);
  EXPECT_EQ(s.Words[2].WordEnd, 4);
  EXPECT_EQ(transfer.calls.front(), "0-2");

  // An empty terminal slot of class 0 stays empty.
  Session t;
  Fill(t, {"Hello", "world"}, {{0, 1, 10, "a"}, {1, 2, 10, "b"}});
  RecordingTransfer other;
  other.collapse = false;
  ClauseDriver(t, other, IdentityRealizer());
  EXPECT_EQ(U8(t.SourceTokens[3]), "");
  EXPECT_TRUE(t.Words[2].Empty());
}

TEST(ClauseDriverTerminal, TokenCoverIsRecountedBeforeTranslating) {
  Session s;
  // "look" and "look up" both start at token 0; token 2 is covered by no word.
  Fill(s, {"look", "up", "now"}, {{0, 1, 30, "見る"}, {0, 2, 30, "調べる"}, {1, 2, 70, "上"}});
  s.TokenCover[0] = 1;
  s.TokenCover[1] = 7;
  s.TokenCover[2] = 3;
  RecordingTransfer transfer;
  Translate(s, transfer);
  ASSERT_GE(transfer.coverAtFirstCall.size(), 3u);
  EXPECT_EQ(transfer.coverAtFirstCall[0], 2);
  EXPECT_EQ(transfer.coverAtFirstCall[1], 2);
  EXPECT_EQ(transfer.coverAtFirstCall[2], 0);
}

// --- Quotations and brackets ----------------------------------------------

TEST(ClauseDriverQuotation, CallsFollowTheQuotationsAndBrackets) {
  struct Case {
    const char* name;
    std::vector<std::string> tokens;
    const char* calls;
  };
  const Case cases[] = {
      // Second sentence, first sentence (with its period), whole quotation.
      {"two sentences", {"He", "said", "\"", "Go", "home", ".", "Now", "run", ".", "\"", "."},
       R"(6-8"" 3-5"" 2-5"" 0-3)"},
      {"three sentences", {"\"", "A", "b", ".", "C", "d", ".", "E", "f", ".", "\"", "."},
       R"(7-9"" 4-6"" 1-3"" 0-4"" 0-1)"},
      {"lowercase after a period is no boundary",
       {"He", "said", "\"", "Go", "home", ".", "now", "run", ".", "\"", "."}, R"(2-9"" 0-3)"},
      {"period before the last word is no boundary", {"\"", "Go", "home", ".", "Now", "\"", "."},
       R"(0-5"" 0-1)"},
      {"boundary right after the opening quote",
       {"\"", ".", "Go", "home", ".", "\"", "."}, R"(0-5"" 0-1)"},
      {"empty quotation", {"a", "\"", "\"", "."}, R"(1-2"" 0-2)"},
      {"unclosed quotation", {"He", "said", "\"", "Go", "."}, "0-4"},
      {"parentheses before a quotation end the pass",
       {"(", "a", ")", "\"", "b", "\"", "."}, "0-6"},
      {"parentheses after a quotation", {"\"", "b", "\"", "(", "a", ")", "."}, R"(0-2"" 0-4)"},
      {"backtick pair ends the pass", {"`", "a", "'", "\"", "c", "\"", "."}, "0-6"},
      {"dash pair ends the pass", {"a", "-", "b", "-", "\"", "c", "\"", "."}, "0-7"},
      {"blank dash ends the pass", {"a", " -", "b", "\"", "c", "\"", "."}, "0-6"},
      {"apostrophe without backtick closes nothing", {"x", "'", "\"", "c", "\"", "."},
       R"(2-4"" 0-3)"},
      {"brace without opening closes nothing", {"x", "}", "\"", "c", "\"", "."}, R"(2-4"" 0-3)"},
      {"parenthesis without opening closes nothing", {"x", ")", "\"", "c", "\"", "."},
       R"(2-4"" 0-3)"},
      {"angle without opening closes nothing", {"x", ">", "\"", "c", "\"", "."}, R"(2-4"" 0-3)"},
  };
  for (const Case& c : cases) {
    Session s;
    FillWords(s, c.tokens);
    RecordingTransfer transfer;
    EXPECT_EQ(Translate(s, transfer).log, c.calls) << c.name;
  }
}

TEST(ClauseDriverQuotation, SentencesOfAQuotationAreTranslatedThenJoined) {
  Session s;
  FillWords(s, {"He", "said", "\"", "Go", "home", ".", "Now", "run", ".", "\"", "."});
  RecordingTransfer transfer;
  const RunResult result = Translate(s, transfer);
  ASSERT_EQ(transfer.rangeTexts.size(), 4u);
  EXPECT_EQ(transfer.rangeTexts[0], "Now/run/.");
  // The first sentence keeps its period, which now marks the boundary.
  EXPECT_EQ(transfer.rangeTexts[1], "Go/home/.");
  EXPECT_EQ(transfer.rangeTexts[2], "\"/[Gohome.]/[Nowrun.]/\"");
  EXPECT_EQ(result.sentence, "[Hesaid[\"[Gohome.][Nowrun.]\"].]");
  EXPECT_EQ(s.LastWord, 0);
}

TEST(ClauseDriverQuotation, BoundaryWordsAndOpeningQuoteBecomeClassNine) {
  Session s;
  FillWords(s, {"\"", "Go", "home", ".", "Now", "run", ".", "\"", "."});
  RecordingTransfer transfer;
  transfer.collapse = false;
  ClauseDriver(s, transfer, IdentityRealizer());
  EXPECT_EQ(s.Words[3].WordClass, 9);
  EXPECT_EQ(s.Words[0].WordClass, 9);
  EXPECT_EQ(s.Words[6].WordClass, 2);  // the last period ends no inner sentence
}

TEST(ClauseDriverQuotation, StopsAfter101Repetitions) {
  // A transfer that leaves the quotation in place: the pass finds it again
  // and again until its bound, then the whole sentence is translated.
  Session s;
  FillWords(s, {"\"", "a", "\""});
  RecordingTransfer transfer;
  transfer.collapse = false;
  Translate(s, transfer);
  ASSERT_EQ(transfer.calls.size(), 102u);
  EXPECT_EQ(transfer.calls[0], R"(0-2"")");
  EXPECT_EQ(transfer.calls[100], R"(0-2"")");
  EXPECT_EQ(transfer.calls[101], "0-3");
}

TEST(ClauseDriverQuotation, QuestionMarkIsEmptiedOnlyWhereTheSearchWent) {
  Session s;
  Fill(s, {"Is", "(", "a", ")", "it"},
       {{0, 1, 30, "(疑問)"}, {1, 2, 0, "("}, {2, 3, 10, "a"}, {3, 4, 0, ")"}, {4, 5, 20, "(疑問)"}});
  RecordingTransfer transfer;
  Translate(s, transfer);
  EXPECT_EQ(transfer.rangeTexts.back(), "/(/a/)/(疑問)/");

  Session t;
  Fill(t, {"Is", "a", "it"}, {{0, 1, 30, "(疑問)"}, {1, 2, 10, "a"}, {2, 3, 20, "(疑問)"}});
  RecordingTransfer other;
  Translate(t, other);
  EXPECT_EQ(other.rangeTexts.back(), "/a//");
}

TEST(ClauseDriverQuotation, LetsEventsRunForEveryVisitedWord) {
  Session s;
  FillWords(s, {"a", "b", "c"});
  int events = 0;
  s.letEventsRun = [&events] { ++events; };
  RecordingTransfer transfer;
  transfer.collapse = false;  // collapsing deletes, and deletions let events run too
  ClauseDriver(s, transfer, IdentityRealizer());
  EXPECT_EQ(events, 4);  // words 0..LastWord
}

// --- The "；" split ---------------------------------------------------------

TEST(ClauseDriverSemicolon, SplitsAtTheLastSemicolonSecondPartFirst) {
  struct Case {
    const char* name;
    std::vector<W> words;
    const char* calls;
    const char* sentence;
  };
  const Case cases[] = {
      {"middle", {{0, 1, 10, "a"}, {1, 2, 10, "b"}, {2, 3, 0, "；"}, {3, 4, 10, "c"}, {4, 5, 2, "。"}},
       "3-4 0-2", "[ab；][c。]"},
      {"two semicolons: the last one splits",
       {{0, 1, 10, "a"}, {1, 2, 0, "；"}, {2, 3, 10, "b"}, {3, 4, 0, "；"}, {4, 5, 10, "c"}},
       "4-5 0-3", "[a；b；][c]"},
      {"slot 0 does not split", {{0, 1, 0, "；"}, {1, 2, 10, "a"}, {2, 3, 10, "b"}}, "0-3", "[；ab]"},
      // The period word becomes the terminal slot; nothing follows it.
      {"terminal slot does not split", {{0, 1, 10, "a"}, {1, 2, 10, "b"}, {2, 3, 10, "c"}, {3, 4, 2, "；"}},
       "0-3", "[abc；]"},
  };
  for (const Case& c : cases) {
    Session s;
    std::vector<std::string> tokens;
    for (size_t i = 0; i < c.words.size(); ++i) tokens.push_back("t");
    Fill(s, tokens, c.words);
    RecordingTransfer transfer;
    const RunResult result = Translate(s, transfer);
    EXPECT_EQ(result.log, c.calls) << c.name;
    EXPECT_EQ(result.sentence, c.sentence) << c.name;
    // The join leaves one word holding the whole sentence.
    EXPECT_EQ(s.LastWord, 0) << c.name;
  }
}

// --- Finishing the sentence -------------------------------------------------

class MarkingRealizer final : public SurfaceRealizer {
 public:
  void Realize(Session&, u16& text) const override { text += u"?T\t犬"; }
};

TEST(ClauseDriverFinish, RealizesThenCleansThenTurnsTabsIntoBlanks) {
  Session s;
  Fill(s, {"cat"}, {{0, 1, 10, "猫&"}});
  PassThroughTransfer transfer;
  // The marker added by the realization is cleaned away; the tab becomes a
  // blank only after the cleanup, so the blank before 犬 survives.
  EXPECT_EQ(U8(ClauseDriver(s, transfer, MarkingRealizer())), "猫 犬");
}

TEST(ClauseDriverFinish, ClearsTheTraceOfThePreviousSentence) {
  Session s;
  s.trace.text = u"old";
  s.trace.lastClassLine = u"10 ";
  Fill(s, {"a"}, {{0, 1, 10, "a"}});
  PassThroughTransfer transfer;
  ClauseDriver(s, transfer, IdentityRealizer());
  EXPECT_EQ(U8(s.trace.text), "");
  EXPECT_EQ(U8(s.trace.lastClassLine), "");
}

// --- The pass-through transfer ---------------------------------------------

TEST(ClauseDriverPassThrough, CollapsesTheRangeIntoOneClauseWord) {
  Session s;
  Fill(s, {"a", "b", "c", "d", "e"},
       {{0, 1, 10, "あ"}, {1, 2, 30, "い"}, {2, 3, 50, "う"}, {3, 4, 60, "え"}, {4, 5, 2, "。"}});
  s.clause.ClauseLeadText = u"前";
  s.clause.ClauseTrailText = u"後";
  s.RangeStart = 1;
  s.RangeEnd = 3;
  s.TableEnd = 5;
  PassThroughTransfer().Transfer(s);
  EXPECT_EQ(testing::Japanese(s), "あ/いうえ/。");
  EXPECT_EQ(testing::Classes(s), "10 17 2");
  EXPECT_EQ(s.Words[1].WordFirst, 1);
  EXPECT_EQ(s.Words[1].WordEnd, 4);
  EXPECT_EQ(s.LastWord, 3);
  EXPECT_EQ(U8(s.clause.ClauseLeadText), "");
  EXPECT_EQ(U8(s.clause.ClauseTrailText), "");
}

TEST(ClauseDriverPassThrough, TranslatesAQuotedSentenceInSourceOrder) {
  Session s;
  Fill(s, {"He", "said", "\"", "Go", ".", "Run", ".", "\"", "."},
       {{0, 1, 20, "彼は"}, {1, 2, 30, "言った"}, {2, 3, 0, "「"}, {3, 4, 30, "行け"}, {4, 5, 2, "。"},
        {5, 6, 30, "走れ"}, {6, 7, 2, "。"}, {7, 8, 0, "」"}, {8, 9, 2, "。"}});
  PassThroughTransfer transfer;
  EXPECT_EQ(U8(ClauseDriver(s, transfer, IdentityRealizer())), "彼は言った「行け。走れ。」。");
  EXPECT_EQ(s.LastWord, 0);
  EXPECT_EQ(s.Words[0].WordClass, 17);
}

TEST(ClauseDriverPassThrough, TakesTheLongestReadingAtEachToken) {
  // "take a bath ." with the idiom beside its single words: the idiom wins,
  // the words it covers are not repeated.
  Session s;
  Fill(s, {"take", "a", "bath", "."},
       {{0, 1, 30, "取る"}, {0, 3, 30, "入浴する"}, {1, 2, 55, "一つの"}, {2, 3, 10, "風呂"},
        {3, 4, 2, "。"}});
  s.TableEnd = s.RangeEnd;
  PassThroughTransfer().Transfer(s);
  EXPECT_EQ(U8(s.Words[0].WordJapanese), "入浴する。");
  EXPECT_EQ(s.LastWord, 0);
  EXPECT_EQ(s.Words[0].WordEnd, 4);
}

TEST(ClauseDriverPassThrough, EmptyRangeChangesNothing) {
  Session s;
  Fill(s, {"a", "b"}, {{0, 1, 10, "a"}, {1, 2, 10, "b"}});
  s.RangeStart = 2;
  s.RangeEnd = 1;
  PassThroughTransfer().Transfer(s);
  EXPECT_EQ(testing::Japanese(s), "a/b");
  EXPECT_EQ(s.LastWord, 2);
}

TEST(ClauseDriverFinish, LeftoverMarksNeverReachTheReader) {
  const std::pair<const char*, const char*> cases[] = {
      {"私はdance(否定)ことができる。", "私はdance{否定}ことができる。"},
      {"(否定)(否定)問題", "{否定}問題"},
      {"ITITを読むことは簡単である。", "を読むことは簡単である。"},
      {"(DEL)本(疑問)", "本"},
      {"行かなかった。", "行かなかった。"},
  };
  for (const auto& [in, out] : cases) {
    u16 text = U16(in);
    RemoveLeftoverMarks(text);
    EXPECT_EQ(U8(text), out) << in;
  }
}

}  // namespace
}  // namespace kotobi
