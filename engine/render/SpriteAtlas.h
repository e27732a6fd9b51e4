// A named set of sprites, looked up by name (the level previews of a chapter, the node art).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite;

class SpriteAtlas {
 public:
  /// Every .svg and .png file directly in `folder` becomes one sprite named after its file stem
  /// (an SVG wins over a PNG of the same stem). Files that fail to load are logged and skipped;
  /// a missing folder gives nullptr.
  static std::shared_ptr<SpriteAtlas> LoadFolder(const std::string& folder, float pixelsPerUnit = 100.0f);

  explicit SpriteAtlas(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  /// The sprite of this name, or nullptr.
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
  /// Adds or replaces the sprite under the sprite's own name (ignored for null).
  void Add(std::shared_ptr<Sprite> sprite);
  std::size_t spriteCount() const { return sprites_.size(); }
  /// Sprite names in order.
  std::vector<std::string> names() const;

 private:
  std::string name_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
