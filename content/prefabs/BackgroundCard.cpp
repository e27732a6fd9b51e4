#include "content/prefabs/BackgroundCard.h"

#include <memory>
#include <string>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_Sound.h"
#include "common/constants/Enums.h"
#include "common/helpers/RecursiveHelper.h"
#include "content/Assets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_BackgroundCard.h"

namespace content {

namespace {

// The frame shows this much round the thumbnail (in the card's units, as the thumbnail's size).
constexpr float kBorderWidth = 0.12f;
// The mark on the chosen card's upper right corner.
constexpr float kMarkerSize = 0.5f;

engine::SpriteRenderer* AddPicture(engine::Scene& scene, engine::Transform& parent, const char* name, const char* file,
                                   float size) {
  engine::GameObject* go = scene.CreateObject(name, &parent);
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  if (file != nullptr) sprite->SetSprite(LoadSprite(scene, file));
  // Drawn at a fixed size, so the object's scale alone sizes it, as the card lays itself out.
  sprite->SetSize(engine::Vec2(size, size));
  return sprite;
}

engine::GameObject* BuildBackgroundCard(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* root = scene.CreateObject("BackgroundCard", parent);
  root->AddComponent<common::BEH_SmoothProperties>();
  root->AddComponent<engine::BoxCollider2D>();
  engine::GameObject* soundObject = scene.CreateObject("Selected Sound", &root->transform());
  soundObject->AddComponent<engine::AudioSource>()->SetClip(LoadSound(scene, "card_selected.wav"));
  auto* card = root->AddComponent<game::GCOMP_BackgroundCard>();
  engine::Transform& t = root->transform();
  card->Border = AddPicture(scene, t, "Border", "card_border.svg", 1.0f);
  card->Thumbnail = AddPicture(scene, t, "Thumbnail", nullptr, 1.0f);
  card->Marker = AddPicture(scene, t, "Marker", "option_marker.svg", kMarkerSize);
  card->BorderWidth = kBorderWidth;
  card->SelectedSound = soundObject->AddComponent<common::COMP_Sound>();
  card->Marker->gameObject().SetActive(false);
  common::RecursiveHelper::SetLayerRecursively(root, common::LayerIndex(common::Layer::Overlay));
  return root;
}

}  // namespace

engine::Prefab BackgroundCardPrefab() { return engine::Prefab{"GPREF_BackgroundCard", &BuildBackgroundCard}; }

}  // namespace content
