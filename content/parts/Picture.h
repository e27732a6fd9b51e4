// A picture of the interface or the board: a child object with a sprite renderer drawing one
// picture at a size, an order, a layer and a tint. The plates behind text, the icons, the medals
// and the pieces of the prefabs' art are all one of these.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/constants/Enums.h"
#include "engine/Math.h"

namespace engine {
class Scene;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace content {

struct PictureDef {
  /// The object's name ("Plate", "Medal 1"); replays reach a picture by it only when it is listed
  /// in docs/scene-objects.md.
  std::string name;
  engine::Transform* parent = nullptr;
  /// A picture of assets/art ("panel.svg"), or
  std::string file;
  /// a sprite already loaded (the node art, shared by every node); it wins over `file`. With
  /// neither, the renderer stays empty for code to fill (a background card's thumbnail).
  std::shared_ptr<engine::Sprite> sprite;
  engine::Vec3 position{0.0f};
  /// World units of the parent: the picture is drawn at this size whatever its pixel size.
  engine::Vec2 size{1.0f, 1.0f};
  int order = 0;
  /// The object's layer; none leaves it to the owner (a prefab sets its whole tree at the end).
  std::optional<common::Layer> layer;
  engine::Color color = engine::Color::White();
};

engine::SpriteRenderer* AddPicture(engine::Scene& scene, const PictureDef& def);

}  // namespace content
