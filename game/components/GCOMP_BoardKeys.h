// Keyboard play on the board: Tab and Shift+Tab move a focus ring from node to node in id order,
// the arrow keys move the focused node (Shift for fine steps), Space grabs it or joins it to the
// selected node, Backspace removes the last line made to it and C asks for the check. The keys
// act through the node's own actions (Grab, DragTo, Release, Tap) and the line's Disconnect, the
// ones a finger uses, so a key does to the board exactly what the matching touch does.
//
// The ring stays hidden until a board key is pressed: that first press only shows it (on the
// selected node, else where it was last, else the first node; Shift+Tab the last) so the player
// sees what the next key will act on. A finger or mouse button going down hides it again.
#pragma once

#include <string>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace common {
class COMP_SceneController;
}

namespace game {

class GCOMP_LevelController;
class GCOMP_Node;

class GCOMP_BoardKeys : public common::ABS_GameObjectBase {
 public:
  // --- configuration (scene data) -----------------------------------------------------------------
  engine::Ref<GCOMP_LevelController> LevelController;
  /// Keys do nothing while one of its dialogs is open or while it leaves the scene.
  engine::Ref<common::COMP_SceneController> SceneController;
  /// Receives CheckCommand when C is pressed (the play scene's script, as the check button sends).
  engine::Ref<common::ABS_GameObjectBase> CommandListener;
  std::string CheckCommand = "checkwin";
  /// The ring drawn round the focused node; its object is active only while the ring shows.
  engine::Ref<engine::GameObject> FocusRing;
  /// Board units an arrow press moves the node, without and with Shift.
  float Step = 0.25f;
  float FineStep = 0.05f;
  /// After the last arrow press the keys let go of the node once it has come this close to where
  /// the presses sent it, and no sooner than RestFrames frames; a node held back (by its lines, the
  /// barrier) is let go after GiveUpFrames.
  float RestDistance = 0.01f;
  int RestFrames = 10;
  int GiveUpFrames = 90;

  // --- read by tests ---------------------------------------------------------------------------------
  /// The focused node (also while the ring is hidden); nullptr before the first key.
  GCOMP_Node* Focused() const;
  bool RingShown() const { return _ringShown; }
  /// True from the first arrow press of a move until the keys let go of the node.
  bool Holding() const { return _holding; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  /// Whether keys may act now: a level on the board, no dialog open, no transition, touch on.
  bool BoardAnswers() const;
  void ShowRing(GCOMP_Node* node);
  void HideRing();
  /// The next (or previous) node in id order after `from`, wrapping; the first (last) without one.
  GCOMP_Node* Neighbour(const GCOMP_Node* from, bool backwards) const;
  void MoveFocused(engine::Vec2 delta);
  void KeepHolding(bool pressedThisFrame);
  void LetGo();
  void GrabOrJoin();
  void RemoveLastLine();

  engine::Ref<GCOMP_Node> _focused;
  bool _ringShown = false;
  // An arrow move under way: the node is held and steered toward _target every frame.
  bool _holding = false;
  engine::Vec2 _target{0.0f};
  int _framesSincePress = 0;
};

}  // namespace game
