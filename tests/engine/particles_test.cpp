// A particle effect bursts when played (or when shown, if asked to) and lasts its duration; a kind
// no front end draws is refused when played.
#include "tests/engine/world_fixture.h"

namespace marble::testing {
namespace {

class ParticlesTest : public WorldFixture {};

TEST_F(ParticlesTest, ABurstLastsItsDurationAndAShownSpotBurstsByItself) {
  OpenWorld(R"({"name": "Win", "components": [{"type": "ParticleSystem", "fields": {"duration": 1}}]},
               {"name": "Spot", "active": false, "components": [{"type": "ParticleSystem",
                 "fields": {"effect": "sparkles", "duration": 0.5, "playOnEnable": true}}]})");
  auto& win = Get<engine::ParticleSystem>("Win");
  EXPECT_FALSE(win.isPlaying());
  win.Play();
  Frames(30);
  EXPECT_TRUE(win.isPlaying());
  Frames(31);
  EXPECT_FALSE(win.isPlaying());

  ObjectAt("Spot").SetActive(true);
  EXPECT_TRUE(Get<engine::ParticleSystem>("Spot").isPlaying());
  ASSERT_EQ(trace.Of("particles").size(), 2u);
  EXPECT_EQ(trace.Of("particles")[1]["effect"], "sparkles");
}

TEST_F(ParticlesTest, AnUnknownKindIsRefusedWhenPlayed) {
  OpenWorld(R"({"name": "Odd", "components": [{"type": "ParticleSystem", "fields": {"effect": "fireworks"}}]})");
  auto& odd = Get<engine::ParticleSystem>("Odd");
  try {
    odd.Play();
    ADD_FAILURE() << "played an unknown kind";
  } catch (const engine::EngineError& e) {
    EXPECT_NE(std::string(e.what()).find("kind 'fireworks'"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(odd.isPlaying());
}

}  // namespace
}  // namespace marble::testing
