// Loaders of the files the scenes use, one per kind, below the engine's asset folder. Each file is
// loaded once while something holds it: a second request gets the same object. A missing file
// writes one debug-log line naming it and gives nullptr, which every part treats as "no art".
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
class Font;
class Scene;
class Sprite;
class SpriteAtlas;
class Texture;
}  // namespace engine

namespace content {

/// A clip of assets/sounds ("button_click.wav").
std::shared_ptr<engine::AudioClip> LoadSound(const engine::Scene& scene, std::string_view file);
/// A picture of assets/art ("dialog_plate.svg"), `pixelsPerUnit` source pixels a world unit.
std::shared_ptr<engine::Sprite> LoadSprite(const engine::Scene& scene, std::string_view file,
                                           float pixelsPerUnit = 100.0f);
/// Every picture of a folder below assets/art ("previews/bonus"), by file stem.
std::shared_ptr<engine::SpriteAtlas> LoadAtlas(const engine::Scene& scene, std::string_view folder,
                                               float pixelsPerUnit = 100.0f);
/// A picture of assets/art rasterised once at `width` x `height` pixels, for a material that draws
/// it repeated (the drifting cloud layers): the material keeps its pixels, whatever size it covers.
std::shared_ptr<engine::Texture> LoadTexture(const engine::Scene& scene, std::string_view file, int width, int height);
/// True when assets/art holds the folder (the chapter previews are counted this way).
bool HasArtFolder(const engine::Scene& scene, std::string_view folder);
/// The game's font (DejaVu Sans with its bold face and the CJK fallback) of assets/fonts.
std::shared_ptr<engine::Font> LoadFont(const engine::Scene& scene);

/// The node's four pictures, one unit across; start-up hands them to the session and the node
/// template draws them, so both use this one source.
struct NodeArt {
  std::shared_ptr<engine::Sprite> orb;
  std::shared_ptr<engine::Sprite> rim;
  std::shared_ptr<engine::Sprite> marker;
  std::shared_ptr<engine::Sprite> specular;
};
NodeArt LoadNodeArt(const engine::Scene& scene);

}  // namespace content
