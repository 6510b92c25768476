/*
 * Runs the Esperanto transfer on hand-built word tables and checks the Japanese clause it produces
 * once realized. Table fills the words and sets the terminal slot, the range and the table end,
 * and clears the clause frame; Translate then calls EsperantoTransfer::Transfer and realizes the
 * text left in the word at RangeStart. The fixture is reused across the cases of a test, so Table
 * must run before each Translate. Free helpers are also checked directly: EndingKindOf,
 * SubordinatorOrPreposition and RemoveAffixMarks.
 */
#include <gtest/gtest.h>

#include "esperanto/esperanto_transfer.h"
#include "frame/text.h"
#include "japanese/realize.h"
#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;
using testing::Wd;

// Mixes a gtest fixture with LookupFixture, which supplies the table s, the lookup context and the
// realization tables used below.
class EsperantoTransferTest : public ::testing::Test, protected testing::LookupFixture {
 protected:
  EsperantoTransferTest() { s.CurrentLanguage = kEsperanto; }
  // Fills the table as the front end and the clause driver leave it: the
  // last word is the terminal slot and the range covers the sentence.
  void Table(const std::vector<Wd>& words) {
    testing::FillWords(s, words);
    // Every call here passes at least one word; with four words LastWord becomes 3, the slot of
    // the closing mark.
    s.LastWord = static_cast<int16_t>(words.size() - 1);
    s.RangeStart = 0;
    // The range runs from the first word through the terminal slot, so the closing mark is inside
    // what Transfer sees.
    s.RangeEnd = s.LastWord;
    s.TableEnd = s.RangeEnd;
    // Needed because cases in one test share this fixture; a frame left by the previous sentence
    // would otherwise reach the next transfer.
    s.clause = ClauseFrame{};
  }
  // Runs the transfer over the whole table and realizes the clause word.
  std::string Translate() {
    transfer.Transfer(s);
    // Transfer folds the whole range into the word at RangeStart, as the checks after each case
    // confirm, so that word's Japanese holds the full clause before realization.
    u16 text = s.Words[s.RangeStart].WordJapanese;
    RealizeJapanese(tables, text);
    return U8(text);
  }

  // Declared before transfer because transfer is constructed from e and members are initialized in
  // declaration order.
  EsperantoContext e{lookup};
  EsperantoTransfer transfer{e};
};

struct SentenceCase {
  const char* what;
  std::vector<Wd> words;
  const char* japanese;
};

