#include "content/prefabs/Node.h"

#include <memory>
#include <string>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/constants/Enums.h"
#include "content/Assets.h"
#include "content/Theme.h"
#include "content/parts/Picture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_Node.h"

namespace content {

namespace {

// A node is one unit across: the orb, rim and highlight fill it, the marker's arcs lie just outside.
constexpr float kNodeSize = 1.0f;
constexpr float kColliderRadius = 0.5f;
constexpr float kMarkerRotationSpeed = 90.0f;

// Loaded by the first node made, then shared by every copy of the template.
struct Art {
  NodeArt pictures;
  std::shared_ptr<engine::Font> font;
  bool loaded = false;

  void Load(const engine::Scene& scene) {
    if (loaded) return;
    loaded = true;
    pictures = LoadNodeArt(scene);
    font = LoadFont(scene);
  }
};

engine::GameObject* BuildNode(Art& art, engine::Scene& scene, engine::Transform* parent) {
  art.Load(scene);
  engine::GameObject* root = scene.CreateObject("Node", parent);
  root->AddComponent<common::BEH_SmoothProperties>();
  // A node does not turn when it bumps another: its count stays upright.
  root->AddComponent<engine::Rigidbody2D>()->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  root->AddComponent<engine::CircleCollider2D>()->SetRadius(kColliderRadius);
  auto* node = root->AddComponent<game::GCOMP_Node>();
  node->MarkerRotationSpeed = kMarkerRotationSpeed;

  engine::Transform& t = root->transform();
  // A dark edge outside the light rim: one of the two stands out from any background the player
  // picks, so a node whose orb is close to the background (a dark node on the dark board, a light
  // one on paper) still reads as a node. It shares the board's node order and is made before the
  // orb, so it is drawn just below it and above the lines.
  const auto piece = [&](const char* name, const std::shared_ptr<engine::Sprite>& sprite, float size) {
    return AddPicture(scene, {.name = name, .parent = &t, .sprite = sprite, .size = {size, size}});
  };
  AddPicture(scene, {.name = "Edge", .parent = &t, .sprite = art.pictures.orb, .size = engine::Vec2(theme::kNodeEdgeScale * kNodeSize),
                     .order = theme::kNodeOrder, .color = theme::kInk});
  node->Orb = piece("Orb", art.pictures.orb, kNodeSize);
  node->Rim = piece("Rim", art.pictures.rim, kNodeSize);
  node->Marker = piece("Marker", art.pictures.marker, theme::kNodeMarkerScale * kNodeSize);
  node->Marker->gameObject().SetActive(false);
  node->Specular = piece("Specular", art.pictures.specular, kNodeSize);

  engine::GameObject* count = scene.CreateObject("Count", &t);
  auto* text = count->AddComponent<engine::TextMesh>();
  text->SetFont(art.font);
  text->SetCharacterSize(theme::kNodeCountCharacterScale * kNodeSize);
  text->SetAnchor(engine::TextAnchor::MiddleCenter);
  text->SetAlignment(engine::TextAlignment::Center);
  text->SetFontStyle(engine::FontStyle::Bold);
  node->TextMesh = text;

  // On the nodes' layer from the first physics step on, before the node's own start moves it there.
  for (engine::Transform* part : t.children()) part->gameObject().SetLayer(common::LayerIndex(common::Layer::Nodes));
  root->SetLayer(common::LayerIndex(common::Layer::Nodes));
  return root;
}

}  // namespace

engine::Prefab NodePrefab() {
  auto art = std::make_shared<Art>();
  return engine::Prefab{"GPREF_Node", [art](engine::Scene& scene, engine::Transform* parent) {
                          return BuildNode(*art, scene, parent);
                        }};
}

}  // namespace content
