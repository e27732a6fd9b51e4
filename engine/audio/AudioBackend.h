// Where sounds go: the SDL_mixer device, or nowhere (headless runs and tests, where a voice still
// "plays" for its clip's length in game time so that timing code behaves as it does with sound).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

/// A playing sound; 0 is no voice. A voice id is never reused, so a stale id simply stops playing.
using VoiceId = std::uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// "null" or "sdl_mixer", for logs.
  virtual const char* name() const = 0;
  /// Starts `clip` from its beginning at `volume` (0 to 1); 0 when it cannot play. The backend keeps
  /// the clip alive while the voice plays. A voice started while paused waits for the resume.
  virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
  /// Stops the voice; a finished or unknown voice is ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;
  /// True from Start until the clip has played out (never for a looping voice) or Stop. A paused
  /// voice still counts as playing.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// The gain applied to the voice's samples now: its volume times the master volume, 0 while paused.
  virtual float OutputGain(VoiceId voice) const = 0;
  virtual void SetMasterVolume(float volume) = 0;
  virtual void SetPaused(bool paused) = 0;
  /// Once per frame with the game time that passed.
  virtual void Update(float dt) = 0;
};

/// Voices advance by the game time given to Update and end after their clip's length.
std::unique_ptr<AudioBackend> CreateNullAudioBackend();

/// Opens the default audio device through SDL_mixer (initialising SDL's audio subsystem if needed);
/// nullptr and a message in `error` when there is no usable device.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error = nullptr);

}  // namespace engine
