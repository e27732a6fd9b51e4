// One render backend's GPU copies of engine Textures, uploaded on first use and again when a
// texture's pixels change; copies of textures that no longer exist are dropped by Purge, which runs
// before each new texture's first upload too.
// Internal to engine/render.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace engine {

class Texture;

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The up-to-date SDL texture for `texture`, or nullptr (logged once) when it cannot be made.
  SDL_Texture* Get(const Texture& texture);
  /// Frees the copies whose Texture is gone.
  void Purge();
  std::size_t size() const { return entries_.size(); }
  /// Pixels sent to SDL so far (first uses and changes): a frame during which this grew may show
  /// new pixels under the same SDL texture.
  std::uint64_t uploads() const { return uploads_; }
  /// The SDL textures that got pixels since ForgetNewPixels (each once): what the frame on the
  /// target drew with them is no longer what they hold.
  const std::vector<SDL_Texture*>& newPixels() const { return newPixels_; }
  void ForgetNewPixels() { newPixels_.clear(); }

 private:
  struct Entry {
    std::weak_ptr<const Texture> owner;
    SdlTexturePtr texture;
    std::uint64_t version = 0;
    bool failed = false;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t uploads_ = 0;
  std::vector<SDL_Texture*> newPixels_;
};

}  // namespace engine
