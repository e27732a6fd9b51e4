// Four solid walls round the play area, so that nodes that are scattered, dragged or pushed cannot
// leave it. Each wall is a line with a solid edge collider; the scene sizes the barrier to its view.
#pragma once

#include <memory>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

namespace engine {
class Material;
}

namespace common {
class COMP_Line;
}

namespace game {

class GCOMP_Barrier : public common::ABS_GameObjectBase {
 public:
  /// The walls a scene builds round its view stand this many views across and up, well outside the
  /// first view, so nodes can be dragged past its edges.
  static constexpr float kViewsAround = 3.25f;

  /// Copied once per wall; its root carries a COMP_Line.
  engine::Prefab LineModel;

  /// The walls of a scene: Setup on kViewsAround views of a camera of orthographic size
  /// `cameraSize` and `aspect` (width over height), then every wall at `orderInLayer`. The result of
  /// Setup; the order is set either way.
  bool SetupAroundView(float cameraSize, float aspect, float lineWidth, int visibleLayer, int orderInLayer,
                       std::shared_ptr<engine::Material> material, const engine::Color& color);

  /// Builds the walls on a `width` x `height` rectangle centred on the barrier, drawn on layer
  /// `visibleLayer`. Once only (a second call returns true); false when the model carries no line.
  bool Setup(float lineWidth, int visibleLayer, float width, float height, std::shared_ptr<engine::Material> material,
             const engine::Color& color);
  /// All four walls at this sorting order.
  void SetOrderInLayer(int orderInLayer);
  /// After a new screen shape: the walls moved out, where they stand short of kViewsAround views of
  /// a camera of `cameraSize` and `aspect`, so the widest view never shows them (a window made tall
  /// while the level is open zooms out past a barrier built for a wide one). They never move in, so
  /// no node is left outside. False before Setup.
  bool GrowAroundView(float cameraSize, float aspect);

  common::COMP_Line* LeftLine() const { return _leftLine.get(); }
  common::COMP_Line* TopLine() const { return _topLine.get(); }
  common::COMP_Line* RightLine() const { return _rightLine.get(); }
  common::COMP_Line* BottomLine() const { return _bottomLine.get(); }
  bool IsSetup() const { return isSetup; }

 private:
  common::COMP_Line* MakeWall(const char* name, float lineWidth, int visibleLayer, const engine::Color& color,
                              const engine::Vec3& from, const engine::Vec3& to);
  /// The four walls' ends on the rectangle of _width x _height.
  struct Walls {
    engine::Vec3 bottom[2], right[2], top[2], left[2];
  };
  Walls WallEnds() const;

  engine::Ref<common::COMP_Line> _leftLine;
  engine::Ref<common::COMP_Line> _topLine;
  engine::Ref<common::COMP_Line> _rightLine;
  engine::Ref<common::COMP_Line> _bottomLine;
  std::shared_ptr<engine::Material> _material;
  float _lineWidth = 0.0f;
  float _width = 0.0f;
  float _height = 0.0f;
  bool isSetup = false;
};

}  // namespace game
