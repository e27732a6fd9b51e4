// What the interface draws, as boxes in the overlay camera's world units: the box of an object's
// picture or text, the camera's view, and which object a piece belongs to. For tests that check a
// scene's layout on its drawn geometry (inside the safe margin, clear of the buttons).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/constants/Enums.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace contenttest {

// The interface's safe margin from every screen edge (overlay units).
constexpr float kSafeMargin = 0.3f;

struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
  float Height() const { return top - bottom; }
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "x " << b.left << " to " << b.right << ", y " << b.bottom << " to " << b.top;
}

/// The box an object draws on the overlay (its picture, else its text), if it draws one there now:
/// active, on the overlay layer, with an enabled picture that is not fully transparent or an enabled
/// text that is not empty.
inline std::optional<Box> DrawnBox(const engine::GameObject& object) {
  if (!object.activeInHierarchy() || object.layer() != common::LayerIndex(common::Layer::Overlay)) return std::nullopt;
  const engine::Vec3 p = object.transform().position();
  const engine::Vec3 scale = object.transform().lossyScale();
  if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
      sprite != nullptr && sprite->enabled() && sprite->sprite() && sprite->color().a > 0.0f) {
    const engine::Vec2 size = sprite->drawnSize() * engine::Vec2(scale.x, scale.y);
    const engine::Vec2 pivot = sprite->sprite()->pivot();
    const float left = p.x - size.x * pivot.x;
    const float bottom = p.y - size.y * pivot.y;
    return Box{left, bottom, left + size.x, bottom + size.y};
  }
  if (const auto* text = object.GetComponent<engine::TextMesh>(); text != nullptr && text->enabled() && !text->text().empty()) {
    const engine::Rect r = text->localBounds();
    return Box{p.x + r.x * scale.x, p.y + r.y * scale.y, p.x + (r.x + r.width) * scale.x, p.y + (r.y + r.height) * scale.y};
  }
  return std::nullopt;
}

/// The overlay camera's view of the scene, in world units.
inline Box OverlayScreen(const engine::Scene& scene) {
  const auto* overlay = scene.FindObjectOfType<common::COMP_View2DOverlay>();
  EXPECT_NE(overlay, nullptr);
  if (overlay == nullptr) return {};
  const engine::Camera& camera = *overlay->OverlayCamera;
  const engine::Vec3 c = camera.transform().position();
  const float h = camera.orthographicSize();
  const float w = h * camera.aspect();
  return {c.x - w, c.y - h, c.x + w, c.y + h};
}

/// True when the object or one of its parents is named `name`.
inline bool Under(const engine::GameObject& object, const std::string& name) {
  for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (t->gameObject().name() == name) return true;
  }
  return false;
}

/// True when the object is a button or part of one.
inline bool InAButton(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (t->gameObject().GetComponent<common::COMP_Button>() != nullptr) return true;
  }
  return false;
}

}  // namespace contenttest
