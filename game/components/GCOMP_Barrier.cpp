/*
 * Builds four line walls as children of the barrier and later moves them outward when the view
 * grows. Wall positions come from the stored line width, width and height, so both building and
 * growing update those fields before asking for the wall ends. Growing redraws the existing walls
 * and needs a successful setup first. Sorting order can be set at any time, since walls that are
 * not there are skipped.
 */
#include "game/components/GCOMP_Barrier.h"

#include <algorithm>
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
  // A repeated call keeps the first walls and ignores the new sizes, material and colour.
  if (isSetup) return true;
  // Stored before any wall is made, because MakeWall reads the material from the field.
  _material = std::move(material);
  _lineWidth = lineWidth;
  _width = width;
  _height = height;
  const Walls ends = WallEnds();
  _bottomLine = MakeWall("Bottom Line", lineWidth, visibleLayer, color, ends.bottom[0], ends.bottom[1]);
  _rightLine = MakeWall("Right Line", lineWidth, visibleLayer, color, ends.right[0], ends.right[1]);
  _topLine = MakeWall("Top Line", lineWidth, visibleLayer, color, ends.top[0], ends.top[1]);
  _leftLine = MakeWall("Left Line", lineWidth, visibleLayer, color, ends.left[0], ends.left[1]);
  if (!_bottomLine || !_rightLine || !_topLine || !_leftLine) {
    common::DEV_Log::Log(gameObject().name(), "Error: the barrier's line model carries no COMP_Line.");
    return false;
  }
  isSetup = true;
  return true;
}

bool GCOMP_Barrier::SetupAroundView(float cameraSize, float aspect, float lineWidth, int visibleLayer, int orderInLayer,
                                    std::shared_ptr<engine::Material> material, const engine::Color& color) {
  // The orthographic size is half the view's height: size 5 at aspect 1.6 is a 16 x 10 view, which
  // puts the walls on a 52 x 32.5 rectangle.
  const float viewWidth = cameraSize * aspect * 2.0f;
  const float viewHeight = cameraSize * 2.0f;
  const bool built = Setup(lineWidth, visibleLayer, viewWidth * kViewsAround, viewHeight * kViewsAround,
                           std::move(material), color);
  SetOrderInLayer(orderInLayer);
  return built;
}

// For width 10, height 6 and line width 1, the side walls stand at x = ±5 and run from y = -3.5 to
// 3.5, while the top and bottom walls at y = ±3 run from x = -4.5 to 4.5, ending at the side
// walls' inner faces.
GCOMP_Barrier::Walls GCOMP_Barrier::WallEnds() const {
  const float half = _lineWidth * 0.5f;
  const float w = _width * 0.5f;
  const float h = _height * 0.5f;
  const float tall = (_lineWidth + _height) * 0.5f;
  // The vertical walls reach half a width past the rectangle and the horizontal ones stop half a
  // width short of it, so the corners close without overlap.
  return Walls{.bottom = {{w - half, -h, 0.0f}, {-(w - half), -h, 0.0f}},
               .right = {{w, tall, 0.0f}, {w, -tall, 0.0f}},
               .top = {{-(w - half), h, 0.0f}, {w - half, h, 0.0f}},
               .left = {{-w, -tall, 0.0f}, {-w, tall, 0.0f}}};
}

bool GCOMP_Barrier::GrowAroundView(float cameraSize, float aspect) {
  if (!isSetup) return false;
  // Each axis grows on its own: 52 x 32.5 walls meeting a view that needs 26 x 52 become 52 x 52.
  const float width = std::max(_width, cameraSize * aspect * 2.0f * kViewsAround);
  const float height = std::max(_height, cameraSize * 2.0f * kViewsAround);
  if (width == _width && height == _height) return true;
  _width = width;
  _height = height;
  const Walls ends = WallEnds();
  if (common::COMP_Line* line = _bottomLine.get()) line->DrawLine(ends.bottom[0], ends.bottom[1]);
  if (common::COMP_Line* line = _rightLine.get()) line->DrawLine(ends.right[0], ends.right[1]);
  if (common::COMP_Line* line = _topLine.get()) line->DrawLine(ends.top[0], ends.top[1]);
  if (common::COMP_Line* line = _leftLine.get()) line->DrawLine(ends.left[0], ends.left[1]);
  return true;
}

common::COMP_Line* GCOMP_Barrier::MakeWall(const char* name, float lineWidth, int visibleLayer,
                                           const engine::Color& color, const engine::Vec3& from,
                                           const engine::Vec3& to) {
  if (!LineModel) return nullptr;
  engine::GameObject* root = scene().Instantiate(LineModel, &transform());
  common::COMP_Line* wall = root != nullptr ? root->GetComponent<common::COMP_Line>() : nullptr;
  if (wall == nullptr) {
    // A copy without a line cannot serve as a wall, so it is removed rather than left under the
    // barrier.
    if (root != nullptr) engine::Destroy(root);
    return nullptr;
  }
  wall->Setup(0.0f, lineWidth, visibleLayer, false, false);
  // Half the line width on either side makes the solid edge as thick as the wall.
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
