/*
 * Turns file names into shared engine objects. A loader builds the full path, makes a key from it
 * and, for pictures, the scale or size, and asks Cached, which runs the loading lambda only when
 * no live object has that key. The lambda checks that the path exists before the engine reads it.
 * Callers own what they get: once the last of them lets go, the next request reads the file again.
 */
#include "content/Assets.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "content/Theme.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

// The cache holds weak references only: it never keeps an SDL or TTF handle alive past its last
// user (so none outlives the engine that opened it), and it owns no game state.
template <typename T>
std::shared_ptr<T> Cached(const std::string& key, const std::function<std::shared_ptr<T>()>& load) {
  // There is one map per type T, so a sprite and a texture made from the same file never share an
  // entry.
  static std::map<std::string, std::weak_ptr<T>> cache;
  // For a new key, cache[key] inserts an empty weak pointer; its lock() gives null, just as an
  // expired one does, and both lead to a load.
  if (std::shared_ptr<T> kept = cache[key].lock()) return kept;
  std::shared_ptr<T> loaded = load();
  // A failed load is not remembered, so the next request tries the file again.
  if (loaded) cache[key] = loaded;
  return loaded;
}

// The one report of a file the game expected: the log line names the full path.
bool Present(const std::string& path) {
  // The error_code form does not throw; a path that cannot be examined counts as missing.
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return true;
  engine::DebugLog("Assets: missing file '" + path + "'.");
  return false;
}

std::string PathOf(const engine::Scene& scene, std::string_view folder, std::string_view file) {
  return scene.engine().assets().FilePath(std::string(folder) + "/" + std::string(file));
}

}  // namespace

std::shared_ptr<engine::AudioClip> LoadSound(const engine::Scene& scene, std::string_view file) {
  const std::string path = PathOf(scene, "sounds", file);
  // The lambda may capture the local path by reference because Cached runs it before returning and
  // does not keep it.
  return Cached<engine::AudioClip>(path, [&path]() -> std::shared_ptr<engine::AudioClip> {
    if (!Present(path)) return nullptr;
    std::string error;
    auto clip = engine::AudioClip::LoadFile(path, &error);
    if (!clip) engine::DebugLog("Assets: cannot read '" + path + "': " + error);
    return clip;
  });
}

std::shared_ptr<engine::Sprite> LoadSprite(const engine::Scene& scene, std::string_view file, float pixelsPerUnit) {
  const std::string path = PathOf(scene, "art", file);
  // The scale is part of the key: one file asked for at 100 and at 256 gives two sprites, keyed
  // "@100.000000" and "@256.000000".
  return Cached<engine::Sprite>(path + "@" + std::to_string(pixelsPerUnit), [&]() -> std::shared_ptr<engine::Sprite> {
    if (!Present(path)) return nullptr;
    return path.ends_with(".svg") ? engine::Sprite::LoadSVG(path, pixelsPerUnit)
                                  : engine::Sprite::LoadImage(path, pixelsPerUnit);
  });
}

std::shared_ptr<engine::SpriteAtlas> LoadAtlas(const engine::Scene& scene, std::string_view folder, float pixelsPerUnit) {
  const std::string path = scene.engine().assets().FilePath("art/" + std::string(folder));
  return Cached<engine::SpriteAtlas>(path + "@" + std::to_string(pixelsPerUnit),
                                     [&]() -> std::shared_ptr<engine::SpriteAtlas> {
                                       if (!Present(path)) return nullptr;
                                       return engine::SpriteAtlas::LoadFolder(path, pixelsPerUnit);
                                     });
}

std::shared_ptr<engine::Texture> LoadTexture(const engine::Scene& scene, std::string_view file, int width, int height) {
  const std::string path = PathOf(scene, "art", file);
  // The size is in the key for every format, though only the SVG load uses it: another picture
  // asked for at two sizes is loaded twice.
  return Cached<engine::Texture>(path + "@" + std::to_string(width) + "x" + std::to_string(height),
                                 [&]() -> std::shared_ptr<engine::Texture> {
                                   if (!Present(path)) return nullptr;
                                   return path.ends_with(".svg") ? engine::Texture::LoadSVG(path, width, height)
                                                                 : engine::Texture::LoadImage(path);
                                 });
}

bool HasArtFolder(const engine::Scene& scene, std::string_view folder) {
  // A missing folder is an expected answer here, so unlike Present this logs nothing.
  std::error_code ec;
  return std::filesystem::is_directory(scene.engine().assets().FilePath("art/" + std::string(folder)), ec);
}

std::shared_ptr<engine::Font> LoadFont(const engine::Scene& scene) {
  const std::string folder = scene.engine().assets().FilePath("fonts");
  return Cached<engine::Font>(folder, [&folder]() -> std::shared_ptr<engine::Font> {
    if (!Present(folder + "/DejaVuSans.ttf")) return nullptr;
    return engine::Font::LoadDefault(folder);
  });
}

NodeArt LoadNodeArt(const engine::Scene& scene) {
  const float ppu = theme::kNodePixelsPerUnit;
  // The order must follow NodeArt's fields (orb, rim, marker, specular); each may be null on its
  // own.
  return NodeArt{LoadSprite(scene, "node_orb.svg", ppu), LoadSprite(scene, "node_rim.svg", ppu),
                 LoadSprite(scene, "node_marker.svg", ppu), LoadSprite(scene, "node_specular.svg", ppu)};
}

}  // namespace content
