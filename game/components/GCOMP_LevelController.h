// The puzzle board: turns a level record into live nodes and connection lines, owns them, knows the
// two line lengths of the level's triangle and which node types may be joined, and runs the play
// operations (selecting, connecting, the collision watch, the win check).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "game/constants/Enums.h"
#include "game/records/DTO_Level.h"
#include "game/records/DTO_QuickSave.h"
#include "game/shared/BoardHistory.h"

namespace engine {
class Camera;
}

namespace common {
class COMP_Sound;
}

namespace game {

class GCOMP_Node;
class GCOMP_ConnectionLine;
class IHintPolygon;

class GCOMP_LevelController : public common::ABS_GameObjectBase {
 public:
  /// A live node under its level id. The board visits them in the order they were added, except
  /// that a node added after removals takes the place of the node removed last (the editor's
  /// export follows this order).
  struct NodeEntry {
    int id = 0;
    engine::Ref<GCOMP_Node> node;
    /// The place in the visiting order; places of removed nodes are handed out again, last first.
    int slot = 0;
  };

  // --- configuration (scene data) -----------------------------------------------------------------
  /// Turns a touch's screen position into a world position for dragged nodes.
  engine::Ref<engine::Camera> MainCamera;
  /// Copied once per node; its root carries a GCOMP_Node.
  engine::Prefab GPREF_Node;
  /// Copied once per line; its root carries a GCOMP_ConnectionLine.
  engine::Prefab GPREF_ConnectionLine;
  /// Built when a level starts; absent in the editor.
  engine::Ref<IHintPolygon> HintPolygon;
  engine::Ref<common::COMP_Sound> LevelStartSound;
  engine::Ref<common::COMP_Sound> NodeGrabSound;
  engine::Ref<common::COMP_Sound> NodeUnselectSound;
  engine::Ref<common::COMP_Sound> NodeConnectedSound;
  engine::Ref<common::COMP_Sound> NodeDisconnectedSound;
  engine::Ref<common::COMP_Sound> NodeIncompatibleSound;
  /// Base sorting orders of node sprites, line sprites and the hint polygon.
  int NodeOrderInLayer = 0;
  int ConnectionLineOrderInLayer = 0;
  int HintsOrderInLayer = 0;

  // --- building a level ---------------------------------------------------------------------------
  /// Builds the level once per scene. Without `dto_quickSave` nothing is resumed; without
  /// `dto_level` nothing is built (only the edit-mode flag is taken over).
  void StartLevel(const DTO_Level* dto_level, const DTO_QuickSave* dto_quickSave, bool editMode);
  /// One new node at the board's origin; nullptr when the node template has no GCOMP_Node.
  GCOMP_Node* AddNode(int nodeId, NodeType nodeType, int requiredConnections);
  /// Removes a node with its lines (the editor's operation).
  void RemoveNode(GCOMP_Node* node);
  /// Rebuilds, for every live node, the list of other live nodes it may be joined to.
  void SetupNodesCompatibility();

  // --- play -----------------------------------------------------------------------------------------
  /// A node was grabbed: it becomes the selected node.
  void SelectNode(GCOMP_Node* selectedNode);
  /// A node was tapped: deselect it, join it to the selected node, or refuse with a sound.
  void TryConnectNode(GCOMP_Node* selectedNode);
  /// Builds one line from node A to node B; false when a node refuses or the set-up fails.
  bool ConnectNodes(GCOMP_Node* nodeA, GCOMP_Node* nodeB, bool isLocked);
  /// Takes a line out of the board's list (a line that is not in it changes nothing).
  void RemoveConnectionLine(GCOMP_ConnectionLine* connectionLine);
  /// Missing connections first, then every line's collision test.
  CheckWinResponse CheckWin();
  /// Touch handling of every node and line handle on or off (lock markers keep theirs).
  void SetInteractivity(bool value);

