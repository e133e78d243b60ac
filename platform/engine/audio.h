#pragma once
// Sound: clips read from WAV files and sources that play them. A source keeps its own state
// (clip, loop, mute, volume, what is playing until when); the engine's speaker hears about every
// change. Headless the speaker is silent and a source still counts as playing for its clip's
// length, so the game behaves the same, and every sound shows in the trace.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/assets.h"
#include "platform/engine/component.h"
#include "platform/engine/reflection.h"
#include "platform/engine/service.h"

namespace marble::engine {

// A sound file of the game data: "sounds/win" is data/sounds/win.wav (16-bit PCM).
struct AudioClip {
  std::string name;
  std::filesystem::path file;
  int sampleRate = 0;
  int channels = 0;
  double length = 0;  // seconds

  // Reads the file's header; throws DataError naming the file when it is not a PCM WAV file.
  static std::shared_ptr<const AudioClip> LoadAsset(AssetDatabase& assets, const std::string& name);
};

class AudioSource;

// The speaker of a front end. Sources tell it what they start and stop.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // The source's own clip from its beginning, with the source's loop, mute and volume.
  virtual void Play(const AudioSource& source, const AudioClip& clip) = 0;
  // A clip once, on top of what the source plays; `volume` already includes the source's.
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
  // Everything the source plays stops.
  virtual void Stop(const AudioSource& source) = 0;
  // The source's mute, volume or loop changed while it may be playing.
  virtual void Changed(const AudioSource& source) = 0;
};

// The speaker every source of the engine talks to: the front end installs its output.
class Speaker : public PlatformService<AudioOutput> {
 public:
  Speaker();
};

class AudioSource : public Component {
 public:
  static void Reflect(Reflector<AudioSource>& r);

  const Asset<AudioClip>& clip() const { return clip_; }
  void set_clip(Asset<AudioClip> clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  bool mute() const { return mute_; }
  void set_mute(bool mute);
  float volume() const { return volume_; }
  void set_volume(float volume);  // kept within 0..1

  // Plays the source's clip from the beginning; nothing without a clip.
  void Play();
  // Plays `clip` once on top, at the source's volume times `volumeScale`.
  void PlayOneShot(const Asset<AudioClip>& clip, float volumeScale = 1);
  void Stop();
  // Whether the source's clip or a one-shot is still sounding (a looped clip until stopped).
  bool isPlaying() const;

 protected:
  void OnLeaveWorld(Engine& engine) override;

 private:
  Asset<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  bool looping_ = false;        // the own clip plays looped until stopped
  double playingUntil_ = -1;    // real time when the last sound ends
};

}  // namespace marble::engine
