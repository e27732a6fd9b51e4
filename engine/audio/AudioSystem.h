// Global audio state: the backend that plays clips, the global volume and pause.
#pragma once

namespace engine {

class AudioSystem {
 public:
  AudioSystem() = default;
  virtual ~AudioSystem() = default;
  /// Global volume 0 to 1.
  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
  bool paused() const { return paused_; }
  void SetPaused(bool p) { paused_ = p; }
  /// Once per frame with the game time that passed.
  virtual void Update(float dt) { (void)dt; }

 private:
  float volume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace engine
