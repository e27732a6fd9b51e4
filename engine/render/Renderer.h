// Base of everything a camera draws: sprites, meshes, text, lines, particles. A renderer draws when
// it is enabled, its object is active and a camera's culling mask holds the object's layer; cameras
// order renderers by sortingOrder, then depth (farther first), then creation order.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class ClipArea2D;
class DrawContext;

class Renderer : public Component {
 public:
  /// Higher draws on top of lower, whatever the depth.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The shared material (may be null: white, untextured). Changing the material itself changes
  /// every renderer that holds it.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  /// The same slot under the name scene code uses for a shared material.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
  /// The renderer's own tint, multiplied with the material's colour (default white).
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

  /// Renderer colour times material colour.
  Color tint() const;
  /// Extra distance along the camera's view added to the object's depth when sorting.
  virtual float depthOffset() const { return 0.0f; }
  /// The nearest clip area above the object (it draws only inside it), or nullptr. Cached until the
  /// scene's hierarchy changes, so drawing does not walk the parents every frame.
  const ClipArea2D* clipArea() const;

 protected:
  Renderer() = default;
  void OnAttached() override;
  void OnDetached() override;
  /// Emits this renderer's triangles for the camera being drawn.
  virtual void Draw(DrawContext& context) = 0;

 private:
  friend class SceneDrawer;

  int sortingOrder_ = 0;
  mutable const ClipArea2D* clipArea_ = nullptr;
  mutable std::uint64_t clipAreaVersion_ = 0;
  std::shared_ptr<Material> material_;
  Color color_ = Color::White();
};

}  // namespace engine
