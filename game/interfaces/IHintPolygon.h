// The board's view of the hint polygon: something that builds the level's target polygon when the
// level starts. Lets the level controller build the hints without knowing how they are drawn.
#pragma once

namespace game {

class IHintPolygon {
 public:
  /// Builds the target polygon of the session's level, drawn from `orderInLayer` upwards.
  virtual void BuildPolygon(int orderInLayer) = 0;

 protected:
  ~IHintPolygon() = default;
};

}  // namespace game
