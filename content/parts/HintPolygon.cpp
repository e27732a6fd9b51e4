/*
 * Makes the hint figure's root with three empty groups for its plane, lines and dots, and hands
 * the polygon component its colours, materials and two prefabs. No line or dot is made here: each
 * prefab function creates one under the parent it is given when the prefab is instantiated.
 */
#include "content/parts/HintPolygon.h"

#include <memory>

#include "common/components/COMP_Line.h"
#include "content/Assets.h"
#include "content/parts/Line.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_Polygon.h"

namespace content {

namespace {
// The plane only tints the board: the player's own lines must stay readable through it.
constexpr float kPlaneAlpha = 0.22f;
constexpr float kLineAlpha = 0.85f;
}  // namespace

game::GCOMP_Polygon* AddHintPolygon(engine::Scene& scene, const HintPolygonDef& def) {
  engine::GameObject* root = scene.CreateObject("Hint Polygon");
  auto* polygon = root->AddComponent<game::GCOMP_Polygon>();
  engine::Transform& t = root->transform();
  polygon->PolygonPlane = &scene.CreateObject("Plane", &t)->transform();
  polygon->PolygonLines = &scene.CreateObject("Lines", &t)->transform();
  polygon->PolygonNodes = &scene.CreateObject("Nodes", &t)->transform();
  polygon->VisibleLayer = common::Layer::Default;
  polygon->InvisibleLayer = common::Layer::Invisible;
  polygon->LinesWidth = def.lineWidth;
  polygon->PlaneMaterial = engine::Material::Create(engine::Color::White());
  // Only red, green and blue are taken from the definition; its alpha is dropped. An opaque gold
  // therefore becomes gold at 0.22, and the line colour below gets 0.85 in the same way.
  polygon->PlaneColor = engine::Color{def.planeColor.r, def.planeColor.g, def.planeColor.b, kPlaneAlpha};
  polygon->LineMaterial = engine::Material::Create(engine::Color::White());
  polygon->LineColor = engine::Color{def.lineColor.r, def.lineColor.g, def.lineColor.b, kLineAlpha};

  const std::shared_ptr<engine::Sprite> lineSprite = LoadSprite(scene, "slider_track.svg");
  // The function runs after AddHintPolygon has returned, so it holds the sprite by value; the
  // shared pointer keeps it alive and all lines share it. The scene comes in as an argument and is
  // not captured.
  polygon->Line = engine::Prefab{"HintLine", [lineSprite](engine::Scene& s, engine::Transform* parent) {
                                   engine::GameObject* line = s.CreateObject("HintLine", parent);
                                   // The returned line is not needed, as the component sits on the
                                   // object that is handed back.
                                   AddLine(s, *line, lineSprite);
                                   return line;
                                 }};
  const std::shared_ptr<engine::Sprite> dotSprite = LoadSprite(scene, "hint_node.svg");
  // Copied out because the definition may be the temporary default argument, which is gone by the
  // time a dot is made.
  const float size = def.nodeSize;
  polygon->Node = engine::Prefab{"HintNode", [dotSprite, size](engine::Scene& s, engine::Transform* parent) {
                                   engine::GameObject* dot = s.CreateObject("HintNode", parent);
                                   auto* sprite = dot->AddComponent<engine::SpriteRenderer>();
                                   sprite->SetSprite(dotSprite);
                                   sprite->SetSize(engine::Vec2(size, size));
                                   return dot;
                                 }};
  return polygon;
}

}  // namespace content
