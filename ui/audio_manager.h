#pragma once
// Background music and short effects, obeying the stored music and sound settings. Every other
// part of the game plays sounds through the one instance by naming one of its clips.

#include <vector>

#include "core/singleton.h"

namespace marble {

class AudioManager : public Singleton<AudioManager> {
 public:
  static void Reflect(Reflector<AudioManager>& r);

  // The sound set.
  Asset<AudioClip> button;    // a panel button is pressed
  Asset<AudioClip> vuotLen;   // a piece is picked up
  Asset<AudioClip> thaXuong;  // a released piece glides back home
  Asset<AudioClip> khopVao;   // a released piece snaps onto its target
  Asset<AudioClip> win;       // a level is won
  Asset<AudioClip> home;      // the background music
  Asset<AudioClip> QuatRoi;   // the falling fan of one level

  // Restarts the music with this clip, or stops and mutes it while music is off.
  void PlaySoundBG(const Asset<AudioClip>& audioClip, bool isloop);
  // Plays an effect on the first idle source of the pool; dropped when sound is off or every
  // source is busy, so an effect never cuts another off.
  void PlaySoundFX(const Asset<AudioClip>& audio);

 protected:
  void Start() override { PlaySoundBG(home, true); }

 private:
  static constexpr float kVolume = 0.8f;
  Ref<AudioSource> musicSources;
  std::vector<Ref<AudioSource>> listFxSound;
};

}  // namespace marble
