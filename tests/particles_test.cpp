/*
 * Checks particle handling on Japanese clause text: whether a text starts with a particle,
 * dropping that particle, and inserting a particle at the places the tables show.
 */
#include "frame/particles.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace kotobi {
namespace {

using testing::U16;
using testing::U8;

TEST(ParticlesTest, StartsWithParticle) {
  struct Case {
    const char* text;
    bool expected;
  };
  // The false cases include kana that begin ordinary words (のむ, とても, へいき), a lone を and empty
  // text; the true cases are the same kana followed by further text, as in にする or へ行k.
  const Case cases[] = {
      {"を", false},      {"にする", true},  {"のむ人", false}, {"の上に", true},
      {"とても", false},  {"と共に", true},  {"をかく", true},  {"がんばる", true},
      {"へいき", false},  {"へ行k", true},   {"本を", false},   {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StartsWithParticle(U16(c.text)), c.expected) << c.text;
}

TEST(ParticlesTest, DropLeadingParticle) {
  u16 t = U16("を読r");
  DropLeadingParticle(t);
  EXPECT_EQ(U8(t), "読r");
  t = U16("とても");
  DropLeadingParticle(t);
  EXPECT_EQ(U8(t), "とても");
}

TEST(ParticlesTest, InsertParticle) {
  struct Case {
    const char* text;
    const char* insert;
    const char* expected;
  };
  const Case cases[] = {
      {"本を読r%3", "!は!", "本を!は!読r%3"},
      {"読r%3", "を", "!を!読r%3"},
      {"行k!に!%3", "へ", "行k!へに!%3"},      // after the first "!", unwrapped
      {"に会w%3", "よく", "に!よく!会w%3"},     // after the particle
      {"に 会w%3", "よく", "に !よく!会w%3"},   // after particle and blank
      {"%3", "よく", "%3!よく!"},               // after a leading code
      {"", "を", "!を!"},
  };
  for (const auto& c : cases) {
    u16 t = U16(c.text);
    InsertParticle(t, U16(c.insert));
    EXPECT_EQ(U8(t), c.expected) << c.text << " + " << c.insert;
  }
}

}  // namespace
}  // namespace kotobi
