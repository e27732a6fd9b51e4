#include "game/components/GCOMP_Barrier.h"

#include <utility>

#include "common/components/COMP_Line.h"
#include "common/devtools/DEV_Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

bool GCOMP_Barrier::Setup(float lineWidth, int visibleLayer, float width, float height,
                          std::shared_ptr<engine::Material> material, const engine::Color& color) {
  if (isSetup) return true;
  _material = std::move(material);
  const float half = lineWidth * 0.5f;
  const float w = width * 0.5f;
  const float h = height * 0.5f;
  const float tall = (lineWidth + height) * 0.5f;
  // The vertical walls reach half a width past the rectangle and the horizontal ones stop half a
  // width short of it, so the corners close without overlap.
  _bottomLine = MakeWall("Bottom Line", lineWidth, visibleLayer, color, {w - half, -h, 0.0f}, {-(w - half), -h, 0.0f});
  _rightLine = MakeWall("Right Line", lineWidth, visibleLayer, color, {w, tall, 0.0f}, {w, -tall, 0.0f});
  _topLine = MakeWall("Top Line", lineWidth, visibleLayer, color, {-(w - half), h, 0.0f}, {w - half, h, 0.0f});
  _leftLine = MakeWall("Left Line", lineWidth, visibleLayer, color, {-w, -tall, 0.0f}, {-w, tall, 0.0f});
  if (!_bottomLine || !_rightLine || !_topLine || !_leftLine) {
    common::DEV_Log::Log(gameObject().name(), "Error: the barrier's line model carries no COMP_Line.");
    return false;
  }
  isSetup = true;
  return true;
}

bool GCOMP_Barrier::SetupAroundView(float cameraSize, float aspect, float lineWidth, int visibleLayer, int orderInLayer,
                                    std::shared_ptr<engine::Material> material, const engine::Color& color) {
  const float viewWidth = cameraSize * aspect * 2.0f;
  const float viewHeight = cameraSize * 2.0f;
  const bool built = Setup(lineWidth, visibleLayer, viewWidth * kViewsAround, viewHeight * kViewsAround,
                           std::move(material), color);
  SetOrderInLayer(orderInLayer);
  return built;
}

common::COMP_Line* GCOMP_Barrier::MakeWall(const char* name, float lineWidth, int visibleLayer,
                                           const engine::Color& color, const engine::Vec3& from,
                                           const engine::Vec3& to) {
  if (!LineModel) return nullptr;
  engine::GameObject* root = scene().Instantiate(LineModel, &transform());
  common::COMP_Line* wall = root != nullptr ? root->GetComponent<common::COMP_Line>() : nullptr;
  if (wall == nullptr) {
    if (root != nullptr) engine::Destroy(root);
    return nullptr;
  }
  wall->Setup(0.0f, lineWidth, visibleLayer, false, false);
  wall->SetEdgeColliderRadius(lineWidth * 0.5f);
  wall->SetColliderTrigger(false);
  if (engine::SpriteRenderer* sprite = wall->SpriteRenderer.get()) {
    sprite->SetSharedMaterial(_material);
    sprite->SetColor(color);
  }
  wall->SetVisible(true);
  root->SetName(name);
  wall->DrawLine(from, to);
  return wall;
}

void GCOMP_Barrier::SetOrderInLayer(int orderInLayer) {
  for (const engine::Ref<common::COMP_Line>& wall : {_bottomLine, _rightLine, _topLine, _leftLine}) {
    if (common::COMP_Line* line = wall.get()) line->SetOrderInLayer(orderInLayer);
  }
}

}  // namespace game
