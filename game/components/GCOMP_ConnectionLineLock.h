// The lock marker beside a connection line's handle, present in the level editor only: a tap locks
// or unlocks the line.
#pragma once

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GCOMP_ConnectionLine;

class GCOMP_ConnectionLineLock : public common::ABS_InteractiveGameObject3D {
 public:
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;
  /// Its line; set in the line template.
  engine::Ref<GCOMP_ConnectionLine> ConnectionLine;

  void SetOrderInLayer(int sortingOrder);

  void Start() override;
  void Update() override;
};

}  // namespace game