// Word order, particles, tense and negation endings as they show in the
// finished clause.
TEST_F(EsperantoTransferTest, SimpleClausesComeOutInJapaneseOrder) {
  const SentenceCase cases[] = {
      {"subject, verb, object: は after the subject, the object before the verb",
       {{"mi", 20, "私"}, {"havas", 30, "を持t%3"}, {"libron", 10, "本"}, {".", 1, "。"}},
       "私は本を持つ。"},
      {"a negated past with a postpositional phrase and an adverb",
       {{"mi", 20, "私"},
        {"iris", 30, "行K%7なかった"},
        {"al", 70, "に"},
        {"la lernejo", 15, "学校"},
        {"hierau~", 60, "昨日"},
        {".", 1, "。"}},
       "私は昨日学校に行かなかった。"},
      {"a place phrase fills the に its verb governs",
       {{"s^i", 20, "彼女"}, {"log^as", 30, "に住m%3"}, {"en", 70, "で"}, {"Tokio", 19, "東京"}, {".", 1, "。"}},
       "彼女は東京に住む。"},
      {"the copula with an adjective complement",
       {{"la libro", 10, "本"}, {"estas", 31, "であr%3"}, {"bona", 50, "良い"}, {".", 1, "。"}},
       "本は良い。"},
      {"a の-adjective after the copula loses its の",
       {{"li", 20, "彼"}, {"estas", 31, "であr%7ない"}, {"malsana", 55, "病気の"}, {".", 1, "。"}},
       "彼は病気でない。"},
      {"a state in the past form after the copula lasts: ている",
       {{"mi", 20, "私"}, {"estis", 31, "であr%6"}, {"laca", 55, "疲れた"}, {".", 1, "。"}},
       "私は疲れていた。"},
      {"the object first keeps its particle although the verb ends the clause",
       {{"libron", 10, "本"}, {"mi", 20, "私"}, {"legas", 30, "を読m%3"}, {".", 1, "。"}},
       "私は本を読む。"},
      {"ĉu makes a question ending in か？ and leaves no Japanese of its own",
       {{"c^u", 60, "?Q(疑問)"}, {"vi", 20, "あなた"}, {"parolas", 30, "話s%3"}, {"?", 1, "？"}},
       "あなたは話すか？"},
      {"a question without ĉu gets か before ？",
       {{"vi", 20, "あなた"}, {"parolas", 30, "話s%3"}, {"?", 1, "？"}},
       "あなたは話すか？"},
  };
  // The same fixture serves every case; Table resets the range and the clause frame between them.
  for (const SentenceCase& c : cases) {
    Table(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.what;
    // After transfer the range has collapsed to a single word, and that word has noun class.
    EXPECT_EQ(s.RangeEnd, s.RangeStart) << c.what;
    EXPECT_EQ(s.Words[s.RangeStart].WordClass, word_class::kNoun) << c.what;
  }
}

TEST_F(EsperantoTransferTest, ClosingMarksGoToTheFrameTexts) {
  // A "?" before a closing bracket: the clause is a question, the bracket
  // is kept behind the clause.
  Table({{"vi", 20, "あなた"}, {"venas", 30, "来る"}, {"?", 0, "？"}, {")", 0, ")"}});
  const std::string out = Translate();
  // The "?" before the bracket still makes the sentence a question, kind 2, even though it is not
  // the last word.
  EXPECT_EQ(e.SentenceKind, 2);
  EXPECT_TRUE(EndsWith(U16(out), u"か？)")) << out;

  // A single word keeps a lead text taken from the punctuation before it.
  Table({{"-", 0, "―"}, {"jes", 60, "はい"}});
  // With two words the range covers the dash and "jes"; the dash brings no clause of its own, so
  // its ― leads the single word.
  s.RangeEnd = 1;
  EXPECT_EQ(Translate(), "―はい");
}

TEST_F(EsperantoTransferTest, EndingKindTellsCaseAndNumber) {
  // The class and Japanese stay fixed at 10 and "x", so only the text decides the kind: -o 1, -on
  // 2, -oj 3, -ojn 4, -a 5, -an 6, -aj 7, and kiajn 8.
  const std::pair<const char*, int16_t> cases[] = {
      {"libro", 1}, {"libron", 2}, {"libroj", 3}, {"librojn", 4}, {"bona", 5},   {"bonan", 6},
      {"bonaj", 7}, {"kiajn", 8},  {"la libro", 1}, {"kun", 0},   {"ajn", 0},    {"la", 5},
  };
  for (const auto& [text, kind] : cases) {
    Table({{text, 10, "x"}, {".", 1, "。"}});
    EXPECT_EQ(EndingKindOf(s, 0), kind) << text;
  }
}

TEST_F(EsperantoTransferTest, SubordinatorWithoutAVerbAfterItIsAPreposition) {
  Table({{"mi", 20, "私"}, {"scias", 30, "知っていr%3"}, {"ke", 93, "と"}, {"li", 20, "彼"},
         {"venos", 30, "来る"}, {"post", 93, "後"}, {"tio", 20, "それ"}, {".", 1, "。"}});
  // Both class-93 words are decided by what follows: "ke" is followed by "li venos", which has a
  // verb, so it stays a subordinator, while "post" is followed only by "tio" and the full stop, so
  // it becomes a preposition.
  SubordinatorOrPreposition(s);
  EXPECT_EQ(s.Words[2].WordClass, word_class::kSubordinator);
  EXPECT_EQ(s.Words[5].WordClass, word_class::kPreposition);
}


// Relative clauses come before their antecedent, with が after the inner
// subject and no trace of the relative word or the commas around it.
TEST_F(EsperantoTransferTest, RelativeClausesComeBeforeTheirNoun) {
  const SentenceCase cases[] = {
      {"object relative with its own subject, the main clause after it",
       {{"la libro", 10, "本"},
        {",", 0, ","},
        {"kiun", 29, "誰を"},
        {"li", 20, "彼"},
        {"skribis", 30, "を書k%6"},
        {",", 0, ","},
        {"estas", 31, "であr%3"},
        {"bona", 50, "良い"},
        {".", 1, "。"}},
       "彼が書いた本は良い。"},
      {"subject relative with an object, the antecedent an object itself",
       {{"mi", 20, "私"},
        {"vidis", 30, "を見x%6"},
        {"la viron", 10, "男"},
        {",", 0, ","},
        {"kiu", 29, "誰"},
        {"legis", 30, "を読m%6"},
        {"libron", 10, "本"},
        {".", 1, "。"}},
       "私は本を読んだ男を見た。"},
  };
  // Only the realized text is checked here; the range collapse is covered by the simple-clause
  // test.
  for (const SentenceCase& c : cases) {
    Table(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.what;
  }
}

// Clock times, counters and ages: the number takes the Japanese form the
// counted word asks for.
TEST_F(EsperantoTransferTest, NumbersTakeTheirCounters) {
  const SentenceCase cases[] = {
      {"je la tria is three o'clock, a time with に",
       {{"mi", 20, "私"}, {"iros", 30, "行K%3だろう"}, {"je", 70, "に"}, {"la tria", 52, "三番"}, {".", 1, "。"}},
       "私は三時に行くだろう。"},
      {"je la 9a horo in digits, the hour word absorbed",
       {{"mi", 20, "私"},
        {"iros", 30, "行K%3だろう"},
        {"je", 70, "に"},
        {"la 9a", 52, "9番"},
        {"horo", 14, "?u時間"},
        {".", 1, "。"}},
       "私は九時に行くだろう。"},
      {"persons are counted with 人",
       {{"tri", 57, "三"}, {"knaboj", 11, "少年"}, {"ludas", 30, "遊b%3"}, {".", 1, "。"}},
       "三人の少年は遊ぶ。"},
      {"things are counted with 個",
       {{"mi", 20, "私"}, {"havas", 30, "を持t%3"}, {"tri", 57, "三"}, {"librojn", 10, "本"}, {".", 1, "。"}},
       "私は三個の本を持つ。"},
      {"po before a number: each",
       {{"ni", 20, "私たち"},
        {"havas", 30, "を持t%3"},
        {"po", 70, "ずつ"},
        {"tri", 57, "三"},
        {"pomojn", 10, "りんご"},
        {".", 1, "。"}},
       "私たちは三個づつのりんごを持つ。"},
  };
  for (const SentenceCase& c : cases) {
    Table(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.what;
  }
  // Years after «havi» are an age, stated with the copula.
  Table({{"mi", 20, "私"}, {"havas", 30, "を持t%3"}, {"dudek", 57, "二十"}, {"jarojn", 14, "?u年"}, {".", 1, "。"}});
  EXPECT_EQ(Translate(), "私は二十才である。");
}


// A clause after «ke» becomes what its verb takes: an object noun clause
// ending in という事, or the clause itself before a verb of saying (と).
TEST_F(EsperantoTransferTest, KeClausesAreEmbeddedBeforeTheirVerb) {
  const SentenceCase cases[] = {
      {"an object clause before a verb that takes を",
       {{"mi", 20, "私"},
        {"scias", 30, "を?T知r%3"},
        {",", 0, ","},
        {"ke", 29, "という事"},
        {"li", 20, "彼"},
        {"venos", 30, "来x%3だろう"},
        {".", 1, "。"}},
       "私は彼が来るだろうという事を知る。"},
      {"a verb of saying takes the clause with と",
       {{"mi", 20, "私"},
        {"pensas", 30, "と?T思w%3"},
        {",", 0, ","},
        {"ke", 29, "という事"},
        {"li", 20, "彼"},
        {"venos", 30, "来x%3だろう"},
        {".", 1, "。"}},
       "私は彼が来るだろうと思う。"},
      {"tiel ... ke joins the result with それで",
       {{"li", 20, "彼"},
        {"estis", 31, "であr%6"},
        {"tiel", 60, "そのように"},
        {"laca", 50, "疲れ"},
        {",", 0, ","},
        {"ke", 29, "という事"},
        {"li", 20, "彼"},
        {"dormis", 30, "眠r%6"},
        {".", 1, "。"}},
       nullptr},
  };
  for (const SentenceCase& c : cases) {
    Table(c.words);
    const std::string out = Translate();
    // The third case has no full expectation; only the part after それで and the absence of という事 are
    // pinned, and the rest of the output may vary.
    if (c.japanese) {
      EXPECT_EQ(out, c.japanese) << c.what;
    } else {
      // The result clause must follow それで with its subject marked by が.
      EXPECT_NE(out.find("それで彼が眠った"), std::string::npos) << c.what << ": " << out;
      EXPECT_EQ(out.find("という事"), std::string::npos) << c.what << ": " << out;
    }
  }
}


// Subordinate clauses, questions with an interrogative word, «de X ĝis Y»
// and coordinated nouns: the order Japanese needs and its particles.
TEST_F(EsperantoTransferTest, ClausePatternsOrderTheParts) {
  // Cases cover the order of subordinate clauses, interrogatives, ranges with から/まで, and
  // coordination with と or 、.
  const SentenceCase cases[] = {
      {"a kiam-clause ends with its conjunction and comes first",
       {{"kiam", 93, "時"},
        {"li", 20, "彼"},
        {"venis", 30, "来x%6"},
        {",", 0, ","},
        {"mi", 20, "私"},
        {"dormis", 30, "眠r%6"},
        {".", 1, "。"}},
       "彼が来た時,私は眠った。"},
      {"an interrogative object before the verb, the subject with は",
       {{"kion", 28, "何を"}, {"vi", 20, "あなた"}, {"faras", 30, "?hS%3"}, {"?", 1, "？"}},
       "あなたは何をするか？"},
      {"an interrogative subject takes が",
       {{"kiu", 28, "誰"}, {"venis", 30, "来x%6"}, {"?", 1, "？"}},
       "誰が来たか？"},
      {"the interrogative's particle and the verb's are one",
       {{"kie", 28, "どこに"}, {"vi", 20, "あなた"}, {"log^as", 30, "に住m%3"}, {"?", 1, "？"}},
       "あなたはどこに住むか？"},
      {"a place asked for with the copula is where something is",
       {{"kie", 28, "どこに"}, {"estas", 31, "であr%3"}, {"la stacio", 10, "駅"}, {"?", 1, "？"}},
       "駅はどこにあるか？"},
      {"de X g^is Y: から and まで after their nouns",
       {{"li", 20, "彼"},
        {"iris", 30, "行K%6"},
        {"de", 70, "から"},
        {"Tokio", 19, "東京"},
        {"g^is", 72, "まで"},
        {"Osaka", 19, "大阪"},
        {".", 1, "。"}},
       "彼は東京から大阪まで行った。"},
      {"subjects joined by kaj read with と",
       {{"la knabo", 10, "少年"}, {"kaj", 90, "そして"}, {"la knabino", 10, "少女"}, {"ludas", 30, "遊b%3"}, {".", 1, "。"}},
       "少年と少女は遊ぶ。"},
      {"a list of objects: 、 between, と before the last",
       {{"mi", 20, "私"},
        {"manc^as", 30, "を食べx%3"},
        {"panon", 10, "パン"},
        {",", 0, ","},
        {"pomojn", 10, "りんご"},
        {"kaj", 90, "そして"},
        {"buteron", 10, "バター"},
        {".", 1, "。"}},
       "私はパン、りんごとバターを食べる。"},
      {"kaj between two clauses stays a clause conjunction",
       {{"li", 20, "彼"},
        {"venis", 30, "来x%6"},
        {"kaj", 90, "そして"},
        {"mi", 20, "私"},
        {"iris", 30, "行K%6"},
        {".", 1, "。"}},
       "彼は来たそして私は行った。"},
  };
  for (const SentenceCase& c : cases) {
    Table(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.what;
  }
}


// An infinitive complement comes before its verb in the form the verb
// asks for; focus words follow the word they stress.
TEST_F(EsperantoTransferTest, InfinitivesAndFocusWords) {
  // The infinitive cases give the complement class 36 and a Japanese ending in こと, which the
  // transfer turns into whatever form its verb takes.
  const SentenceCase cases[] = {
      {"povi: the plain form before ことができる",
       {{"mi", 20, "私"}, {"povas", 30, "ことができr%3"}, {"nag^i", 36, "泳g%3こと"}, {".", 1, "。"}},
       "私は泳ぐことができる。"},
      {"a negated povi keeps the marks of ne in front and the plain form before it",
       {{"vi", 20, "あなた"}, {"povas", 30, "!!ことができx%7ない"}, {"veni", 36, "来x%3こと"}, {".", 1, "。"}},
       "あなたは来ることができない。"},
      {"a verb taking a particle keeps the nominalised infinitive with its object",
       {{"mi", 20, "私"},
        {"s^atas", 30, "が好きであr%3"},
        {"legi", 36, "を読m%3こと"},
        {"libron", 10, "本"},
        {".", 1, "。"}},
       "私は本を読むことが好きである。"},
      {"komenci: the connective form before 始める",
       {{"li", 20, "彼"}, {"komencis", 30, "を始めx%6"}, {"kuri", 36, "走r%3こと"}, {".", 1, "。"}},
       "彼は走り始めた。"},
      {"bonvolu with an infinitive is a polite request",
       {{"bonvolu", 60, "どうぞ"}, {"fermi", 36, "を閉めx%3こと"}, {"la pordon", 10, "ドア"}, {"!", 1, "！"}},
       "どうぞドアを閉めてください！"},
      {"ankau~ before the subject: も replaces は",
       {{"ankau~", 60, "も"}, {"mi", 20, "私"}, {"venis", 30, "来x%6"}, {".", 1, "。"}},
       "私も来た。"},
      {"nur after the subject: だけ takes が",
       {{"nur", 60, "だけ"}, {"Petro", 19, "ペトロ"}, {"venis", 30, "来x%6"}, {".", 1, "。"}},
       "ペトロだけが来た。"},
      {"ec^ after the subject: no particle after さえ",
       {{"ec^", 60, "さえ"}, {"la infanoj", 10, "子供"}, {"komprenis", 30, "を理解S%6"}, {".", 1, "。"}},
       "子供さえ理解した。"},
      {"a third person told to act is the one made to act: に and the causative",
       {{"li", 20, "彼"}, {"venu", 30, "来x%9せなさい"}, {"!", 1, "！"}},
       "彼に来させなさい！"},
      {"kio ajn before the main clause: a concessive with とも",
       {{"kio", 29, "何"},
        {"ajn", 60, "でも"},
        {"okazos", 30, "起こr%3だろう"},
        {",", 0, ","},
        {"mi", 20, "私"},
        {"restos", 30, "残r%3だろう"},
        {".", 1, "。"}},
       "何が起こるだろうとも,私は残るだろう。"},
      {"kiu ajn as the subject: 誰でも without は",
       {{"kiu", 29, "誰"}, {"ajn", 60, "でも"}, {"venis", 30, "来x%6"}, {".", 1, "。"}},
       "誰でも来た。"},
      {"pli ... ol: より once, after what is compared with",
       {{"li", 20, "彼"},
        {"estas", 31, "であr%3"},
        {"pli granda", 50, "より大きい??"},
        {"ol", 70, "より"},
        {"mi", 20, "私"},
        {".", 1, "。"}},
       "彼は私より大きい。"},
      {"nur before a number: たった",
       {{"mi", 20, "私"},
        {"havas", 30, "を持t%3"},
        {"nur", 60, "だけ"},
        {"tri", 57, "三"},
        {"librojn", 10, "本"},
        {".", 1, "。"}},
       "私はたった三個の本を持つ。"},
      {"a name with the accusative ending is an object",
       {{"mi", 20, "私"}, {"lernas", 30, "を学b%3"}, {"Esperanton", 19, "エスペラント"}, {".", 1, "。"}},
       "私はエスペラントを学ぶ。"},
  };
  for (const SentenceCase& c : cases) {
    Table(c.words);
    EXPECT_EQ(Translate(), c.japanese) << c.what;
  }
}

// In these cases a mark goes when it sits inside Japanese text, as in 野球<者> or エド-n, and stays in
// the Latin-letter strings and in a lone "<".
TEST(EsperantoAffixMarks, NeverReachTheReader) {
  const std::pair<const char*, const char*> cases[] = {
      {"彼は野球<者>である", "彼は野球者である"},
      {"根拠+遊ぶ者", "根拠遊ぶ者"},
      {"エド-nで着いた", "エドで着いた"},
      {"野球-遊び", "野球遊び"},
      {"x<y>z", "x<y>z"},
      {"a-b and a+b", "a-b and a+b"},
      {"Jean-nicolas", "Jean-nicolas"},
      {"<", "<"},
  };
  for (const auto& [in, out] : cases) {
    // Each case edits its own string in place, so the input text is copied into a fresh buffer
    // first.
    u16 text = U16(in);
    RemoveAffixMarks(text);
    EXPECT_EQ(U8(text), out) << in;
  }
}

}  // namespace
}  // namespace kotobi
