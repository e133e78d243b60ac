/*
 * Plays clips on mixer channels and remembers, per source, which channel carries which chunk and
 * at what volume. Chunks stay in memory until the destructor, so the records can point at them. No
 * callback reports the end of a sound: a record may be stale, and Finished tests it before a
 * channel is touched. Play begins with Stop, while one-shots pile up beside whatever the source is
 * already playing.
 */
#include "platform/desktop/sdl_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/quiet_errors.h"
#include "platform/desktop/sdl_error.h"

namespace marble::desktop {

namespace {
constexpr int kChannels = 16;
// The volume is clamped first, then scaled to the mixer's 0 to 128: 0.5 gives 64, and 1.7 gives
// 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio(bool verbose) {
  const QuietErrors quiet(verbose);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) ThrowSdlError("no sound device");
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // A constructor that throws gets no destructor call, so the subsystem started above is shut
    // down here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ThrowSdlError("the sound device cannot be opened");
  }
  Mix_AllocateChannels(kChannels);
}

SdlAudio::~SdlAudio() {
  // Channels go quiet before their chunks are freed, and chunks are freed before the device
  // closes.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::SourceKey SdlAudio::KeyOf(const engine::AudioSource& source) {
  const engine::ObjectId id = source.id();
  // The generation fills the high half, so a reused index gets a new key: generation 1, index 5
  // gives 4294967301.
  return (std::uint64_t{id.generation} << 32) | id.index;
}

Mix_Chunk* SdlAudio::Chunk(const engine::AudioClip& clip) {
  const std::string file = clip.file.string();
  if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk)
    if (engine::Engine* e = engine::Engine::TryCurrent())
      e->WriteLog(engine::LogLevel::Error, "the sound " + file + " cannot be played: " + Mix_GetError());
  // A failed load is stored as null too, so the file is neither read nor reported again.
  return chunks_[file] = chunk;
}

bool SdlAudio::Finished(const Playing& p) { return !Mix_Playing(p.channel) || Mix_GetChunk(p.channel) != p.chunk; }

void SdlAudio::Prune(std::vector<Playing>& playing) { std::erase_if(playing, Finished); }

void SdlAudio::Apply(const Playing& p, bool mute) { Mix_Volume(p.channel, mute ? 0 : MixerVolume(p.volume)); }

void SdlAudio::Play(const engine::AudioSource& source, const engine::AudioClip& clip) {
  // This also cuts the source's one-shots, and it happens even when the new clip cannot be loaded.
  Stop(source);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, source.loop() ? -1 : 0);
  if (channel < 0) return;  // every channel busy: the sound is dropped, as on a phone
  const Playing playing{channel, chunk, source.volume()};
  // A channel keeps the volume of its previous sound, so it is set for each new one.
  Apply(playing, source.mute());
  own_[KeyOf(source)] = playing;
}

void SdlAudio::PlayOneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return;
  const Playing playing{channel, chunk, volume};
  Apply(playing, source.mute());
  auto& shots = shots_[KeyOf(source)];
  Prune(shots);
  shots.push_back(playing);
}

void SdlAudio::Stop(const engine::AudioSource& source) {
  const SourceKey key = KeyOf(source);
  if (auto it = own_.find(key); it != own_.end()) {
    // The channel may already carry another source's sound, which must not be halted.
    if (!Finished(it->second)) Mix_HaltChannel(it->second.channel);
    own_.erase(it);
  }
  if (auto it = shots_.find(key); it != shots_.end()) {
    for (const Playing& p : it->second)
      if (!Finished(p)) Mix_HaltChannel(p.channel);
    shots_.erase(it);
  }
}

// The source's own clip takes its new volume; one-shots keep the volume they were started with and
// follow just the mute.
void SdlAudio::Changed(const engine::AudioSource& source) {
  const SourceKey key = KeyOf(source);
  if (auto it = own_.find(key); it != own_.end()) {
    if (Finished(it->second)) {
      own_.erase(it);
    } else {
      it->second.volume = source.volume();
      Apply(it->second, source.mute());
    }
  }
  if (auto it = shots_.find(key); it != shots_.end()) {
    Prune(it->second);
    for (const Playing& p : it->second) Apply(p, source.mute());
  }
}

}  // namespace marble::desktop
