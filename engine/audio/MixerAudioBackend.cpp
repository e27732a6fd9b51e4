// The SDL_mixer backend: one mixer channel per voice. The device is opened in the clip format, so a
// clip's own samples are handed to the mixer as they are (no per-play copy or conversion).
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <array>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr int kChannelCount = 32;
// About 23 ms at 44.1 kHz: short enough that a click sounds with the tap.
constexpr int kChunkFrames = 1024;

// The signature of ALSA's snd_lib_error_handler_t, which prints to standard error by default.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own lines ("ALSA lib pcm.c: ... Unknown PCM default") on a machine without a sound
// device before SDL reports the failure, which the game already logs once. SDL loads libasound by
// this name, so the handler set on our handle is the one its copy uses; the handle stays open for
// the life of the process, so the handler outlives SDL closing its own.
void QuietenAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return false;
    using SetHandler = int (*)(AlsaErrorHandler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set == nullptr) return false;
    set(&IgnoreAlsaError);
    return true;
  }();
  static_cast<void>(done);
}

int MixVolume(float gain) { return static_cast<int>(std::lround(static_cast<double>(gain) * MIX_MAX_VOLUME)); }

class MixerAudioBackend final : public AudioBackend {
 public:
  MixerAudioBackend() = default;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  /// Opens the device; false (and the device closed again) on failure.
  bool Open(std::string& error) {
    QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    audioInit_ = true;
    Mix_Init(MIX_INIT_OGG);
    mixInit_ = true;
    // No allowed changes: SDL converts to whatever the hardware wants, and our clips stay playable
    // as they are.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, kChunkFrames, nullptr, 0) != 0) {
      error = Mix_GetError();
      return false;
    }
    opened_ = true;
    Mix_AllocateChannels(kChannelCount);
    return true;
  }

  ~MixerAudioBackend() override {
    if (opened_) {
      Mix_HaltChannel(-1);
      Mix_CloseAudio();
    }
    if (mixInit_) Mix_Quit();
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* name() const override { return "sdl_mixer"; }

  VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
    if (!clip || clip->frameCount() == 0 || clip->byteSize() > UINT32_MAX) return 0;
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0) ch = Mix_GroupOldest(-1);
    if (ch < 0 || ch >= kChannelCount) return 0;
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    // Halting waits for the mixer thread, so the chunk below is free to be rewritten.
    Mix_HaltChannel(ch);
    c.clip = std::move(clip);
    c.chunk = Mix_Chunk{};
    c.chunk.allocated = 0;
    c.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(c.clip->data()));
    c.chunk.alen = static_cast<Uint32>(c.clip->byteSize());
    c.chunk.volume = MIX_MAX_VOLUME;
    c.volume = volume;
    c.serial = ++lastSerial_;
    // Silent until the pause below has taken hold, so a paused start makes no sound at all.
    Mix_Volume(ch, 0);
    if (Mix_PlayChannel(ch, &c.chunk, loop ? -1 : 0) != ch) {
      c.clip.reset();
      return 0;
    }
    if (paused_) Mix_Pause(ch);
    Mix_Volume(ch, MixVolume(c.volume * master_));
    return (c.serial << 8) | static_cast<VoiceId>(ch);
  }

  void Stop(VoiceId voice) override {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<std::size_t>(ch)].clip.reset();
  }

  void StopAll() override {
    Mix_HaltChannel(-1);
    for (auto& c : channels_) c.clip.reset();
  }

  bool IsPlaying(VoiceId voice) const override { return ChannelOf(voice) >= 0; }

  void SetVolume(VoiceId voice, float volume) override {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    channels_[static_cast<std::size_t>(ch)].volume = volume;
    Mix_Volume(ch, MixVolume(volume * master_));
  }

  float OutputGain(VoiceId voice) const override {
    const int ch = ChannelOf(voice);
    if (ch < 0 || Mix_Paused(ch) != 0) return 0.0f;
    return static_cast<float>(Mix_Volume(ch, -1)) / MIX_MAX_VOLUME;
  }

  void SetMasterVolume(float volume) override {
    master_ = volume;
    for (int ch = 0; ch < kChannelCount; ++ch) {
      Mix_Volume(ch, MixVolume(channels_[static_cast<std::size_t>(ch)].volume * master_));
    }
  }

  void SetPaused(bool paused) override {
    paused_ = paused;
    if (paused) {
      Mix_Pause(-1);
    } else {
      Mix_Resume(-1);
    }
  }

  // Lets go of the clips whose channels have finished.
  void Update(float) override {
    for (int ch = 0; ch < kChannelCount; ++ch) {
      Channel& c = channels_[static_cast<std::size_t>(ch)];
      if (c.clip && Mix_Playing(ch) == 0) c.clip.reset();
    }
  }

 private:
  struct Channel {
    Mix_Chunk chunk{};  // points into clip's samples; fixed address while the channel plays
    std::shared_ptr<const AudioClip> clip;
    VoiceId serial = 0;
    float volume = 1.0f;
  };

  // The channel still playing this voice, or -1.
  int ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const int ch = static_cast<int>(voice & 0xffu);
    if (ch >= kChannelCount) return -1;
    const Channel& c = channels_[static_cast<std::size_t>(ch)];
    if (!c.clip || c.serial != (voice >> 8) || Mix_Playing(ch) == 0) return -1;
    return ch;
  }

  std::array<Channel, kChannelCount> channels_{};
  VoiceId lastSerial_ = 0;
  float master_ = 1.0f;
  bool paused_ = false;
  bool audioInit_ = false;
  bool mixInit_ = false;
  bool opened_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error) {
  auto backend = std::make_unique<MixerAudioBackend>();
  std::string message;
  if (!backend->Open(message)) {
    if (error != nullptr) *error = "audio device: " + message;
    return nullptr;
  }
  return backend;
}

}  // namespace engine
