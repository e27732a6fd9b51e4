#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/render/Texture.h"

namespace engine {

SDL_Texture* TextureCache::Get(const Texture& texture) {
  auto found = entries_.find(texture.id());
  if (found == entries_.end()) {
    // New textures come mostly in a scene's first frames, when the last scene's are gone: their
    // copies go first, so the pictures of two scenes are not held together.
    Purge();
    found = entries_.emplace(texture.id(), Entry{}).first;
  }
  Entry& e = found->second;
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
  e.version = texture.version();
  ++uploads_;
  if (std::find(newPixels_.begin(), newPixels_.end(), e.texture.get()) == newPixels_.end()) newPixels_.push_back(e.texture.get());
  // SDL holds the pixels now; ours are made again from their source if they are asked for.
  texture.ReleasePixels();
  return e.texture.get();
}

void TextureCache::Purge() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
