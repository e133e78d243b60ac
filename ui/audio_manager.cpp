/*
 * Plays background music on one dedicated source and effects on a pool of others. Both paths read
 * the stored settings at the moment of the call, so a changed music setting reaches the source
 * only when PlaySoundBG is called again, which Start does first with the home clip.
 */
#include "ui/audio_manager.h"

#include "core/game_data.h"

namespace marble {

void AudioManager::Reflect(Reflector<AudioManager>& r) {
  r.field("musicSources", &AudioManager::musicSources)
      .field("listFxSound", &AudioManager::listFxSound)
      .field("button", &AudioManager::button)
      .field("vuotLen", &AudioManager::vuotLen)
      .field("thaXuong", &AudioManager::thaXuong)
      .field("khopVao", &AudioManager::khopVao)
      .field("win", &AudioManager::win)
      .field("home", &AudioManager::home)
      .field("QuatRoi", &AudioManager::QuatRoi);
}

void AudioManager::PlaySoundBG(const Asset<AudioClip>& audioClip, bool isloop) {
  const bool musicOn = GameData::Music;
  AudioSource& music = *musicSources;
  music.Stop();
  if (!musicOn) {
    music.set_mute(true);  // the clip stays as it was
    return;
  }
  music.set_clip(audioClip);
  music.set_loop(isloop);
  music.set_mute(false);
  music.set_volume(kVolume);
  music.Play();
}

void AudioManager::PlaySoundFX(const Asset<AudioClip>& audio) {
  // A clip that is not set is dropped here too, before it can take a source.
  if (!GameData::Sound || !audio) return;
  for (const Ref<AudioSource>& source : listFxSound) {
    if (source->isPlaying()) continue;
    source->set_volume(kVolume);
    source->PlayOneShot(audio);
    return;
  }
}

MARBLE_COMPONENT(AudioManager)

}  // namespace marble
