// Global audio state the engine owns: the backend that plays clips, the global volume and pause.
// Audio sources start and query their voices through it.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSystem {
 public:
  /// Plays through `backend`; the null backend when none is given.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Global volume 0 to 1 (values outside are clamped); 0 silences every voice but they go on.
  float volume() const { return volume_; }
  void SetVolume(float v);
  /// While paused every voice holds where it is and new voices wait; resuming continues them.
  bool paused() const { return paused_; }
  void SetPaused(bool p);

  /// Once per frame with the game time that passed (the engine calls it).
  void Update(float dt) { backend_->Update(dt); }

  // --- voices, used by AudioSource ------------------------------------------------------------------
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void Stop(VoiceId voice) { backend_->Stop(voice); }
  void StopAll() { backend_->StopAll(); }
  bool IsPlaying(VoiceId voice) const { return voice != 0 && backend_->IsPlaying(voice); }
  void SetVoiceVolume(VoiceId voice, float volume);
  /// What the voice is heard at now: source volume x global volume, 0 while paused or finished.
  float OutputGain(VoiceId voice) const { return backend_->OutputGain(voice); }

  AudioBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  float volume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
