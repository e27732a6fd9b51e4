/*
 * Drives one voice on the engine's audio system by its id. The id is passed on only while system_
 * is still the engine's current system, so an id left from another one is dropped instead of
 * reaching a voice it does not name.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN and infinity both become 0; clamping alone would let NaN through.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (voice_ != 0 && system_ == &engine().audio()) engine().audio().SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
  Stop();
  if (!clip_ || !isActiveAndEnabled()) return;
  AudioSystem& audio = engine().audio();
  voice_ = audio.Play(clip_, volume_, loop_);
  system_ = voice_ != 0 ? &audio : nullptr;
}

void AudioSource::Stop() {
  if (voice_ != 0 && system_ == &engine().audio()) engine().audio().Stop(voice_);
  voice_ = 0;
  system_ = nullptr;
}

bool AudioSource::isPlaying() const {
  return voice_ != 0 && system_ == &engine().audio() && engine().audio().IsPlaying(voice_);
}

}  // namespace engine
