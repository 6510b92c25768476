/*
 * Tests, strips and inserts particles at the front of a Japanese text. InsertParticle wraps a new
 * particle in "!" marks, so that a later insertion lands inside the same bracket.
 */
#include "frame/particles.h"

namespace kotobi {

namespace {
constexpr u16view kParticles = u"をがにとへの";
constexpr u16view kCaseParticles = u"をがに";
bool OneOf(u16view set, char16_t c) { return set.find(c) != u16view::npos; }
}  // namespace

bool StartsWithParticle(u16view text) {
  if (text.size() < 3 || !OneOf(kParticles, text[0])) return false;
  return OneOf(kCaseParticles, text[0]) || text[1] < u'あ' || text[1] > u'ん';
}

void DropLeadingParticle(u16& text) {
  if (StartsWithParticle(text)) text.erase(0, 1);
}

void InsertParticle(u16& text, u16view insert) {
  u16 wrapped;
  if (StartsWith(insert, u"!")) {
    wrapped = u16(insert);
  } else {
    wrapped = u"!";
    wrapped.append(insert);
    wrapped.push_back(u'!');
  }
  // An existing bracket takes the bare insert just after its first "!", so nothing gets wrapped
  // twice.
  if (size_t p = text.find(u'!'); p != u16::npos) {
    text.insert(p + 1, insert);
  } else if (!text.empty() && OneOf(kParticles, text[0])) {
    // The insert goes after a leading particle, or after that particle and one blank: "を食べる" with
    // "X" gives "を!X!食べる".
    text.insert(text.size() >= 2 && text[1] == u' ' ? 2 : 1, wrapped);
  } else if (size_t o = text.find(u'を'); o != u16::npos) {
    text.insert(o + 1, insert);
  } else if (StartsWith(text, u"%")) {
    text.insert(std::min<size_t>(2, text.size()), wrapped);
  } else {
    text.insert(0, wrapped);
  }
}

}  // namespace kotobi
