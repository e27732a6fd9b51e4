#include "content/parts/TutorialPicture.h"

#include <cmath>
#include <cstddef>
#include <memory>

#include "content/Assets.h"
#include "content/parts/Picture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_TutorialConnectionLine.h"
#include "game/components/GCOMP_TutorialNode.h"

namespace content {

namespace {

// In node widths, as the node's own proportions (content/Theme.h): a line is 0.6 wide, its handle
// about 0.45.
constexpr float kLineWidthScale = 0.6f;
constexpr float kHandleScale = 0.45f;
constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

engine::Transform* AddTutorialPicture(engine::Scene& scene, const TutorialPictureDef& def) {
  engine::GameObject* root = scene.CreateObject(def.name, def.parent);
  engine::Transform& t = root->transform();
  // The dialog reads the picture's height from its scale; the parts undo it, so they are drawn in
  // world units.
  const float h = def.height;
  t.SetLocalScale(engine::Vec3(h, h, 1.0f));
  engine::GameObject* content = scene.CreateObject("Content", &t);
  content->transform().SetLocalScale(engine::Vec3(1.0f / h, 1.0f / h, 1.0f));
  engine::Transform& c = content->transform();
  const float node = def.nodeSize;

  const NodeArt art = LoadNodeArt(scene);
  for (std::size_t i = 0; i < def.lines.size(); ++i) {
    const TutorialPictureDef::Line& line = def.lines[i];
    if (line.from < 0 || line.to < 0 || static_cast<std::size_t>(line.from) >= def.nodes.size() ||
        static_cast<std::size_t>(line.to) >= def.nodes.size()) {
      continue;
    }
    const engine::Vec2 a = def.nodes[static_cast<std::size_t>(line.from)].position;
    const engine::Vec2 b = def.nodes[static_cast<std::size_t>(line.to)].position;
    const engine::Vec2 d = b - a;
    engine::GameObject* go = scene.CreateObject("Sample Line " + std::to_string(i), &c);
    go->transform().SetLocalPosition(engine::Vec3((a + b) * 0.5f, 0.0f));
    // The line art runs along its picture's height.
    go->transform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, std::atan2(d.y, d.x) * kRadiansToDegrees - 90.0f));
    auto* piece = go->AddComponent<game::GCOMP_TutorialConnectionLine>();
    piece->Line = AddPicture(scene, {.name = "Stroke", .parent = &go->transform(), .file = "line_normal.svg",
                                     .size = {node * kLineWidthScale, std::sqrt(d.x * d.x + d.y * d.y)}});
    if (line.handle) {
      piece->Handle = AddPicture(scene, {.name = "Handle", .parent = &go->transform(), .file = "line_handle.svg",
                                         .size = {node * kHandleScale, node * kHandleScale}});
    } else {
      piece->Line->SetSprite(LoadSprite(scene, "line_locked.svg"));
    }
    piece->ShowInProblemColor = line.problem;
    piece->OrderInLayer = def.order;
  }

  for (std::size_t i = 0; i < def.nodes.size(); ++i) {
    const TutorialPictureDef::Node& n = def.nodes[i];
    // Not "Node <id>": that name belongs to the board's nodes, which replays address by it.
    engine::GameObject* go = scene.CreateObject("Sample Node " + std::to_string(i), &c);
    go->transform().SetLocalPosition(engine::Vec3(n.position, 0.0f));
    auto* piece = go->AddComponent<game::GCOMP_TutorialNode>();
    piece->NodeType = n.type;
    piece->OrderInLayer = def.order + 2;
    // The board node's dark edge (content/prefabs/Node.cpp): without it a light node vanishes on
    // the light plate. Made before the orb at the orb's order, so it is drawn just below it.
    const auto part = [&](const char* name, const std::shared_ptr<engine::Sprite>& sprite, float size) {
      return AddPicture(scene, {.name = name, .parent = &go->transform(), .sprite = sprite, .size = {size, size}});
    };
    AddPicture(scene, {.name = "Edge", .parent = &go->transform(), .sprite = art.orb,
                       .size = engine::Vec2(node * theme::kNodeEdgeScale), .order = piece->OrderInLayer, .color = theme::kInk});
    piece->Orb = part("Orb", art.orb, node);
    piece->Rim = part("Rim", art.rim, node);
    if (n.selected) piece->Marker = part("Marker", art.marker, node * theme::kNodeMarkerScale);
    if (n.count > 0) {
      auto* text = scene.CreateObject("Count", &go->transform())->AddComponent<engine::TextMesh>();
      text->SetFont(LoadFont(scene));
      text->SetCharacterSize(node * theme::kNodeCountCharacterScale);
      text->SetAnchor(engine::TextAnchor::MiddleCenter);
      text->SetAlignment(engine::TextAlignment::Center);
      text->SetFontStyle(engine::FontStyle::Bold);
      text->SetColor(n.type == game::NodeType::Negative ? theme::kPaper : theme::kInk);
      text->SetSortingOrder(def.order + 5);
      text->SetText(std::to_string(n.count));
    }
  }

  for (const TutorialPictureDef::Face& face : def.faces) {
    AddPicture(scene, {.name = "Face", .parent = &c, .file = face.file, .position = engine::Vec3(face.position, 0.0f),
                       .size = {face.size, face.size}, .order = def.order + 2});
  }
  return &t;
}

}  // namespace content
