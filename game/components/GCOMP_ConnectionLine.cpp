#include "game/components/GCOMP_ConnectionLine.h"

#include <cmath>

#include "common/components/COMP_Line.h"
#include "common/constants/Enums.h"
#include "common/helpers/RecursiveHelper.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_ConnectionLineHandle.h"
#include "game/components/GCOMP_ConnectionLineLock.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/shared/Session.h"

namespace game {

bool GCOMP_ConnectionLine::Setup(GCOMP_Node* nodeA, GCOMP_Node* nodeB, float lineLength, bool isLocked, bool editMode) {
  if (_isSetup) return true;
  if (nodeA == nullptr || nodeB == nullptr) return false;
  common::COMP_Line* line = Line.get();
  engine::Rigidbody2D* bodyB = nodeB->Body();
  if (line == nullptr || bodyB == nullptr) return false;

  // Hidden while it is being built.
  common::RecursiveHelper::SetLayerRecursively(&gameObject(), common::LayerIndex(common::Layer::Invisible));
  _nodeA = nodeA;
  _nodeB = nodeB;
  _editMode = editMode;

  // The ray must hit the other lines' trigger edges and the nodes.
  _contactFilter2d = engine::ContactFilter2D{};
  _contactFilter2d.useLayerMask = true;
  _contactFilter2d.layerMask = (1u << common::LayerIndex(common::Layer::Lines)) | (1u << common::LayerIndex(common::Layer::Nodes));
  _contactFilter2d.useTriggers = true;

  line->Setup(_distanceFromCenter, _lineWidth, gameObject().layer(), true, false);
  if (engine::SpriteRenderer* sprite = line->SpriteRenderer.get()) {
    sprite->SetSharedMaterial(Session::ConnectionLineMaterial);
    sprite->SetColor(Session::ConnectionLineNormalColor);
  }
  SetLocked(isLocked);
  if (!editMode) {
    if (GCOMP_ConnectionLineLock* lock = ConnectionLineLock.get()) engine::Destroy(&lock->gameObject());
  }
  if (GCOMP_ConnectionLineHandle* handle = ConnectionLineHandle.get()) handle->ConnectionLine = this;

  engine::SpringJoint2D* joint = nodeA->gameObject().AddComponent<engine::SpringJoint2D>();
  // Bodies never sleep in this engine, and joint anchors always sit at the two centres.
  joint->SetEnableCollision(false);
  joint->SetFrequency(_jointFrequency);
  joint->SetBreakForce(_jointBreakForce);
  joint->SetDampingRatio(_jointDampingRatio);
  joint->SetDistance(lineLength);
  joint->SetConnectedBody(bodyB);
  _joint = joint;

  UpdatePositions();
  common::RecursiveHelper::SetLayerRecursively(&gameObject(), common::LayerIndex(common::Layer::Lines));
  _isSetup = true;
  return true;
}

void GCOMP_ConnectionLine::SetLevelController(GCOMP_LevelController* controller) { _levelController = controller; }

void GCOMP_ConnectionLine::Update() {
  if (!_isSetup) return;
  UpdatePositions();
  RefreshLine();
}

void GCOMP_ConnectionLine::UpdatePositions() {
  common::COMP_Line* line = Line.get();
  GCOMP_Node* a = _nodeA.get();
  GCOMP_Node* b = _nodeB.get();
  if (line == nullptr || a == nullptr || b == nullptr) return;
  const engine::Vec3 posA = a->transform().position();
  const engine::Vec3 posB = b->transform().position();
  if (_drawn && engine::Vec2(posA) == _drawnA && engine::Vec2(posB) == _drawnB) return;
  _drawnA = engine::Vec2(posA);
  _drawnB = engine::Vec2(posB);
  _drawn = true;
  const engine::Quat rotation = line->DrawLine(posA, posB, _distanceFromCenter, _lineWidth);
  if (GCOMP_ConnectionLineHandle* handle = ConnectionLineHandle.get()) handle->transform().SetLocalRotation(rotation);
}

void GCOMP_ConnectionLine::RefreshLine() {
  // Compared with what the sprite shows rather than with the test before: a line can be tested
  // twice between two frames (the watch restarts and tests at once when a line is added), and a
  // change seen only between those two tests must still reach the sprite.
  if (_isColliding == _showsProblemColor) return;
  common::COMP_Line* line = Line.get();
  engine::SpriteRenderer* sprite = line != nullptr ? line->SpriteRenderer.get() : nullptr;
  if (sprite == nullptr) return;
  _showsProblemColor = _isColliding;
  sprite->SetColor(_isColliding ? Session::ConnectionLineProblemColor : Session::ConnectionLineNormalColor);
}

void GCOMP_ConnectionLine::UpdateCollisions() {
  common::COMP_Line* line = Line.get();
  if (line == nullptr) return;
  const engine::Vec2 start(line->PaddedStartPoint());
  const engine::Vec2 end(line->PaddedEndPoint());
  const float distance = glm::length(end - start);
  _wasColliding = _isColliding;
  _isColliding = false;

  // Without its joint nothing holds the length any more: such a line counts as stretched.
  const engine::SpringJoint2D* joint = Joint();
  if (joint == nullptr || std::fabs(joint->distance() - line->LineLength()) > _distanceThreshold) {
    _isColliding = true;
    return;
  }
  if (!(distance > 0.0f)) return;
  const engine::Vec2 direction = (end - start) / distance;

  const int count = scene().physics().Raycast(start, direction, distance, _contactFilter2d, _rayHits, _maxRayHits);
  const engine::Collider2D* own = line->Collider();
  const GCOMP_Node* a = _nodeA.get();
  const GCOMP_Node* b = _nodeB.get();
  const engine::Collider2D* colliderA = a != nullptr ? a->Collider2D() : nullptr;
  const engine::Collider2D* colliderB = b != nullptr ? b->Collider2D() : nullptr;
  for (int i = 0; i < count; ++i) {
    const engine::Collider2D* hit = _rayHits[static_cast<std::size_t>(i)].collider;
    if (hit == nullptr || hit == own || hit == colliderA || hit == colliderB) continue;
    // The line's own handle and marker share its layer until they start on theirs.
    if (hit->transform().IsChildOf(&transform())) continue;
    _isColliding = true;
    return;
  }
}

engine::SpringJoint2D* GCOMP_ConnectionLine::Joint() const {
  engine::SpringJoint2D* joint = _joint.get();
  // A broken joint lingers as a component until the end of its frame; it holds nothing any more.
  return joint != nullptr && !joint->broken() ? joint : nullptr;
}

void GCOMP_ConnectionLine::Remove() {
  if (engine::SpringJoint2D* joint = _joint.get()) engine::Destroy(joint);
  _joint.reset();
  if (!gameObject().destroying()) ABS_BasicGameObject3D::Remove();
}

void GCOMP_ConnectionLine::Disconnect() {
  GCOMP_LevelController* controller = _levelController.get();
  // A line removed is a step of the board's history (or part of the drag that broke it).
  if (controller != nullptr) controller->BeginStep();
  GCOMP_Node* a = _nodeA.get();
  GCOMP_Node* b = _nodeB.get();
  if (a != nullptr && b != nullptr) {
    a->RemoveConnection(b);
    b->RemoveConnection(a);
  }
  if (controller != nullptr) controller->RemoveConnectionLine(this);
  Remove();
  if (controller != nullptr) controller->EndStep();
}

void GCOMP_ConnectionLine::SetLocked(bool isLocked) {
  _isLocked = isLocked;
  // A locked line has no handle, so the player cannot remove it.
  if (GCOMP_ConnectionLineHandle* handle = ConnectionLineHandle.get()) handle->gameObject().SetActive(!isLocked);
  GCOMP_Node* a = _nodeA.get();
  GCOMP_Node* b = _nodeB.get();
  if (a != nullptr && b != nullptr) {
    a->ChangeConnectionType(b, isLocked);
    b->ChangeConnectionType(a, isLocked);
  }
  common::COMP_Line* line = Line.get();
  if (engine::SpriteRenderer* sprite = line != nullptr ? line->SpriteRenderer.get() : nullptr) {
    sprite->SetSprite(isLocked ? LockedLineSprite : NormalLineSprite);
  }
}

void GCOMP_ConnectionLine::SetOrderInLayer(int sortingOrder) {
  if (common::COMP_Line* line = Line.get()) line->SetOrderInLayer(sortingOrder);
  if (GCOMP_ConnectionLineHandle* handle = ConnectionLineHandle.get()) handle->SetOrderInLayer(sortingOrder + 1);
  if (GCOMP_ConnectionLineLock* lock = ConnectionLineLock.get()) lock->SetOrderInLayer(sortingOrder + 1);
}

}  // namespace game
