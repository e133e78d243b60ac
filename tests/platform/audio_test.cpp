/*
 * Builds WAV files in memory, loads them as clips and plays them through an AudioSource in a
 * one-object scene. The tests check the length read from the header, the refusal of unsuitable
 * files, how long a source counts as playing, and what an installed output is told. Frames last a
 * tenth of a second, so playing times can be counted in frames.
 */
#include "platform/engine/audio.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/game_fixture.h"

namespace marble::engine {
namespace {

// A 16-bit PCM WAV file with `frames` silent frames.
std::string Wav(int rate, int channels, int frames, int format = 1, int bits = 16) {
  // Writes a number with its lowest byte first, as WAV headers require.
  auto little = [](std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  // Counts two bytes a sample whatever bits says, so passing 8 bits alters the header and not the
  // amount of data.
  const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
  // The LIST chunk is three bytes long and is followed by a padding byte that its length does not
  // count. A reader that skips just three bytes would look for the data chunk one byte too early.
  return "RIFF" + little(36 + data, 4) + "WAVE" + "fmt " + little(16, 4) + little(format, 2) + little(channels, 2) +
         little(rate, 4) + little(rate * channels * 2, 4) + little(channels * 2, 2) + little(bits, 2) + "LIST" +
         little(3, 4) + "abc" + std::string(1, '\0') + "data" + little(data, 4) + std::string(data, '\0');
}

class AudioTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    data.Write("sounds/blip.wav", Wav(8000, 1, 4000));  // half a second, after an odd-sized chunk
    WriteScene("Main", R"([{"name": "Speaker", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/blip"}}]}])");
    StartGame();
    game->OpenScene("Main");
  }
  AudioSource& source() { return Get<AudioSource>("Speaker"); }
  // Hides the fixture's own Frames, so in these tests a frame has a known length.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) game->RunFrame(0.1);
  }
};

TEST_F(AudioTest, ClipLengthComesFromTheFileHeader) {
  EXPECT_DOUBLE_EQ(source().clip()->length, 0.5);
  EXPECT_EQ(source().clip()->sampleRate, 8000);
  const auto shipped = game->assets().Load<AudioClip>("sounds/blip");
  EXPECT_EQ(shipped.get(), &*source().clip()) << "read once and shared";
}

TEST_F(AudioTest, RefusedSoundFilesNameTheFileAndTheProblem) {
  // The file contents are std::string because they hold zero bytes, which would end a plain C
  // string. The format chunk runs from byte 12 to byte 36, so cutting at 30 leaves it incomplete
  // and cutting at 12 leaves it out.
  const std::pair<std::string, std::string> cases[] = {
      {"not a sound", "not a WAV file"},
      {Wav(8000, 1, 10, 3), "only uncompressed PCM"},
      {Wav(8000, 1, 10, 1, 8), "16-bit"},
      {Wav(8000, 6, 10), "16-bit mono or stereo"},
      {Wav(8000, 1, 10).substr(0, 30), "cut short"},
      {Wav(8000, 1, 10).substr(0, 12), "no format chunk"},
  };
  int n = 0;
  for (const auto& [file, problem] : cases) {
    const std::string name = "sounds/bad" + std::to_string(n++);
    data.Write(name + ".wav", file);
    try {
      game->assets().Load<AudioClip>(name);
      ADD_FAILURE() << problem;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(name + ".wav"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(game->assets().Load<AudioClip>("sounds/none"), DataError);
}

TEST_F(AudioTest, ASourcePlaysForItsClipsLengthOrUntilStoppedWhenLooped) {
  source().PlayOneShot(source().clip());
  EXPECT_TRUE(source().isPlaying());
  // Four frames are 0.4 seconds, inside the half-second clip, and two more make 0.6, past its end.
  // Neither check falls on 0.5 itself, where rounding of 0.1 could decide the result.
  Frames(4);
  EXPECT_TRUE(source().isPlaying());
  Frames(2);
  EXPECT_FALSE(source().isPlaying());

  source().set_loop(true);
  source().Play();
  // Two seconds are four lengths of the clip, so only looping can keep it playing.
  Frames(20);
  EXPECT_TRUE(source().isPlaying());
  source().Stop();
  EXPECT_FALSE(source().isPlaying());
  EXPECT_EQ(trace.Of("sound").size(), 1u);
  EXPECT_EQ(trace.Of("music").size(), 2u) << "play and stop";
}

TEST_F(AudioTest, VolumeStaysWithinZeroAndOne) {
  source().set_volume(3);
  EXPECT_FLOAT_EQ(source().volume(), 1);
  source().set_volume(-1);
  EXPECT_FLOAT_EQ(source().volume(), 0);
}

// A speaker that notes what it is told.
class NotingSpeaker : public AudioOutput {
 public:
  void Play(const AudioSource&, const AudioClip& clip) override { notes.push_back("play " + clip.name); }
  void PlayOneShot(const AudioSource&, const AudioClip& clip, float volume) override {
    // Notes the volume in whole tenths, cut off and not rounded, to keep the text short.
    notes.push_back("once " + clip.name + " " + std::to_string(static_cast<int>(volume * 10)));
  }
  void Stop(const AudioSource&) override { notes.push_back("stop"); }
  void Changed(const AudioSource&) override { notes.push_back("changed"); }
  std::vector<std::string> notes;
};

TEST_F(AudioTest, AnInstalledSpeakerHearsEveryChange) {
  NotingSpeaker speaker;
  // Declared after the speaker and so destroyed before it, which means the speaker outlives its
  // installation.
  InstalledBackend<Speaker> installed(Engine::Current().Service<Speaker>(), &speaker);
  source().set_volume(0.5f);
  source().PlayOneShot(source().clip(), 0.8f);
  source().Play();
  source().Stop();
  Destroy(source().gameObject());
  Frames(1);
  // The one-shot is heard at the source's volume times its own, 0.5 * 0.8 = 0.4, noted as 4. The
  // second stop comes from destroying the object, although the source was already silent.
  EXPECT_EQ(speaker.notes,
            (std::vector<std::string>{"changed", "once sounds/blip 4", "play sounds/blip", "stop", "stop"}));
}

}  // namespace
}  // namespace marble::engine
