#include "common/components/COMP_Line.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace common {

namespace {

constexpr float kDefaultEdgeRadius = 0.05f;
constexpr float kRadToDeg = 57.29578f;
// World units of length change below which a drawn line keeps its scale.
constexpr float kScaleTolerance = 0.001f;

// The unsigned angle in degrees between two 2D directions; 0 when either has no length.
float UnsignedAngle(engine::Vec2 a, engine::Vec2 b) {
  const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < 1e-15f) return 0.0f;
  const float cosine = std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * kRadToDeg;
}

}  // namespace

void COMP_Line::Setup(float padding, float lineWidth, int visibleLayer, bool setVisible, bool noCollider) {
  engine::SpriteRenderer* sprite = SpriteRenderer.get();
  if (sprite == nullptr) return;
  _edgeCollider.reset();
  _edgeColliderFound = false;
  _padding = padding;
  _lineWidth = lineWidth;
  _visibleLayer = visibleLayer;
  transform().SetLocalScale(engine::Vec3(1.0f));
  _lineGameObject = &sprite->gameObject();
  _lineTransform = &sprite->transform();
  if (!noCollider) {
    engine::EdgeCollider2D* edge = _lineGameObject->GetComponent<engine::EdgeCollider2D>();
    if (edge == nullptr) edge = _lineGameObject->AddComponent<engine::EdgeCollider2D>();
    edge->SetIsTrigger(true);
    edge->SetEdgeRadius(kDefaultEdgeRadius);
    // The drawn segment in the line object's space; its scale stretches it to the padded ends.
    edge->SetPoints({engine::Vec2(0.0f, 0.5f), engine::Vec2(0.0f, -0.5f)});
    _edgeCollider = edge;
    _edgeColliderFound = true;
  }
  _lineGameObject->SetLayer(visibleLayer);
  sprite->SetEnabled(setVisible);
}

engine::Quat COMP_Line::DrawLine(const engine::Vec3& startPoint, const engine::Vec3& endPoint) {
  return DrawLine(startPoint, endPoint, _padding, _lineWidth);
}

engine::Quat COMP_Line::DrawLine(const engine::Vec3& startPoint, const engine::Vec3& endPoint, float padding,
                                 float lineWidth) {
  _startPoint = startPoint;
  _endPoint = endPoint;
  _lineWidth = lineWidth;
  _padding = padding;

  const engine::Vec2 start(startPoint);
  const engine::Vec2 delta = engine::Vec2(endPoint) - start;
  const float length = glm::length(delta);
  // Two points in one place (nodes still stacked) have no direction: draw upwards.
  const engine::Vec2 u = length > 0.0f ? glm::normalize(delta / length) : engine::Vec2(0.0f, 1.0f);
  _paddedStartPoint = start + u * padding;
  _paddedEndPoint = start + u * (length - padding);
  const engine::Vec2 center = start + u * (length * 0.5f);
  _centerPoint = engine::Vec3(center, 0.0f);
  _lineLength = length;
  _paddedLineLength = length - 2.0f * padding;

  engine::Transform* lineTransform = _lineTransform.get();
  if (lineTransform != nullptr) {
    // A line whose length only wobbles within a thousandth keeps its scale: the sprite looks the
    // same, and the edge collider, whose shape bakes the scale in, is not rebuilt every frame.
    const engine::Vec3& scale = lineTransform->localScale();
    if (scale.x != lineWidth || scale.z != lineWidth || std::fabs(scale.y - _paddedLineLength) > kScaleTolerance) {
      lineTransform->SetLocalScale(engine::Vec3(lineWidth, _paddedLineLength, lineWidth));
    }
  }

  // Placed directly rather than eased with no smoothing: the result is the same centre within the
  // frame, but it is already there for the next physics step (walls and line colliders), and a
  // board of hundreds of moving lines starts no follower routines.
  transform().SetLocalPosition(_centerPoint);

  // v never points right, so the angle to up is the counter-clockwise turn of the sprite's y axis.
  const engine::Vec2 end(endPoint);
  const engine::Vec2 v = end.x < center.x ? end - center : center - end;
  const float angle = UnsignedAngle(v, engine::Vec2(transform().up()));
  const engine::Quat rotation = glm::angleAxis(angle / kRadToDeg, engine::Vec3(0.0f, 0.0f, 1.0f));
  if (lineTransform != nullptr) lineTransform->SetLocalRotation(rotation);

  return rotation;
}

void COMP_Line::SetVisible(bool visible) {
  if (engine::SpriteRenderer* sprite = SpriteRenderer.get()) sprite->SetEnabled(visible);
}

void COMP_Line::SetColliderTrigger(bool isTrigger) {
  if (engine::EdgeCollider2D* edge = _edgeCollider.get()) edge->SetIsTrigger(isTrigger);
}

void COMP_Line::SetEdgeColliderRadius(float radius) {
  if (engine::EdgeCollider2D* edge = _edgeCollider.get()) edge->SetEdgeRadius(radius);
}

void COMP_Line::SetOrderInLayer(int index) {
  if (engine::SpriteRenderer* sprite = SpriteRenderer.get()) sprite->SetSortingOrder(index);
}

}  // namespace common
