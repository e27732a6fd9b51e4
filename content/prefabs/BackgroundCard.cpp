#include "content/prefabs/BackgroundCard.h"

#include <memory>
#include <string>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_Sound.h"
#include "common/constants/Enums.h"
#include "common/helpers/RecursiveHelper.h"
#include "content/parts/Picture.h"
#include "content/parts/Sound.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_BackgroundCard.h"

namespace content {

namespace {

// The frame shows this much round the thumbnail (in the card's units, as the thumbnail's size).
constexpr float kBorderWidth = 0.12f;
// The mark on the chosen card's upper right corner.
constexpr float kMarkerSize = 0.5f;

engine::GameObject* BuildBackgroundCard(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* root = scene.CreateObject("BackgroundCard", parent);
  root->AddComponent<common::BEH_SmoothProperties>();
  root->AddComponent<engine::BoxCollider2D>();
  engine::Transform& t = root->transform();
  common::COMP_Sound* sound = AddSound(scene, {.name = "Selected Sound", .parent = &t, .file = "card_selected.wav"});
  auto* card = root->AddComponent<game::GCOMP_BackgroundCard>();
  // Drawn at a fixed size, so the object's scale alone sizes them, as the card lays itself out.
  card->Border = AddPicture(scene, {.name = "Border", .parent = &t, .file = "card_border.svg"});
  card->Thumbnail = AddPicture(scene, {.name = "Thumbnail", .parent = &t});
  card->Marker = AddPicture(scene, {.name = "Marker", .parent = &t, .file = "option_marker.svg", .size = {kMarkerSize, kMarkerSize}});
  card->BorderWidth = kBorderWidth;
  card->SelectedSound = sound;
  card->Marker->gameObject().SetActive(false);
  common::RecursiveHelper::SetLayerRecursively(root, common::LayerIndex(common::Layer::Overlay));
  return root;
}

}  // namespace

engine::Prefab BackgroundCardPrefab() { return engine::Prefab{"GPREF_BackgroundCard", &BuildBackgroundCard}; }

}  // namespace content
