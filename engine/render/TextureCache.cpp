/*
 * Keeps one SDL texture per engine texture id and brings it up to date on demand. Get compares the
 * entry's version with the texture's; on a mismatch it fetches the pixels, uploads them, surveys
 * their alpha and then lets the texture release them. The opaque, solidWhite and RegionAlpha
 * queries read only that stored survey, so they never cause pixels to be made again, and they tell
 * something only after a Get.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/render/Texture.h"

namespace engine {


void TextureCache::Survey(const SDL_Surface& s, Entry& e) {
  // Rounds up so that a partial block at the edge counts: 40 texels make (40 + 15) / 16 = 3
  // blocks, the last one 8 wide.
  e.blocksAcross = (s.w + kAlphaBlock - 1) / kAlphaBlock;
  e.blocksDown = (s.h + kAlphaBlock - 1) / kAlphaBlock;
  // Per block: whether a pixel not clear, and one not opaque, was seen.
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(e.blocksAcross) * static_cast<std::size_t>(e.blocksDown), 0);
  constexpr std::uint8_t kSomeAlpha = 1;
  constexpr std::uint8_t kSomeClearness = 2;
  bool white = true;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * s.pitch);
    std::uint8_t* blockRow = seen.data() + static_cast<std::ptrdiff_t>(y / kAlphaBlock) * e.blocksAcross;
    for (int x = 0; x < s.w; ++x) {
      const std::uint32_t v = row[x];
      const std::uint32_t a = v >> 24;
      std::uint8_t& b = blockRow[x / kAlphaBlock];
      if (a != 0) b |= kSomeAlpha;
      if (a != 0xFFu) b |= kSomeClearness;
      if (v != 0xFFFFFFFFu) white = false;
    }
  }
  e.blocks.resize(seen.size());
  bool opaque = true;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // A single flag means the block is uniform. Both together mean Mixed, and one half-transparent
    // texel is enough for that: alpha 128 is neither 0 nor 255, so it sets both.
    e.blocks[i] = seen[i] == kSomeAlpha ? Alpha::Opaque : seen[i] == kSomeClearness ? Alpha::Clear : Alpha::Mixed;
    if (e.blocks[i] != Alpha::Opaque) opaque = false;
  }
  e.opaque = opaque;
  e.solidWhite = white;
}

SDL_Texture* TextureCache::Get(const Texture& texture) {
  auto found = entries_.find(texture.id());
  if (found == entries_.end()) {
    // New textures come mostly in a scene's first frames, when the last scene's are gone: their
    // copies go first, so the pictures of two scenes are not held together.
    Purge();
    // Purge has to run before this insertion: a fresh entry's owner is empty, which counts as
    // expired, so the entry would be erased.
    found = entries_.emplace(texture.id(), Entry{}).first;
  }
  Entry& e = found->second;
  // A failed creation is remembered, so later calls neither retry nor log again, even after the
  // version grows. The entry lasts until its texture is gone and Purge runs.
  if (e.failed) return nullptr;
  if (e.texture && e.version == texture.version()) return e.texture.get();
  SDL_Surface* s = texture.surface();
  if (!e.texture) {
    e.owner = texture.weak_from_this();
    e.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
    if (!e.texture) {
      DebugLog("Render: cannot upload texture '" + texture.name() + "': " + SDL_GetError());
      e.failed = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(e.texture.get(), nullptr, s->pixels, s->pitch);
  // The survey must read the surface before ReleasePixels below, which may free it.
  Survey(*s, e);
  e.version = texture.version();
  ++uploads_;
  if (std::find(newPixels_.begin(), newPixels_.end(), e.texture.get()) == newPixels_.end()) newPixels_.push_back(e.texture.get());
  // SDL holds the pixels now; ours are made again from their source if they are asked for.
  texture.ReleasePixels();
  return e.texture.get();
}

bool TextureCache::opaque(const Texture& texture) const {
  const auto it = entries_.find(texture.id());
  return it != entries_.end() && it->second.texture && it->second.opaque;
}

bool TextureCache::solidWhite(const Texture& texture) const {
  const auto it = entries_.find(texture.id());
  return it != entries_.end() && it->second.texture && it->second.solidWhite;
}

TextureCache::Alpha TextureCache::RegionAlpha(const Texture& texture, int x0, int y0, int x1, int y1) const {
  const auto it = entries_.find(texture.id());
  if (it == entries_.end() || !it->second.texture || it->second.blocks.empty()) return Alpha::Mixed;
  const Entry& e = it->second;
  // Turns texels into blocks: x from 10 to 35 in a texture 40 wide covers blocks 0 to 2, and
  // bounds outside the texture clamp to the edge blocks. One mixed block, or a clear one beside an
  // opaque one, makes the answer Mixed.
  const int bx0 = std::clamp(x0 / kAlphaBlock, 0, e.blocksAcross - 1);
  const int bx1 = std::clamp(x1 / kAlphaBlock, 0, e.blocksAcross - 1);
  const int by0 = std::clamp(y0 / kAlphaBlock, 0, e.blocksDown - 1);
  const int by1 = std::clamp(y1 / kAlphaBlock, 0, e.blocksDown - 1);
  const Alpha first = e.blocks[static_cast<std::size_t>(by0 * e.blocksAcross + bx0)];
  if (first == Alpha::Mixed) return Alpha::Mixed;
  for (int by = by0; by <= by1; ++by) {
    for (int bx = bx0; bx <= bx1; ++bx) {
      if (e.blocks[static_cast<std::size_t>(by * e.blocksAcross + bx)] != first) return Alpha::Mixed;
    }
  }
  return first;
}

void TextureCache::Purge() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
