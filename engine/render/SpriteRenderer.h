// Draws a Sprite on its object: the sprite's rectangle (world size = rect / pixelsPerUnit, or the
// size override) placed by its pivot, tinted by the renderer's colour and material colour.
#pragma once

#include <memory>
#include <optional>

#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  /// Null draws nothing.
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool v) { flipX_ = v; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool v) { flipY_ = v; }
  /// World size to draw at instead of the sprite's own size (the pivot still places it).
  const std::optional<Vec2>& size() const { return size_; }
  void SetSize(std::optional<Vec2> size) { size_ = size; }
  /// The size drawn, in the object's local units (the override, else the sprite's size; 0 without
  /// a sprite).
  Vec2 drawnSize() const;

 protected:
  void Draw(DrawContext& context) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  std::optional<Vec2> size_;
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
