/*
 * Looks up the components beside it on the scene object once and serves later calls from those
 * stored references. Awake runs Setup; Move, StopTransformMove and Scale do nothing before that,
 * and afterwards hand the request to BEH_SmoothProperties, which does the work over the following
 * frames. The two flags record what the lookup found, while the references themselves are tested
 * again at each use.
 */
#include "common/abstracts/ABS_BasicGameObject3D.h"

#include "common/behaviours/BEH_SmoothProperties.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"

namespace common {

void ABS_BasicGameObject3D::Awake() { Setup(); }

bool ABS_BasicGameObject3D::Setup() {
  // A repeated call must not search again: it would overwrite references replaced through the
  // setters since the first run.
  if (_isSetup) return true;
  engine::GameObject& go = gameObject();
  _this_Transform = &go.transform();
  _this_Renderer = go.GetComponent<engine::Renderer>();
  _this_Rigidbody2D = go.GetComponent<engine::Rigidbody2D>();
  _this_Collider2D = go.GetComponent<engine::Collider2D>();
  _this_CircleCollider2D = go.GetComponent<engine::CircleCollider2D>();
  _rigidbody2DNotNull = static_cast<bool>(_this_Rigidbody2D);
  _this_SmoothProperties = go.GetComponent<BEH_SmoothProperties>();
  _smoothPropertiesNotNull = static_cast<bool>(_this_SmoothProperties);
  _isSetup = true;
  return true;
}

void ABS_BasicGameObject3D::Remove() { engine::Destroy(&gameObject()); }

// Needs no _isSetup test, because an empty reference already gives false. Motion of a 2D body is
// not counted, since IsWorking asks only the transform followers.
bool ABS_BasicGameObject3D::IsMovingOrScaling() const {
  const BEH_SmoothProperties* smooth = _this_SmoothProperties.get();
  return smooth != nullptr && smooth->IsWorking();
}

void ABS_BasicGameObject3D::Move(const engine::Vec3& target, bool relative, float smoothTime, float maxSpeed) {
  if (!_isSetup || !_smoothPropertiesNotNull) return;
  BEH_SmoothProperties* smooth = _this_SmoothProperties.get();
  // The flag dates from Setup; the mover may have been destroyed since, so the reference is
  // checked too.
  if (smooth == nullptr) return;
  if (_rigidbody2DNotNull) {
    // A body is never placed directly: the smooth time becomes its speed, maxSpeed its velocity cap.
    smooth->MoveRigidbody2D(target, smoothTime, maxSpeed);
  } else {
    smooth->MoveTransform(target, relative, smoothTime, maxSpeed);
  }
}

void ABS_BasicGameObject3D::StopTransformMove() {
  if (!_isSetup || !_smoothPropertiesNotNull) return;
  if (BEH_SmoothProperties* smooth = _this_SmoothProperties.get()) smooth->StopTransformMove();
}

void ABS_BasicGameObject3D::Scale(const engine::Vec3& target, float smoothTime, float maxSpeed) {
  if (!_isSetup || !_smoothPropertiesNotNull) return;
  if (BEH_SmoothProperties* smooth = _this_SmoothProperties.get()) smooth->ScaleTransform(target, smoothTime, maxSpeed);
}

}  // namespace common
