#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : CreateNullAudioBackend()) {}

// Voices hold clips that may live in sources about to go; stopping first keeps the device from
// reading them after they are freed.
AudioSystem::~AudioSystem() { backend_->StopAll(); }

void AudioSystem::SetVolume(float v) {
  volume_ = Clamp01(v);
  backend_->SetMasterVolume(volume_);
}

void AudioSystem::SetPaused(bool p) {
  if (p == paused_) return;
  paused_ = p;
  backend_->SetPaused(p);
}

VoiceId AudioSystem::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip) return 0;
  return backend_->Start(std::move(clip), Clamp01(volume), loop);
}

void AudioSystem::SetVoiceVolume(VoiceId voice, float volume) { backend_->SetVolume(voice, Clamp01(volume)); }

}  // namespace engine
