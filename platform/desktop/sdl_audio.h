#pragma once
// The game's sound sources played through SDL2_mixer: each clip is read once into memory; a
// source's own clip gets a channel of its own (looped when the source loops) and one-shots take
// any free channel. Mute and volume changes reach what is already playing.

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace marble::desktop {

class SdlAudio final : public engine::AudioOutput {
 public:
  // Opens the sound device; throws FrontEndError when there is none.
  // Throws FrontEndError when there is no sound device; what the sound system says about it goes
  // to the output only when `verbose`.
  explicit SdlAudio(bool verbose = false);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(const engine::AudioSource& source, const engine::AudioClip& clip) override;
  void PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volume) override;
  void Stop(const engine::AudioSource& source) override;
  void Changed(const engine::AudioSource& source) override;

 private:
  struct Playing {
    int channel;
    Mix_Chunk* chunk;
    float volume;  // before the source's mute
  };
  using SourceKey = std::uint64_t;
  static SourceKey KeyOf(const engine::AudioSource& source);
  Mix_Chunk* Chunk(const engine::AudioClip& clip);
  // Drops the entries whose channel has since finished or moved on to another sound.
  static bool Finished(const Playing& p);  // its channel went quiet or moved on to another sound
  static void Prune(std::vector<Playing>& playing);
  static void Apply(const Playing& p, bool mute);

  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<SourceKey, Playing> own_;                  // the source's own clip
  std::map<SourceKey, std::vector<Playing>> shots_;  // its one-shots
};

}  // namespace marble::desktop
