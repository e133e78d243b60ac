// Each particle kind is a pure function of time: pieces while the burst lasts, none after it, and
// the same pieces for the same moment.
#include "platform/desktop/particle_kinds.h"

#include <gtest/gtest.h>

namespace marble::desktop {
namespace {

TEST(ParticleKinds, EveryKindTheEngineAcceptsIsDrawnAndStaysNearItsOrigin) {
  for (const std::string& name : engine::ParticleSystem::Kinds()) {
    SCOPED_TRACE(name);
    const ParticleKind* kind = FindParticleKind(name);
    ASSERT_NE(kind, nullptr);
    std::vector<ConfettiPiece> early, again, late;
    kind->at(0.3, 2, 40, {500, 900}, 1920, early);
    kind->at(0.3, 2, 40, {500, 900}, 1920, again);
    EXPECT_FALSE(early.empty());
    ASSERT_EQ(early.size(), again.size());
    for (std::size_t i = 0; i < early.size(); ++i) EXPECT_EQ(early[i].center, again[i].center);
    for (const ConfettiPiece& p : early) {
      EXPECT_LT(std::abs(p.center.x - 500), 1920 * 0.6f);
      EXPECT_GT(p.color.a, 0);
    }
    kind->at(-1, 2, 40, {500, 900}, 1920, late);
    EXPECT_TRUE(late.empty());
  }
  EXPECT_EQ(FindParticleKind("fireworks"), nullptr);
}

TEST(ParticleKinds, SparklesShrinkAwayAndBubblesPopByTheEnd) {
  std::vector<ConfettiPiece> pieces;
  SparklesAt(1.0, 1.0, 12, {0, 0}, 1000, pieces);
  for (const ConfettiPiece& p : pieces) EXPECT_FLOAT_EQ(p.size.x, 0);
  BubblesAt(2.0, 2.0, 30, {0, 0}, 1000, pieces);
  EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace marble::desktop
