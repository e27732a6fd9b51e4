// The thin wrapper around an audio source that every sound-making object of the game plays through.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace common {

class COMP_Sound : public engine::Component {
 public:
  /// The source that plays; found on the same object at creation when not given before.
  engine::Ref<engine::AudioSource> _audioSource;

  engine::AudioSource* AudioSource() const { return _audioSource.get(); }
  /// The source's clip; absent without a source or clip.
  std::shared_ptr<engine::AudioClip> Clip() const;
  void SetClip(std::shared_ptr<engine::AudioClip> clip);
  /// Seconds of the source's clip; 0 without one.
  float ClipLength() const;
  /// Starts the clip from the beginning.
  void Play();
  /// True while the source plays its clip.
  bool IsPlaying() const;

  void Awake() override;
};

}  // namespace common
