// A component that plays one clip: from the start on Play, at its own volume, once or looping.
// Disabling the component or deactivating its object stops the sound.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Behaviour {
 public:
  /// The clip played; changing it stops what is playing.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);
  /// 0 to 1 (clamped); applies at once to a playing sound.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// Whether Play repeats the clip until Stop.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  /// Starts the clip from its beginning (restarting it if it plays). Does nothing without a clip or
  /// while the component is not active and enabled.
  void Play();
  void Stop();
  /// True from Play until the clip has played out (in game time with the null backend) or Stop.
  /// Paused audio still counts as playing.
  bool isPlaying() const;

  void OnDisable() override { Stop(); }

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  VoiceId voice_ = 0;
  // The system the voice was started on: a voice id means nothing to another one.
  const AudioSystem* system_ = nullptr;
};

}  // namespace engine
