// The round handle in the middle of a connection line: it pops up when the line is built, and a tap
// on it (or a joint the physics broke) disconnects the line.
#pragma once

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GCOMP_ConnectionLine;

class GCOMP_ConnectionLineHandle : public common::ABS_InteractiveGameObject3D {
 public:
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;
  /// Its line; given by the line's set-up.
  engine::Ref<GCOMP_ConnectionLine> ConnectionLine;

  void SetOrderInLayer(int sortingOrder);

  void Start() override;
  void Update() override;

 private:
  static constexpr float _resizeSmoothTime = 0.25f;
  const engine::Vec3 _initialSize{0.0f, 0.0f, 0.0f};
  const engine::Vec3 _finalSize{0.5f, 0.5f, 1.0f};
};

}  // namespace game
