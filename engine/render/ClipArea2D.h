// A window onto what an object holds: every renderer below the object draws only inside the area's
// rectangle, and every touch target below it answers only there, so a scrolling list shows and
// takes touches only within its frame. The object's own renderers and colliders are not clipped.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class GameObject;

class ClipArea2D final : public Component {
 public:
  /// The rectangle in the object's own units: (x, y) is its bottom-left corner. Default: 1 x 1 from
  /// the origin.
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& rect) { rect_ = rect; }

  /// The rectangle in world units: the upright box round its corners as the transform places them
  /// (a turned area clips to that box).
  Rect worldRect() const;
  /// True when the world point lies in worldRect() (edges included).
  bool ContainsWorldPoint(Vec2 point) const;

  /// The nearest clip area on a strict ancestor of `object`, or nullptr. Walks up the parents.
  static ClipArea2D* Above(const GameObject& object);
  /// False when an enabled clip area above `object` leaves `point` (world units) outside it: a
  /// touch target there is hidden.
  static bool Admits(const GameObject& object, Vec2 point);

  /// The clip area that encloses this one, cached until the scene's hierarchy changes.
  const ClipArea2D* enclosing() const;

 protected:
  void OnAttached() override;
  void OnDetached() override;

 private:
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  mutable const ClipArea2D* enclosing_ = nullptr;
  mutable std::uint64_t enclosingVersion_ = 0;
};

}  // namespace engine
