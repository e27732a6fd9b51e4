// A rigid link of fixed length between two nodes: a spring joint between their bodies, drawn from
// rim to rim with a handle in its middle. It redraws itself every frame, shows the problem colour
// while its last collision test failed, and can test itself against other lines and third nodes.
#pragma once

#include <memory>
#include <vector>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Sprite;
class SpringJoint2D;
}  // namespace engine

namespace common {
class COMP_Line;
}

namespace game {

class GCOMP_ConnectionLineHandle;
class GCOMP_ConnectionLineLock;
class GCOMP_LevelController;
class GCOMP_Node;

class GCOMP_ConnectionLine : public common::ABS_BasicGameObject3D {
 public:
  // --- parts set in the line template -------------------------------------------------------------
  /// The drawn line with its edge collider.
  engine::Ref<common::COMP_Line> Line;
  /// The handle at the line's middle; tapping it removes the line.
  engine::Ref<GCOMP_ConnectionLineHandle> ConnectionLineHandle;
  /// The lock marker; kept in edit mode only.
  engine::Ref<GCOMP_ConnectionLineLock> ConnectionLineLock;
  std::shared_ptr<engine::Sprite> NormalLineSprite;
  std::shared_ptr<engine::Sprite> LockedLineSprite;

  /// Joins the two nodes with a joint of `lineLength` and draws the line. Once only (a second call
  /// returns true and changes nothing); false when a node is missing.
  bool Setup(GCOMP_Node* nodeA, GCOMP_Node* nodeB, float lineLength, bool isLocked, bool editMode);
  /// The collision test: stretched or squeezed, crossed by another line, or laid over a third
  /// node. Its result is IsColliding.
  void UpdateCollisions();
  /// Removes the line from both nodes and from the controller, and destroys it.
  void Disconnect();
  /// Destroys the joint and the line's object (at the end of the frame); repeated calls are fine.
  void Remove() override;
  void SetLocked(bool isLocked);
  /// Line sprite at `sortingOrder`, handle and lock marker one above.
  void SetOrderInLayer(int sortingOrder);
  void SetLevelController(GCOMP_LevelController* controller);

  GCOMP_LevelController* LevelController() const { return _levelController.get(); }
  GCOMP_Node* PointA() const { return _nodeA.get(); }
  GCOMP_Node* PointB() const { return _nodeB.get(); }
  /// Absent once the physics broke it or it was destroyed.
  engine::SpringJoint2D* Joint() const;
  bool IsColliding() const { return _isColliding; }
  bool IsSetup() const { return _isSetup; }
  bool IsLocked() const { return _isLocked; }
  bool EditMode() const { return _editMode; }

  void Update() override;

 private:
  void UpdatePositions();
  void RefreshLine();

  // Fixed values of every line.
  static constexpr float _lineWidth = 0.6f;
  static constexpr float _distanceFromCenter = 0.5f;
  static constexpr float _distanceThreshold = 0.025f;
  static constexpr float _jointFrequency = 0.0f;
  static constexpr float _jointDampingRatio = 1.0f;
  static constexpr float _jointBreakForce = 2.0f;
  static constexpr int _maxRayHits = 3;

  engine::Ref<GCOMP_LevelController> _levelController;
  engine::Ref<engine::SpringJoint2D> _joint;
  engine::Ref<GCOMP_Node> _nodeA;
  engine::Ref<GCOMP_Node> _nodeB;
  bool _editMode = false;
  bool _isLocked = false;
  bool _isColliding = false;
  bool _wasColliding = false;
  // Whether the sprite shows the problem colour now.
  bool _showsProblemColor = false;
  bool _isSetup = false;
  engine::ContactFilter2D _contactFilter2d;
  // The ray's hits; kept so a test allocates nothing once the buffer has grown.
  std::vector<engine::RaycastHit2D> _rayHits;
  // Node positions of the last drawing: a line whose nodes stand still is not drawn again.
  engine::Vec2 _drawnA{0.0f};
  engine::Vec2 _drawnB{0.0f};
  bool _drawn = false;
};

}  // namespace game
