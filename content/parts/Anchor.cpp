#include "content/parts/Anchor.h"

#include "common/behaviours/BEH_SmoothProperties.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace content {

Anchor AddAnchor(engine::Scene& scene, const AnchorDef& def) {
  engine::GameObject* go = scene.CreateObject(def.name);
  go->AddComponent<common::BEH_SmoothProperties>();
  auto* container = go->AddComponent<common::COMP_Container>();
  // World units: the default (fractions of the screen) would stretch the patch with the window.
  container->SizeUnits = common::UnitType::WorldUnits;
  container->Width = def.size.x;
  container->Height = def.size.y;
  container->Alignment = def.alignment;
  container->PositionOffset = def.offset;
  container->Interactive = false;
  if (def.setUpBy != nullptr) def.setUpBy->push_back(container);
  return Anchor{container, &go->transform(), &container->OverlayObjects};
}

}  // namespace content
