/*
 * Passes clip, playback and state queries to one audio source and keeps no playback state of its
 * own. Without a source, commands do nothing and queries give null, 0 or false.
 */
#include "common/components/COMP_Sound.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace common {

void COMP_Sound::Awake() {
  if (!_audioSource) _audioSource = gameObject().GetComponent<engine::AudioSource>();
}

std::shared_ptr<engine::AudioClip> COMP_Sound::Clip() const {
  const engine::AudioSource* source = _audioSource.get();
  return source != nullptr ? source->clip() : nullptr;
}

void COMP_Sound::SetClip(std::shared_ptr<engine::AudioClip> clip) {
  if (engine::AudioSource* source = _audioSource.get()) source->SetClip(std::move(clip));
}

float COMP_Sound::ClipLength() const {
  const std::shared_ptr<engine::AudioClip> clip = Clip();
  // Clip() returns an empty pointer both without a source and without a clip, so one test covers
  // both.
  return clip ? clip->lengthSeconds() : 0.0f;
}

void COMP_Sound::Play() {
  if (engine::AudioSource* source = _audioSource.get()) source->Play();
}

bool COMP_Sound::IsPlaying() const {
  const engine::AudioSource* source = _audioSource.get();
  return source != nullptr && source->isPlaying();
}

}  // namespace common
