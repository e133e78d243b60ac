// The desktop speaker on SDL's dummy sound driver, and the shake that stands in for a vibrator.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/vibrator_device.h"
#include "tests/support/game_fixture.h"

namespace marble::desktop {
namespace {

class SoundTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::copy(std::filesystem::path(MARBLE_GAME_DATA_DIR) / "sounds", data.path() / "sounds");
    WriteScene("Sound", R"([{"name": "Music", "components": [
      {"type": "AudioSource", "fields": {"clip": "sounds/home", "loop": true, "volume": 0.5}}]}])");
    StartGame();
    game->OpenScene("Sound");
    // The speaker is created after SDL_AUDIODRIVER is set, because SDL picks its driver when audio
    // is initialised. Install gets a bare pointer, and the fixture stays the owner.
    audio = std::make_unique<SdlAudio>();
    game->Service<engine::Speaker>().Install(audio.get());
  }
  void TearDown() override {
    // The speaker is taken out before the game stops and destroyed after it, so the game is not
    // left with a pointer to a dead SdlAudio.
    game->Service<engine::Speaker>().Install(nullptr);
    StopGame();
    audio.reset();
    ::unsetenv("SDL_AUDIODRIVER");
  }
  engine::AudioSource& music() { return Get<engine::AudioSource>("Music"); }
  std::unique_ptr<SdlAudio> audio;
};

TEST_F(SoundTest, ASourcePlaysItsClipWithItsVolumeMuteAndStop) {
  music().Play();
  ASSERT_EQ(Mix_Playing(-1), 1);
  // The search has no upper bound of its own: it ends because the assertion above has just found a
  // channel playing.
  int channel = 0;
  while (!Mix_Playing(channel)) ++channel;
  // A volume of -1 asks for the current value without changing it; half of MIX_MAX_VOLUME, 128, is
  // 64.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

  music().set_mute(true);
  EXPECT_EQ(Mix_Volume(channel, -1), 0) << "muting reaches the sound already playing";
  music().set_mute(false);
  music().set_volume(1);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);

  music().PlayOneShot(music().clip(), 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 2) << "a one-shot plays on top";
  music().Stop();
  EXPECT_EQ(Mix_Playing(-1), 0) << "stopping ends the one-shots too";
}

TEST_F(SoundTest, ADestroyedSourceFallsSilent) {
  music().Play();
  Destroy(ObjectAt("Music"));
  Frames(1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(ShakeTest, AVibrationWithoutARumblePadShakesTheViewBriefly) {
  DesktopVibrator vibrator(false);
  const auto now = DesktopVibrator::Clock::now();
  EXPECT_EQ(vibrator.ShakeOffset(now), (engine::Vec2{0, 0}));
  vibrator.Vibrate(500);
  // The moment is passed in, so the test looks 10 ms and 400 ms ahead without sleeping. Both axes
  // are summed because a shake can be near zero on one of them at a given instant.
  const engine::Vec2 early = vibrator.ShakeOffset(DesktopVibrator::Clock::now() + std::chrono::milliseconds(10));
  EXPECT_GT(std::abs(early.x) + std::abs(early.y), 1) << "the view moves at once";
  EXPECT_EQ(vibrator.ShakeOffset(DesktopVibrator::Clock::now() + std::chrono::milliseconds(400)), (engine::Vec2{0, 0}))
      << "and is still again well before the half second is over";
}

}  // namespace
}  // namespace marble::desktop