  // --- geometry and rules ---------------------------------------------------------------------------
  /// The isosceles triangle with apex angle `angleA` (degrees) over base `sideA`: its base angle
  /// and its leg.
  static void SolveTriangle(float angleA, float sideA, float& angleB, float& sideB);
  /// The base side for two nodes of one type, the triangle's leg for two of different types.
  float GetLineLength(NodeType typeA, NodeType typeB) const;
  /// Whether a node of type `a` may be joined to one of type `b` (the rules table).
  bool AreTypesCompatible(NodeType a, NodeType b) const;

  // --- read by others -------------------------------------------------------------------------------
  float AngleA() const { return _dtoLevel ? _dtoLevel->BaseAngle : 0.0f; }
  float SideA() const { return _dtoLevel ? _dtoLevel->BaseSide : 0.0f; }
  float AngleB() const { return _angleB; }
  float SideB() const { return _sideB; }
  GCOMP_Node* ActiveNode() const;
  const std::vector<NodeEntry>& Nodes() const { return _nodes; }
  /// The live node with this id, or nullptr.
  GCOMP_Node* FindNode(int nodeId) const;
  const std::vector<engine::Ref<GCOMP_ConnectionLine>>& ConnectionLines() const { return _connectionLines; }
  /// The other nodes `node` may be joined to (empty for an unknown node).
  const std::vector<engine::Ref<GCOMP_Node>>& CompatibleNodes(const GCOMP_Node* node) const;
  /// Result of the last complete pass of the collision watch; true until a first pass ends.
  bool HasProblemLine() const { return _hasProblemLine; }
  /// Required connections of all nodes minus 2 per live line; 0 when every node is complete.
  int ConnectionsAvailableInLevel() const { return _connectionsAvailableInLevel; }
  bool EditMode() const { return _editMode; }
  /// True while the collision watch runs.
  bool CollisionWatchRunning() const;

  // --- history: undo, redo and the fresh start ---------------------------------------------------------
  // Every action is recorded here, below the ways of playing, so touch and the keyboard (and
  // anything else that plays through these functions) get undo without doing anything for it:
  //  - a line made: TryConnectNode;
  //  - a line removed: GCOMP_ConnectionLine::Disconnect (a tap on its handle, Backspace);
  //  - a node moved: from SelectNode (the grab, GCOMP_Node::Grab) until no node is held any more
  //    (GCOMP_Node::IsGrabbed) and every node has come to rest;
  //  - the editor's operations, which it wraps in BeginStep and EndStep itself.
  // A step holds the whole board before and after it (BoardHistory), so a line the physics broke
  // during a drag comes back with the drag's undo. Restoring a board records nothing.
  /// Whether a step (also one still settling) can be taken back, or one taken back done again.
  bool CanUndo() const;
  bool CanRedo() const;
  /// Puts the board back as it was before the last step: nodes placed at rest (no velocity, no
  /// glide), lines made and removed. A step still settling ends first. False with nothing to undo.
  bool Undo();
  /// Does the last undone step again; false with none.
  bool Redo();
  /// Forgets every step (a fresh start; StartLevel, so every new editor board).
  void ClearHistory();
  /// An action that is over within the frame begins (nested calls count as one): the board as it
  /// is now is the step's start. A move still settling ends first; while a node is held, the
  /// action (a line the drag broke) belongs to the move and makes no step of its own.
  void BeginStep();
  /// The action is over: the board as it is now ends the step (none when nothing changed).
  void EndStep();
  /// `node` begins to move (a grab, or the editor's paste): the step ends once no node is held and
  /// `node` has come to rest (with it the nodes its lines pull along).
  void BeginMoveStep(GCOMP_Node* node);
  /// True while a move step waits for its nodes to rest.
  bool MoveStepOpen() const { return _moveBefore.has_value(); }
  const BoardHistory& History() const { return _history; }
  /// The board as the history keeps it.
  BoardState CaptureState() const;
  /// Makes the board `state`: missing nodes added, extra ones removed (the editor), pins, places
  /// and lines as recorded. Records nothing.
  void RestoreState(const BoardState& state);
  /// The level's fresh start: every node and line goes, the level is built again from its record
  /// with a new scatter, and the history is forgotten. The hint polygon stays as it is.
  void RestartLevel();

