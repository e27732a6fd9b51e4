// A sky background whose cloud layers drift: every cloud mesh draws the one cloud material, and a
// frame routine moves that material's texture offset a little about fifteen times a second. The
// engine draws the repeating texture, so the drift costs no allocation and no mesh change.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class GCOMP_BG_AboveTheClouds : public engine::Behaviour {
 public:
  /// Shared by every cloud mesh; its texture offset is what moves.
  std::shared_ptr<engine::Material> CloudMaterial;
  /// Drawn in list order, from OrderInLayer up.
  std::vector<engine::Ref<engine::MeshRenderer>> CloudMeshRenderers;
  /// Multiplies CloudSpeed once, at the first frame.
  float AnimationSpeed = 1.0f;
  /// Texture offset added per step (texture widths).
  engine::Vec2 CloudSpeed{0.0f};
  int OrderInLayer = 0;

  /// Gives the meshes the material and their orders and starts the drift; nothing without meshes.
  void Start() override;

  /// The offset set last, kept within one texture width so it never loses precision.
  engine::Vec2 TextureOffset() const { return _textureOffset; }

 private:
  /// Seconds between two steps of the drift.
  static constexpr float kStepSeconds = 0.066f;

  engine::Routine AnimateClouds();

  engine::Vec2 _textureOffset{0.0f};
  engine::RoutineHandle _animateCloudsRoutine;
};

}  // namespace game
