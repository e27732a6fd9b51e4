// One render backend's GPU copies of engine Textures, uploaded on first use and again when a
// texture's pixels change; copies of textures that no longer exist are dropped by Purge, which runs
// before each new texture's first upload too.
// Internal to engine/render.
#pragma once

#include <SDL.h>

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
  /// What the pixels of the last upload of `texture` were (false for one not uploaded): every pixel
  /// opaque, so drawing it opaque replaces what lies under it and needs no blending; every pixel
  /// opaque white, so it draws as its vertex colours alone.
  bool opaque(const Texture& texture) const;
  bool solidWhite(const Texture& texture) const;
  /// What the texels of a rectangle of `texture` were at its last upload: all clear (drawing them
  /// blended leaves the target as it is), all opaque, or some of each (also for a texture not
  /// uploaded). Bounds inclusive, in texels from the top-left, clamped to the texture; answered by
  /// blocks of kAlphaBlock texels, so a block holding both counts as mixed.
  enum class Alpha : std::uint8_t { Mixed, Clear, Opaque };
  Alpha RegionAlpha(const Texture& texture, int x0, int y0, int x1, int y1) const;
  static constexpr int kAlphaBlock = 16;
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
    bool opaque = false;
    bool solidWhite = false;
    // Alpha of each block of kAlphaBlock x kAlphaBlock texels, rows from the top.
    int blocksAcross = 0;
    int blocksDown = 0;
    std::vector<Alpha> blocks;
  };
  // Fills the entry's survey of the surface's pixels.
  static void Survey(const SDL_Surface& surface, Entry& entry);
  SDL_Renderer* renderer_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t uploads_ = 0;
  std::vector<SDL_Texture*> newPixels_;
};

}  // namespace engine
