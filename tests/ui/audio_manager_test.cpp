/*
 * Checks the music and the effects through the trace of sound events, with the music source itself
 * read for playing, mute and volume. A test that needs a switch off sets it in GameData between
 * StartGame and OpenGame, so that the scene already opens with it off. Effects share a small pool
 * of sources, so which source plays, or whether one does, depends on the clips still running.
 */
#include "ui/audio_manager.h"

#include <gtest/gtest.h>

#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

class AudioManagerTest : public testing::GameSceneFixture {
 protected:
  AudioManager& audio() { return *AudioManager::Instance; }
  AudioSource& music() { return Get<AudioSource>("AudioManager/Music"); }
  // The source paths in play order; a dropped effect leaves no entry, so the size counts the
  // effects that really started.
  std::vector<std::string> soundPaths() {
    std::vector<std::string> paths;
    for (const auto& e : trace.Of("sound")) paths.push_back(e["path"]);
    return paths;
  }
};

TEST_F(AudioManagerTest, MusicLoopsFromTheFirstFrameWhenOn) {
  OpenGame();
  ASSERT_EQ(trace.Of("music").size(), 1u);
  const auto play = trace.Of("music")[0];
  EXPECT_EQ(play["action"], "play");
  EXPECT_EQ(play["clip"], "sounds/home");
  EXPECT_EQ(play["loop"], true);
  EXPECT_EQ(play["volume"], 0.8);
  Seconds(30);  // longer than the clip
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(AudioManagerTest, MusicOffAtStartStopsAndMutesUntilSwitchedOnAgain) {
  StartGame();
  GameData::Music = false;
  OpenGame();
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(music().mute());
  EXPECT_TRUE(trace.Of("music").empty());
  GameData::Music = true;
  // This one call has to both lift the mute and start the clip.
  audio().PlaySoundBG(audio().home, true);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(music().mute());
  EXPECT_FLOAT_EQ(music().volume(), 0.8f);
  EXPECT_EQ(trace.Of("music").back()["clip"], "sounds/home");
}

TEST_F(AudioManagerTest, SoundOffPlaysNoEffect) {
  StartGame();
  GameData::Sound = false;
  OpenGame();
  audio().PlaySoundFX(audio().button);
  // The win goes through the game's own code, so the switch is tested beyond the direct call
  // above.
  Win();
  EXPECT_TRUE(trace.Of("sound").empty());
}

TEST_F(AudioManagerTest, AFullPoolDropsTheEffectUntilASourceIsFree) {
  OpenGame();
  for (int i = 0; i < 5; ++i) audio().PlaySoundFX(audio().win);  // 1.6 s each, four sources
  EXPECT_EQ(soundPaths(), (std::vector<std::string>{"AudioManager/Effect1", "AudioManager/Effect2",
                                                    "AudioManager/Effect3", "AudioManager/Effect4"}));
  // At 1.5 s the four 1.6 s clips still run, so the button effect is dropped and not kept for
  // later. At 1.7 s they have ended, and the first source is taken again.
  Seconds(1.5);
  audio().PlaySoundFX(audio().button);
  EXPECT_EQ(soundPaths().size(), 4u);
  Seconds(0.2);
  audio().PlaySoundFX(audio().button);
  EXPECT_EQ(soundPaths().back(), "AudioManager/Effect1");
  audio().PlaySoundFX(Asset<AudioClip>());
  EXPECT_EQ(soundPaths().size(), 5u) << "a missing clip plays nothing";
}

}  // namespace
}  // namespace marble