  /// Fixes the seed of the stack breaking (tests, the board preview); otherwise each start draws one
  /// from the run's random generator, so a run with the same --seed scatters the same way.
  void SetStackSeed(std::optional<std::int32_t> seed) { _stackSeed = seed; }

  void Awake() override;
  /// Brakes the start scatter's glide while it lasts; ends a move step once its nodes rest.
  void Update() override;

 private:
  bool LoadLevel(bool breakNodeStack);
  void BreakNodeStack();
  /// Raises the drag of the scattered nodes still braked as their glide nears its end, and stops
  /// them at the end of the scatter's time (kScatter* in the source), counted in physics steps.
  void BrakeScatter();
  /// The brake lets go of every node still braked: each gets the default drag back, and with
  /// `stop` its remaining glide (by then far below a pixel) is taken away.
  void EndScatterBrake(bool stop);
  /// The brake lets go of `node` and of every node joined to it by lines, which move with it now.
  void ReleaseFromScatterBrake(GCOMP_Node* node);
  void PlaceLockedFigures();
  void PlaceFigure(const std::vector<GCOMP_Node*>& figure, const std::vector<engine::Vec2>& positions);
  void LoadQuickSave();
  void SetupCompatibilityRules();
  void AddConnectionLine(GCOMP_ConnectionLine* line);
  void ResetCollisionsCheck();
  engine::Routine CollisionsCheck();
  void SetNodeMass(GCOMP_Node* node, float mass) const;
  void EndMoveStep();
  bool AnyNodeHeld() const;
  bool MovingNodeAtRest() const;
  static void PlaySound(const engine::Ref<common::COMP_Sound>& sound);

  std::optional<DTO_Level> _dtoLevel;
  std::optional<DTO_QuickSave> _dtoQuickSave;
  std::vector<NodeEntry> _nodes;
  // Places of removed nodes, the latest last; a board left empty starts afresh.
  std::vector<int> _freeSlots;
  int _nextSlot = 0;
  std::vector<engine::Ref<GCOMP_ConnectionLine>> _connectionLines;
  std::map<NodeType, std::vector<NodeType>> _compatibilityRules;
  std::unordered_map<const GCOMP_Node*, std::vector<engine::Ref<GCOMP_Node>>> _compatibleNodes;
  float _angleB = 0.0f;
  float _sideB = 0.0f;
  engine::Ref<GCOMP_Node> _activeNode;
  bool _activeNodeIsNotNull = false;
  int _connectionsAvailableInLevel = 0;
  bool _hasProblemLine = true;
  engine::RoutineHandle _collisionsCheckCR;
  float _defaultNodeDrag = 1.0f;
  float _selectedNodeMass = 0.0001f;
  float _unselectedNodeMass = 0.0001f;
  bool _editMode = false;
  std::optional<std::int32_t> _stackSeed;
  BoardHistory _history;
  // The board when the open move step began; empty while none is open.
  std::optional<BoardState> _moveBefore;
  // The node whose move the open step is.
  engine::Ref<GCOMP_Node> _movingNode;
  // Frames since the last frame a node of the open move step was held.
  int _framesUnheld = 0;
  // The board when the outermost BeginStep was called, and how deep the calls are.
  std::optional<BoardState> _stepBefore;
  int _stepDepth = 0;
  // The action in progress happens during a drag and belongs to its move step.
  bool _stepFolded = false;
  // Set while RestoreState rebuilds the board: nothing it does is an action.
  bool _restoring = false;
  // The push each node got from the last stack breaking.
  std::vector<std::pair<engine::Ref<GCOMP_Node>, float>> _stackForces;
  // The scattered nodes whose glide the brake still holds (none once it is over), and the physics
  // step at which the push was given.
  std::vector<engine::Ref<GCOMP_Node>> _scatterBraked;
  std::uint64_t _scatterStep = 0;
};

}  // namespace game
