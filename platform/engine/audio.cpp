/*
 * Reads the header of a WAV file to learn a clip's format and length, and tracks what a source is
 * playing by the engine's real-time clock, without asking the output. Playing or stopping updates
 * the source's state, writes a trace event when tracing is on and passes the call to the backend
 * of the Speaker service. Setters pass their changes to the same backend, which begins as one that
 * ignores every call.
 */
#include "platform/engine/audio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/engine/json.h"
#include "platform/engine/runtime.h"

namespace marble::engine {

namespace {

// Walks from the last byte to the first, so the first ends up lowest: bytes 44 AC (hex) give
// 0xAC44, which is 44100. `bytes` may be at most 4.
std::uint32_t ReadLittle(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

double Now() { return Engine::Current().clock().realtime; }

// Three decimals keep float noise out of the trace: 0.7f widens to about 0.69999999 and comes out
// as 0.7.
double Rounded(float volume) { return std::round(volume * 1000.0) / 1000.0; }

void Emit(const char* event, const AudioSource& source, const AudioClip& clip, nlohmann::json extra = {}) {
  if (!Trace::Enabled()) return;
  nlohmann::json fields = {{"path", source.gameObject().Path()}, {"clip", clip.name}};
  // `extra` is null when left out, and update() throws on anything but an object.
  if (extra.is_object()) fields.update(extra);
  Trace::Emit(event, fields);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadAsset(AssetDatabase& assets, const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->file = assets.root() / (name + ".wav");
  const std::string shown = clip->file.string();
  assets.WillRead(clip->file);
  std::ifstream in(clip->file, std::ios::binary);
  if (!in) throw DataError(shown + ": there is no sound named '" + name + "'");

  std::array<unsigned char, 12> riff{};
  // Bytes 4 to 7 hold the size of the whole file and are not checked.
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    throw DataError(shown + ": not a WAV file");

  int bitsPerSample = 0;
  std::uint32_t dataBytes = 0;
  bool haveFormat = false, haveData = false;
  std::array<unsigned char, 8> header{};
  // Each chunk starts with a four-byte id and a four-byte size. The loop ends at the data chunk's
  // header without reading samples, so the format chunk has to come first.
  while (!haveData && in.read(reinterpret_cast<char*>(header.data()), header.size())) {
    const std::uint32_t size = ReadLittle(header.data() + 4, 4);
    if (std::memcmp(header.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size()))
        throw DataError(shown + ": the format chunk is cut short");
      if (ReadLittle(fmt.data(), 2) != 1) throw DataError(shown + ": only uncompressed PCM sound is played");
      clip->channels = static_cast<int>(ReadLittle(fmt.data() + 2, 2));
      clip->sampleRate = static_cast<int>(ReadLittle(fmt.data() + 4, 4));
      bitsPerSample = static_cast<int>(ReadLittle(fmt.data() + 14, 2));
      // Skips what a longer format chunk holds past the 16 bytes read, plus the padding byte: size
      // 18 skips 2, size 16 nothing. The size check above keeps the subtraction from wrapping.
      in.seekg(size - fmt.size() + (size & 1), std::ios::cur);
      haveFormat = true;
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      dataBytes = size;
      haveData = true;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even length
    }
  }
  if (!haveFormat || !haveData) throw DataError(shown + ": the WAV file has no " + (haveFormat ? "data" : "format") + " chunk");
  // These limits also keep the divisor below from being zero.
  if (clip->channels < 1 || clip->channels > 2 || clip->sampleRate < 8000 || clip->sampleRate > 192000 ||
      bitsPerSample != 16)
    throw DataError(shown + ": expected 16-bit mono or stereo sound at 8000 to 192000 Hz");
  // Two bytes a sample: 176400 bytes of stereo at 44100 Hz last 1 second.
  clip->length = static_cast<double>(dataBytes) / (clip->sampleRate * clip->channels * 2.0);
  return clip;
}

namespace {
class SilentOutput final : public AudioOutput {
 public:
  void Play(const AudioSource&, const AudioClip&) override {}
  void PlayOneShot(const AudioSource&, const AudioClip&, float) override {}
  void Stop(const AudioSource&) override {}
  void Changed(const AudioSource&) override {}
};

AudioOutput& Output() { return Engine::Current().Service<Speaker>().backend(); }
}  // namespace

Speaker::Speaker() : PlatformService(std::make_unique<SilentOutput>()) {}

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.field("clip", &AudioSource::clip_)
      .field("loop", &AudioSource::loop_)
      .field("mute", &AudioSource::mute_)
      .field("volume", &AudioSource::volume_);
}

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  Output().Changed(*this);
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  Output().Changed(*this);
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Output().Changed(*this);
}

void AudioSource::Play() {
  if (!clip_) return;
  // The loop setting is taken as it stands when playing starts.
  looping_ = loop_;
  playingUntil_ = Now() + clip_->length;
  Emit("music", *this, *clip_, {{"action", "play"}, {"loop", loop_}, {"mute", mute_}, {"volume", Rounded(volume_)}});
  Output().Play(*this, *clip_);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  // The later end wins: with sound until 10, a one-second clip started at 8 leaves it at 10.
  playingUntil_ = std::max(playingUntil_, Now() + clip->length);
  // Volume 0.8 with a scale of 2 makes 1.6, which is held to 1.
  const float volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
  Emit("sound", *this, *clip, {{"volume", Rounded(volume)}});
  Output().PlayOneShot(*this, *clip, volume);
}

void AudioSource::Stop() {
  // Has to come before the state is cleared, since isPlaying() reads it. Without a clip nothing is
  // traced, but the output is still told to stop.
  if (isPlaying() && clip_) Emit("music", *this, *clip_, {{"action", "stop"}});
  looping_ = false;
  playingUntil_ = -1;
  Output().Stop(*this);
}

// A negative end time means nothing was started or it was stopped.
bool AudioSource::isPlaying() const { return looping_ || (playingUntil_ >= 0 && Now() < playingUntil_); }

void AudioSource::OnLeaveWorld(Engine& engine) {
  engine.Service<Speaker>().backend().Stop(*this);
}

MARBLE_COMPONENT(AudioSource)

}  // namespace marble::engine
