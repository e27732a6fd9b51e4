// A sound ready to play: decoded 16-bit stereo samples at the mixer's rate, shared by the sources
// that play it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  /// Every clip is kept in this format, which is also the format the mixer device is opened with,
  /// so a clip plays without conversion.
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  /// Decodes a WAV file (any rate, 1 to 8 channels); other formats (OGG) decode only while the
  /// SDL_mixer device is open. nullptr and a message in `error` on failure.
  static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string* error = nullptr);
  /// The same from bytes in memory; `name` names the clip in messages.
  static std::shared_ptr<AudioClip> LoadMemory(const void* data, std::size_t size, std::string name,
                                               std::string* error = nullptr);
  /// A clip made from mono samples in [-1, 1] at `sampleRate` (tests and generated sounds).
  static std::shared_ptr<AudioClip> FromSamples(const std::vector<float>& mono, int sampleRate,
                                                std::string name = {});
  /// A silent clip of the given length (tests that only need a duration).
  static std::shared_ptr<AudioClip> Silent(float seconds, std::string name = {});

  /// Length in seconds.
  float lengthSeconds() const { return static_cast<float>(frameCount()) / static_cast<float>(kSampleRate); }
  /// Sample frames (one sample per channel each).
  std::size_t frameCount() const { return samples_.size() / kChannels; }
  /// Interleaved left/right samples; frameCount() * kChannels of them.
  const std::int16_t* data() const { return samples_.data(); }
  std::size_t byteSize() const { return samples_.size() * sizeof(std::int16_t); }
  const std::string& name() const { return name_; }

  AudioClip(std::vector<std::int16_t> interleavedStereo, std::string name)
      : samples_(std::move(interleavedStereo)), name_(std::move(name)) {}

 private:
  std::vector<std::int16_t> samples_;
  std::string name_;
};

}  // namespace engine
