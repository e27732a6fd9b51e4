// The silent backend: keeps a clock per voice so isPlaying, clip lengths and pause behave as with a
// device, deterministically and without one.
#include <algorithm>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "null"; }

  VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
    if (!clip) return 0;
    Voice* slot = FreeSlot();
    slot->id = ++lastId_;
    slot->length = static_cast<double>(clip->lengthSeconds());
    slot->clip = std::move(clip);
    slot->elapsed = 0.0;
    slot->volume = volume;
    slot->loop = loop;
    // A clip with no samples has nothing to play, even in a loop: it is over as soon as it starts.
    if (slot->length <= 0.0) Finish(*slot);
    return slot->id;
  }

  void Stop(VoiceId voice) override {
    if (Voice* v = Find(voice)) Finish(*v);
  }

  void StopAll() override {
    for (auto& v : voices_) Finish(v);
  }

  bool IsPlaying(VoiceId voice) const override { return Find(voice) != nullptr; }

  void SetVolume(VoiceId voice, float volume) override {
    if (Voice* v = Find(voice)) v->volume = volume;
  }

  float OutputGain(VoiceId voice) const override {
    const Voice* v = Find(voice);
    return (v == nullptr || paused_) ? 0.0f : v->volume * master_;
  }

  void SetMasterVolume(float volume) override { master_ = volume; }
  void SetPaused(bool paused) override { paused_ = paused; }

  void Update(float dt) override {
    if (paused_ || !(dt > 0.0f)) return;
    for (auto& v : voices_) {
      if (v.id == 0 || v.loop) continue;
      v.elapsed += static_cast<double>(dt);
      // A hair of tolerance so a clip of exactly N frames ends after N fixed steps despite rounding.
      if (v.elapsed + 1e-6 >= v.length) Finish(v);
    }
  }

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free slot
    std::shared_ptr<const AudioClip> clip;
    double length = 0.0;
    double elapsed = 0.0;
    float volume = 1.0f;
    bool loop = false;
  };

  static void Finish(Voice& v) {
    v.id = 0;
    v.clip.reset();
  }

  Voice* FreeSlot() {
    for (auto& v : voices_) {
      if (v.id == 0) return &v;
    }
    voices_.emplace_back();
    return &voices_.back();
  }

  Voice* Find(VoiceId id) { return FindIn(voices_, id); }
  const Voice* Find(VoiceId id) const { return FindIn(voices_, id); }

  template <class Voices>
  static auto FindIn(Voices& voices, VoiceId id) -> decltype(&voices.front()) {
    if (id == 0) return nullptr;
    for (auto& v : voices) {
      if (v.id == id) return &v;
    }
    return nullptr;
  }

  std::vector<Voice> voices_;
  VoiceId lastId_ = 0;
  float master_ = 1.0f;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace engine
