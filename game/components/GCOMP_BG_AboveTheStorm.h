// The stormy sky background: tints its shade and cloud materials with the scene's colours before
// the first frame, so one set of pictures serves several moods.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Material;
}

namespace game {

class GCOMP_BG_AboveTheStorm : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Material> ShadeMaterial;
  engine::Color ShadeMaterialColor = engine::Color::White();
  std::shared_ptr<engine::Material> CloudMaterial;
  engine::Color CloudMaterialColor = engine::Color::White();

  /// Tints each material that is set.
  void Start() override;
};

}  // namespace game
