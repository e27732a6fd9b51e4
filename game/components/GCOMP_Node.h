// One dot of the puzzle: a touchable body that knows its type, how many connections it must end up
// with and which neighbour each of its lines leads to. It turns holds and drags into grabbing and
// following the finger, and taps into connection attempts on its level controller.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "game/constants/Enums.h"

namespace engine {
class Material;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class GCOMP_ConnectionLine;
class GCOMP_LevelController;

class GCOMP_Node : public common::ABS_InteractiveGameObject3D {
 public:
  /// A neighbour and the line that joins it, in the order the connections were made.
  using ConnectionMap = std::vector<std::pair<engine::Ref<GCOMP_Node>, engine::Ref<GCOMP_ConnectionLine>>>;

  // --- parts set in the node template -------------------------------------------------------------
  engine::Ref<engine::SpriteRenderer> Orb;
  engine::Ref<engine::SpriteRenderer> Rim;
  /// Shown (its object active) only while the node is selected; it turns continuously, in steps of
  /// kMarkerStepDegrees.
  engine::Ref<engine::SpriteRenderer> Marker;
  engine::Ref<engine::SpriteRenderer> Specular;
  /// Degrees per second.
  float MarkerRotationSpeed = 0.0f;
  /// The marker turns by whole steps of this many degrees, not by a sliver every frame: a selected
  /// node on a board left alone has the screen drawn MarkerRotationSpeed / kMarkerStepDegrees times a
  /// second (15 at 90 degrees a second, the drifting skies' pace) instead of at every frame.
  static constexpr float kMarkerStepDegrees = 6.0f;
  /// The connection count.
  engine::Ref<engine::TextMesh> TextMesh;

  // --- properties ---------------------------------------------------------------------------------
  int id() const { return _id; }
  void SetId(int value) { _id = value; }
  GCOMP_LevelController* Level() const { return _level.get(); }
  void SetLevel(GCOMP_LevelController* level);
  game::NodeType NodeType() const { return _nodeType; }
  int RequiredConnections() const { return _requiredConnections; }
  /// Also sets the available count to the new value minus the total.
  void SetRequiredConnections(int value);
  int AvailableConnections() const { return _availableConnections; }
  int TotalConnections() const { return _totalConnections; }
  const ConnectionMap& NormalConnections() const { return _normalConnections; }
  const ConnectionMap& LockedConnections() const { return _lockedConnections; }
  bool EditMode() const { return _editMode; }
  void SetEditMode(bool value);
  bool IsGrabbed() const { return _isGrabbed; }
  /// The last point the node was dragged towards.
  const engine::Vec3& TargetPosition() const { return _targetPosition; }

  // --- connections ----------------------------------------------------------------------------------
  /// Records `node` as joined by `connectionLine`; refused when no connection is left, the line is
  /// absent or the node is already a neighbour (in either map).
  bool AddConnection(GCOMP_Node* node, GCOMP_ConnectionLine* connectionLine, bool isLocked);
  /// Forgets `node` and removes the line that joined it.
  void RemoveConnection(GCOMP_Node* node);
  /// Moves the entry for `node` between the normal and locked maps; edit mode only.
  void ChangeConnectionType(GCOMP_Node* node, bool locked);

  // --- motion ---------------------------------------------------------------------------------------
  /// Ends any glide toward the finger: the body is moved at once to where it is.
  void CancelMove();
  /// Drag, dynamic body type and mass of the node's body.
  void SetupBody(float linearDrag, float mass);
  void SetBodyMass(float mass);
  /// An ordinary force for the next physics step.
  void AddForce(engine::Vec2 force);
  /// Puts the node at (x, y) at once, keeping its z (restoring a quick save).
  void PlaceAt(engine::Vec2 position);
  engine::Rigidbody2D* Body() const { return Rigidbody2D(); }

  // --- look -----------------------------------------------------------------------------------------
  void SetType(game::NodeType type);
  void SetMaterials(const std::shared_ptr<engine::Material>& orbMaterial,
                    const std::shared_ptr<engine::Material>& markerMaterial,
                    const std::shared_ptr<engine::Material>& rimMaterial, const engine::Color& nodeColor,
                    const engine::Color& markerColor, const engine::Color& rimColor);
  void SetOrb(const std::shared_ptr<engine::Sprite>& sprite);
  void SetRim(const std::shared_ptr<engine::Sprite>& sprite);
  void SetMarker(const std::shared_ptr<engine::Sprite>& sprite);
  void ShowSelectedDeco(bool value);
  /// Orb at `sortingOrder`, rim +1, marker +2, specular +3, text +4.
  void SetOrderInLayer(int sortingOrder);
  void SetText(const std::string& text);

  // --- the player's actions -------------------------------------------------------------------------
  // Touch and keys alike go through these, so whatever a board action does (sounds, counters, the
  // history) it does for both.
  /// A finger (or the arrow keys) takes hold of the node: it becomes the selected node and follows
  /// DragTo until Release. False when the board did not select it.
  bool Grab();
  /// Steers a grabbed node toward the board point (x, y), as a finger does: its body's velocity is
  /// set, so it still collides and pulls its lines. Called every frame while held.
  void DragTo(engine::Vec2 world);
  /// The finger (or the keys) lets go; the node stays selected.
  void Release();
  /// A tap: joins the node to the selected one, deselects it, or is refused (the board decides).
  void Tap();

  /// The per-frame touch handling.
  void DoPlayerInteraction();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void UpdateConnectionsCount();
  void Recount();
  static bool Contains(const ConnectionMap& map, const GCOMP_Node* node);
  void FollowFinger();

  ConnectionMap _normalConnections;
  ConnectionMap _lockedConnections;
  int _requiredConnections = 0;
  int _id = -1;
  game::NodeType _nodeType = game::NodeType::Positive;
  engine::Ref<GCOMP_LevelController> _level;
  float _maxSpeed = 30.0f;
  float _smoothTime = 0.01f;
  engine::Vec3 _targetPosition{0.0f};
  int _availableConnections = 0;
  int _totalConnections = 0;
  bool _editMode = false;
  engine::Ref<engine::Transform> _markerTransform;
  // Degrees turned and not yet shown (less than one step).
  float _markerTurn = 0.0f;
  bool _isGrabbed = false;
  // Held by a finger (the touch's lift lets go) rather than by keys (which let go themselves).
  bool _grabbedByTouch = false;
};

}  // namespace game
