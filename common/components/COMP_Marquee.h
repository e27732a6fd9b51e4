// Scrolls the texture of a quad at a constant rate, for moving backdrops: MarqueeSpeed texture units
// per step, about fifteen steps a second whatever the frame rate.
#pragma once

#include <memory>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace common {

class COMP_Marquee : public ABS_GameObjectBase {
 public:
  /// The quad whose shared material scrolls (every object sharing the material scrolls with it).
  engine::Ref<engine::MeshRenderer> QuadMeshRenderer;
  /// Texture units added to the offset per step.
  engine::Vec2 MarqueeSpeed{0.0f};

  /// Without a renderer the object is deactivated; otherwise scrolling starts.
  void Start() override;
  /// Starts scrolling again (from the current offset).
  void StartAnimation();
  /// The renderer's shared material.
  void SetMaterial(std::shared_ptr<engine::Material> material);

  engine::Vec2 textureOffset() const { return _textureOffset; }

 private:
  engine::Routine ScrollRoutine();

  engine::Vec2 _textureOffset{0.0f};
  engine::RoutineHandle _updateRoutine;
};

}  // namespace common
