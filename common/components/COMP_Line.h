// A straight line between two points drawn with one stretched sprite, optionally shortened by a
// padding at both ends, with an optional thin edge collider along the drawn part. Connection lines,
// the play-area walls and the slider's track are all lines.
//
// The sprite sits on a child object (the line object) whose local y axis runs along the line and
// whose local scale is (width, drawn length, width); the line component itself moves to the middle.
#pragma once

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class EdgeCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace common {

class COMP_Line : public ABS_BasicGameObject3D {
 public:
  /// The line's sprite, on a child object.
  engine::Ref<engine::SpriteRenderer> SpriteRenderer;

  /// Keeps padding and width, puts the line object on layer `visibleLayer`, shows or hides the
  /// sprite and, unless `noCollider`, gives the line object a trigger edge collider. Without a
  /// sprite renderer nothing happens.
  void Setup(float padding, float lineWidth, int visibleLayer, bool setVisible, bool noCollider);
  /// Draws from `startPoint` to `endPoint` (in this component's parent space) with the padding and
  /// width of the last set-up or drawing.
  engine::Quat DrawLine(const engine::Vec3& startPoint, const engine::Vec3& endPoint);
  /// Draws and returns the line object's new local rotation, which turns its y axis onto the line.
  engine::Quat DrawLine(const engine::Vec3& startPoint, const engine::Vec3& endPoint, float padding, float lineWidth);

  void SetVisible(bool visible);
  void SetColliderTrigger(bool isTrigger);
  void SetEdgeColliderRadius(float radius);
  void SetOrderInLayer(int index);

  const engine::Vec3& StartPoint() const { return _startPoint; }
  const engine::Vec3& EndPoint() const { return _endPoint; }
  /// The drawn segment's ends (z = 0).
  engine::Vec3 PaddedStartPoint() const { return engine::Vec3(_paddedStartPoint, 0.0f); }
  engine::Vec3 PaddedEndPoint() const { return engine::Vec3(_paddedEndPoint, 0.0f); }
  const engine::Vec3& CenterPoint() const { return _centerPoint; }
  /// Distance from start to end of the last drawing.
  float LineLength() const { return _lineLength; }
  /// LineLength minus both paddings (negative when the padding exceeds half the length).
  float PaddedLineLength() const { return _paddedLineLength; }
  float LineWidth() const { return _lineWidth; }
  float Padding() const { return _padding; }
  int VisibleLayer() const { return _visibleLayer; }
  /// The edge collider made at set-up, or nullptr.
  engine::EdgeCollider2D* Collider() const { return _edgeCollider.get(); }
  engine::Transform* LineTransform() const { return _lineTransform.get(); }

 private:
  engine::Ref<engine::GameObject> _lineGameObject;
  engine::Ref<engine::Transform> _lineTransform;
  engine::Vec3 _startPoint{0.0f};
  engine::Vec3 _endPoint{0.0f};
  engine::Vec2 _paddedStartPoint{0.0f};
  engine::Vec2 _paddedEndPoint{0.0f};
  engine::Vec3 _centerPoint{0.0f};
  float _lineLength = 0.0f;
  float _paddedLineLength = 0.0f;
  float _lineWidth = 0.0f;
  float _padding = 0.0f;
  engine::Ref<engine::EdgeCollider2D> _edgeCollider;
  int _visibleLayer = 0;
  bool _edgeColliderFound = false;
};

}  // namespace common
