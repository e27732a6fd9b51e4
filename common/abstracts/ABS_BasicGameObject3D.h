// Base of every visible scripted object: keeps the parts of its own scene object, looked up once
// at creation, and moves and scales smoothly through the BEH_SmoothProperties beside it.
#pragma once

#include "common/abstracts/ABS_GameObjectBase.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class CircleCollider2D;
class Collider2D;
class Renderer;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace common {

class BEH_SmoothProperties;

class ABS_BasicGameObject3D : public ABS_GameObjectBase {
 public:
  /// Creation step: looks up the parts. Subclasses that replace it run this first.
  void Awake() override;

  /// Destroys the own scene object with its children at the end of the frame.
  virtual void Remove();

  /// True while the smooth mover works; false without one.
  bool IsMovingOrScaling() const;
  /// Eases to `target` (a local position when `relative`, else a world position). An object with a
  /// 2D body is moved through the body instead: `smoothTime` becomes the speed, `maxSpeed` the
  /// velocity limit and `relative` is ignored. Without a smooth mover nothing happens.
  void Move(const engine::Vec3& target, bool relative, float smoothTime, float maxSpeed);
  void StopTransformMove();
  /// Eases the local scale to `target`.
  void Scale(const engine::Vec3& target, float smoothTime, float maxSpeed = 1000000.0f);

  // Cached parts of the own scene object (never of parents or children). Parts added after
  // creation are not seen.
  engine::Transform* Transform() const { return _this_Transform.get(); }
  void SetTransform(engine::Ref<engine::Transform> value) { _this_Transform = value; }
  /// The first renderer of any kind.
  engine::Renderer* Renderer() const { return _this_Renderer.get(); }
  void SetRenderer(engine::Ref<engine::Renderer> value) { _this_Renderer = value; }
  engine::Rigidbody2D* Rigidbody2D() const { return _this_Rigidbody2D.get(); }
  void SetRigidbody2D(engine::Ref<engine::Rigidbody2D> value) { _this_Rigidbody2D = value; }
  /// The first 2D collider of any kind.
  engine::Collider2D* Collider2D() const { return _this_Collider2D.get(); }
  void SetCollider2D(engine::Ref<engine::Collider2D> value) { _this_Collider2D = value; }
  engine::CircleCollider2D* CircleCollider2D() const { return _this_CircleCollider2D.get(); }
  void SetCircleCollider2D(engine::Ref<engine::CircleCollider2D> value) { _this_CircleCollider2D = value; }
  /// The camera through which this object is seen and touched; given by its owner.
  engine::Ref<engine::Camera> InputCamera() const { return _inputCamera; }
  void SetInputCamera(engine::Ref<engine::Camera> camera) { _inputCamera = camera; }
  BEH_SmoothProperties* SmoothProperties() const { return _this_SmoothProperties.get(); }

 protected:
  bool isSetup() const { return _isSetup; }

 private:
  bool Setup();

  engine::Ref<engine::Transform> _this_Transform;
  engine::Ref<engine::Renderer> _this_Renderer;
  engine::Ref<engine::Rigidbody2D> _this_Rigidbody2D;
  engine::Ref<engine::Collider2D> _this_Collider2D;
  engine::Ref<engine::CircleCollider2D> _this_CircleCollider2D;
  engine::Ref<BEH_SmoothProperties> _this_SmoothProperties;
  engine::Ref<engine::Camera> _inputCamera;
  bool _rigidbody2DNotNull = false;
  bool _smoothPropertiesNotNull = false;
  bool _isSetup = false;
};

}  // namespace common
