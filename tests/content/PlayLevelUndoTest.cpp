// Undo, redo and restart through the real play scene, driven by name as a player plays: a line
// made and undone is gone and comes back with redo (buttons and keys alike), a new action drops
// the steps ahead, a drag undone puts the node back where it stood and at rest, a restart keeps
// the attempt's medal and hints, and nothing is undone while a dialog is open or the scene leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/platform/ScriptedInput.h"
#include "game/DataFixture.h"
#include "game/components/GCOMP_ConnectionLine.h"
#include "game/components/GCOMP_GameController.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/Session.h"

namespace {

using engine::Vec2;
using game::GCOMP_Node;

constexpr int kPlayLevel = static_cast<int>(common::GameScenes::SCN_PlayLevel);
constexpr int kDragFrames = 20;
constexpr int kSettleFrames = 25;
constexpr int kDialogFrames = 30;
// A move ends once the board rests; this is long enough for it to have.
constexpr int kRestFrames = 120;
// The scattered nodes of a fresh start come to rest in about four seconds.
constexpr int kScatterFrames = 300;

struct Ids {
  int chapter;
  int level;
};
// Three light nodes that close a triangle.
constexpr Ids kTriangle{1, 3};

class PlayLevelUndo : public datatest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    input = &Script();
  }

  /// Starts the game as `--level` does and runs until the board is up, then closes the tutorial
  /// and lets the scattered nodes come to rest.
  void Open(Ids ids) {
    content::StartUpOptions startUp;
    startUp.levelToPlay = [ids](std::string& reason) {
      return game::GCOMP_GameController::PutLevelInPlay(ids.chapter, ids.level, reason);
    };
    content::RegisterScenes(engine, std::move(startUp));
    ASSERT_TRUE(engine.LoadSceneNow(0));
    for (int i = 0; i < 300; ++i) {
      engine.Frame();
      if (engine.activeSceneIndex() != kPlayLevel) continue;
      if (game::SCRIPT_PlayLevel* s = PlayScript(); s != nullptr && s->IsStarted()) break;
    }
    ASSERT_NE(PlayScript(), nullptr);
    ASSERT_TRUE(PlayScript()->IsStarted());
    Do("tap TutorialDialog/Close", kDialogFrames);
    Frames(kScatterFrames);
  }

  game::SCRIPT_PlayLevel* PlayScript() const { return engine.activeScene()->FindObjectOfType<game::SCRIPT_PlayLevel>(); }
  game::GCOMP_LevelController* Board() const { return PlayScript()->LevelController.get(); }
  GCOMP_Node* Node(int id) const { return Board()->FindNode(id); }
  Vec2 Where(int id) const { return Vec2(Node(id)->transform().position()); }
  common::COMP_Dialog* Dialog(int index) const {
    return PlayScript()->SceneController->SceneDialogues[static_cast<std::size_t>(index)].get();
  }
  /// The live object of that name (one on its way out at the end of the frame does not count).
  bool Exists(const std::string& name) const {
    const engine::GameObject* go = engine.activeScene()->Find(name);
    return go != nullptr && !go->destroying();
  }
  static bool Usable(const common::COMP_Button* button) { return button != nullptr && button->enabled(); }

  /// Plays one replay line in the next frame, then runs `frames` frames.
  void Do(const std::string& line, int frames) {
    std::string error;
    ASSERT_TRUE(input->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
    Frames(frames);
    ASSERT_FALSE(input->failed()) << input->error();
  }
  void DragTo(int id, Vec2 world) {
    Do("dragto Node " + std::to_string(id) + " " + std::to_string(world.x) + " " + std::to_string(world.y) + " " +
           std::to_string(kDragFrames) + " hold 30",
       kDragFrames + 30 + kSettleFrames);
  }
  /// Puts nodes a and b side by side at a line's length, then grabs a and taps b, as a player joins two.
  void Join(int a, int b) {
    DragTo(a, Vec2(-1.0f, -1.5f));
    DragTo(b, Vec2(1.0f, -1.5f));
    DragTo(a, Where(a));
    Do("tap Node " + std::to_string(b), kSettleFrames);
  }
  static bool Joined(const GCOMP_Node* a, const GCOMP_Node* b) {
    const auto& lines = a->NormalConnections();
    return std::any_of(lines.begin(), lines.end(), [b](const auto& entry) { return entry.first.get() == b; });
  }

  engine::ScriptedInput* input = nullptr;
};

TEST_F(PlayLevelUndo, ALineMadeAndUndoneIsGoneAndRedoBringsItBackByButtonOrKey) {
  ASSERT_NO_FATAL_FAILURE(Open(kTriangle));
  EXPECT_FALSE(Usable(PlayScript()->BTN_Undo.get())) << "nothing done yet";
  EXPECT_FALSE(Usable(PlayScript()->BTN_Redo.get()));
  Join(1, 2);
  ASSERT_TRUE(Joined(Node(1), Node(2)));
  ASSERT_TRUE(Exists("Handle 1-2"));
  const std::size_t steps = Board()->History().size();
  struct Case {
    const char* undo;
    const char* redo;
  };
  for (const Case c : {Case{"tap BTN_Undo", "tap BTN_Redo"}, Case{"key ctrl+z", "key ctrl+y"}, Case{"key ctrl+z", "key ctrl+shift+z"}}) {
    SCOPED_TRACE(std::string(c.undo) + " / " + c.redo);
    EXPECT_TRUE(Usable(PlayScript()->BTN_Undo.get()));
    Do(c.undo, kSettleFrames);
    EXPECT_FALSE(Exists("Handle 1-2")) << "the line undone is gone";
    EXPECT_FALSE(Joined(Node(1), Node(2)));
    EXPECT_FALSE(Joined(Node(2), Node(1)));
    EXPECT_EQ(Board()->ConnectionsAvailableInLevel(), 6);
    EXPECT_TRUE(Usable(PlayScript()->BTN_Redo.get()));
    Do(c.redo, kSettleFrames);
    EXPECT_TRUE(Exists("Handle 1-2")) << "redo makes the line again";
    EXPECT_TRUE(Joined(Node(1), Node(2)));
    EXPECT_TRUE(Joined(Node(2), Node(1)));
    EXPECT_EQ(Board()->ConnectionsAvailableInLevel(), 4);
    EXPECT_FALSE(Usable(PlayScript()->BTN_Redo.get()));
    EXPECT_EQ(Board()->History().size(), steps) << "undo and redo record nothing";
  }

  // A line removed by its handle is a step too; a new action after an undo drops the steps ahead.
  Do("tap Handle 1-2", kSettleFrames);
  ASSERT_FALSE(Joined(Node(1), Node(2)));
  Do("tap BTN_Undo", kSettleFrames);
  EXPECT_TRUE(Exists("Handle 1-2")) << "the removal undone makes the line again";
  Do("tap BTN_Undo", kSettleFrames);
  EXPECT_FALSE(Exists("Handle 1-2"));
  ASSERT_TRUE(Usable(PlayScript()->BTN_Redo.get()));
  DragTo(3, Vec2(0.0f, 0.5f));
  EXPECT_FALSE(Board()->CanRedo()) << "a move after an undo drops the steps ahead";
  Frames(kRestFrames);
  EXPECT_FALSE(Usable(PlayScript()->BTN_Redo.get()));
  Do("key ctrl+y", kSettleFrames);
  EXPECT_FALSE(Exists("Handle 1-2"));
}

TEST_F(PlayLevelUndo, ADragUndoneIsBackWhereItStoodAtRestAndRedoneWhereItCameToRest) {
  ASSERT_NO_FATAL_FAILURE(Open(kTriangle));
  const Vec2 start = Where(1);
  const Vec2 others[] = {Where(2), Where(3)};
  DragTo(1, start + Vec2(2.5f, 1.5f));
  // The node glides on after the lift; its move ends once it has come to rest.
  for (int i = 0; i < 400 && Board()->MoveStepOpen(); ++i) engine.Frame();
  const Vec2 moved = Where(1);
  ASSERT_GT(glm::length(moved - start), 1.0f);
  ASSERT_FALSE(Board()->MoveStepOpen()) << "the move ends once the node comes to rest";
  EXPECT_LT(glm::length(Node(1)->Body()->velocity()), 0.011f);
  Do("tap BTN_Undo", kSettleFrames);
  EXPECT_NEAR(Where(1).x, start.x, 0.01f);
  EXPECT_NEAR(Where(1).y, start.y, 0.01f);
  EXPECT_LT(glm::length(Node(1)->Body()->velocity()), 1e-3f) << "the node is put back at rest";
  Frames(kRestFrames);
  EXPECT_NEAR(Where(1).x, start.x, 0.01f) << "and stays there: nothing flung it";
  EXPECT_NEAR(Where(1).y, start.y, 0.01f);
  EXPECT_NEAR(Where(2).x, others[0].x, 0.01f);
  EXPECT_NEAR(Where(3).y, others[1].y, 0.01f);
  Do("key ctrl+shift+z", kSettleFrames);
  EXPECT_NEAR(Where(1).x, moved.x, 0.01f);
  EXPECT_NEAR(Where(1).y, moved.y, 0.01f);

  // An undo while the drag's node still settles takes that drag back at once.
  DragTo(1, moved + Vec2(-1.0f, -2.0f));
  Do("key ctrl+z", 1);
  EXPECT_NEAR(Where(1).x, moved.x, 0.01f);
  EXPECT_NEAR(Where(1).y, moved.y, 0.01f);
}

TEST_F(PlayLevelUndo, AnUndoUnderAHoldingFingerLeavesWhatTheFingerDoesNextAMoveOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(Open(kTriangle));
  const Vec2 start = Where(1);
  const Vec2 target = start + Vec2(-2.0f, 1.0f);
  std::string error;
  const std::int64_t next = engine.time().frameCount + 1;
  ASSERT_TRUE(input->Parse(std::to_string(next) + " dragto Node 1 " + std::to_string(target.x) + " " + std::to_string(target.y) +
                               " 20 hold 90\n" + std::to_string(next + 50) + " key ctrl+z\n",
                           &error))
      << error;
  Frames(52);
  EXPECT_NEAR(Where(1).x, start.x, 0.01f) << "the undo put the held node back";
  EXPECT_TRUE(Node(1)->IsGrabbed());
  Frames(60);
  for (int i = 0; i < 400 && Board()->MoveStepOpen(); ++i) engine.Frame();
  ASSERT_GT(glm::length(Where(1) - start), 1.0f) << "the finger took it along again";
  EXPECT_FALSE(Board()->CanRedo()) << "that was a move of its own, which dropped the undone one";
  Do("tap BTN_Undo", kSettleFrames);
  EXPECT_NEAR(Where(1).x, start.x, 0.01f);
  EXPECT_NEAR(Where(1).y, start.y, 0.01f);
}

TEST_F(PlayLevelUndo, ALineTheDragBrokeComesBackWithTheDragsUndo) {
  ASSERT_NO_FATAL_FAILURE(Open(kTriangle));
  Join(1, 2);
  ASSERT_TRUE(Exists("Handle 1-2"));
  for (int i = 0; i < 400 && Board()->MoveStepOpen(); ++i) engine.Frame();
  const Vec2 start = Where(1);
  const std::size_t steps = Board()->History().done();
  // The physics breaks a joint that is pulled too hard; here it breaks half way through the drag.
  Do("dragto Node 1 " + std::to_string(start.x - 3.0f) + " " + std::to_string(start.y + 2.0f) + " 20 hold 30", 10);
  ASSERT_TRUE(Node(1)->IsGrabbed());
  engine::SpringJoint2D* joint = Board()->ConnectionLines().front()->Joint();
  ASSERT_NE(joint, nullptr);
  engine::Destroy(joint);
  Frames(50);
  ASSERT_FALSE(Exists("Handle 1-2")) << "the line without its joint went";
  for (int i = 0; i < 400 && Board()->MoveStepOpen(); ++i) engine.Frame();
  EXPECT_EQ(Board()->History().done(), steps + 1) << "the break is part of the drag's step";
  Do("tap BTN_Undo", kSettleFrames);
  EXPECT_TRUE(Exists("Handle 1-2"));
  EXPECT_TRUE(Joined(Node(1), Node(2)));
  EXPECT_NEAR(Where(1).x, start.x, 0.01f);
  EXPECT_NEAR(Where(1).y, start.y, 0.01f);
}

TEST_F(PlayLevelUndo, KeyJoinsKeyMovesAndBackspaceAreStepsLikeTapsAndDrags) {
  ASSERT_NO_FATAL_FAILURE(Open(kTriangle));
  // The ring on node 1, Space selects it; the ring on node 2, Space joins the two.
  for (const char* key : {"tab", "space", "tab", "space"}) Do(std::string("key ") + key, 10);
  ASSERT_TRUE(Joined(Node(1), Node(2)));
  Do("key ctrl+z", kSettleFrames);
  EXPECT_FALSE(Exists("Handle 1-2")) << "the join by keys undone";
  Do("key ctrl+y", kSettleFrames);
  ASSERT_TRUE(Exists("Handle 1-2"));
  for (int i = 0; i < 400 && Board()->MoveStepOpen(); ++i) engine.Frame();

  // Three presses of an arrow on node 2 (the ring's): one move, taken back whole.
  const Vec2 before = Where(2);
  for (int i = 0; i < 3; ++i) Do("key right", 2);
  for (int i = 0; i < 600 && (Board()->MoveStepOpen() || Node(2)->IsGrabbed()); ++i) engine.Frame();
  ASSERT_FALSE(Board()->MoveStepOpen());
  ASSERT_GT(glm::length(Where(2) - before), 0.3f);
  Do("key ctrl+z", kSettleFrames);
  EXPECT_NEAR(Where(2).x, before.x, 0.01f);
  EXPECT_NEAR(Where(2).y, before.y, 0.01f);

  // Backspace removes node 2's last line, as a tap on its handle; undo makes it again.
  Do("key backspace", kSettleFrames);
  ASSERT_FALSE(Exists("Handle 1-2"));
  Do("key ctrl+z", kSettleFrames);
  EXPECT_TRUE(Exists("Handle 1-2"));
  EXPECT_TRUE(Joined(Node(1), Node(2)));
}

TEST_F(PlayLevelUndo, ARestartScattersTheLevelAfreshAndKeepsTheMedalAndTheHintsBought) {
  ASSERT_NO_FATAL_FAILURE(Open(kTriangle));
  Do("tap BTN_BuyHintI", kSettleFrames);
  ASSERT_EQ(game::Session::LevelAccomplishment, game::AccomplishmentLevel::III);
  ASSERT_TRUE(PlayScript()->ShowPolygonPlane());
  Join(1, 2);
  ASSERT_TRUE(Exists("Handle 1-2"));
  const Vec2 before = Where(3);

  Do("tap BTN_Restart", kDialogFrames);
  const int restart = PlayScript()->RestartDialogIndex;
  ASSERT_TRUE(Dialog(restart)->IsOpen());
  Do("tap RestartDialog/Refuse", kDialogFrames);
  EXPECT_TRUE(Exists("Handle 1-2")) << "no restart without a yes";
  Do("tap BTN_Restart", kDialogFrames);
  Do("tap RestartDialog/Accept", kDialogFrames);
  EXPECT_FALSE(Dialog(restart)->IsOpen());
  EXPECT_FALSE(Exists("Handle 1-2"));
  EXPECT_EQ(Board()->ConnectionLines().size(), 0u);
  EXPECT_EQ(Board()->ConnectionsAvailableInLevel(), 6);
  EXPECT_EQ(Board()->Nodes().size(), 3u);
  EXPECT_EQ(game::Session::LevelAccomplishment, game::AccomplishmentLevel::III) << "the medal stays";
  EXPECT_TRUE(PlayScript()->ShowPolygonPlane()) << "the bought hint stays shown";
  EXPECT_TRUE(Usable(PlayScript()->BTN_ShowHintI.get()));
  EXPECT_FALSE(Board()->CanUndo()) << "a fresh start forgets the history";
  EXPECT_FALSE(Usable(PlayScript()->BTN_Undo.get()));
  Frames(kRestFrames);
  EXPECT_GT(glm::length(Where(1) - Where(2)), 0.3f) << "the nodes scatter from the stack";
  EXPECT_GT(glm::length(Where(3) - before), 0.01f);
  // The new board plays as the first did.
  Join(2, 3);
  EXPECT_TRUE(Exists("Handle 2-3"));
}

TEST_F(PlayLevelUndo, NothingIsUndoneWhileADialogIsOpenOrTheSceneLeaves) {
  ASSERT_NO_FATAL_FAILURE(Open(kTriangle));
  Join(1, 2);
  ASSERT_TRUE(Exists("Handle 1-2"));
  Do("tap BTN_Exit", kDialogFrames);
  ASSERT_TRUE(Dialog(PlayScript()->ExitDialogIndex)->IsOpen());
  for (const char* line : {"key ctrl+z", "tap BTN_Undo"}) {
    SCOPED_TRACE(line);
    Do(line, kSettleFrames);
    EXPECT_TRUE(Exists("Handle 1-2")) << "the board behind a dialog stays as it is";
  }
  PlayScript()->ReceiveCommand("undo", {});
  Frames(2);
  EXPECT_TRUE(Exists("Handle 1-2"));
  EXPECT_TRUE(Board()->CanUndo());

  Do("tap ExitDialog/Accept", 1);
  for (int i = 0; i < 60 && !PlayScript()->SceneController->InTransition(); ++i) engine.Frame();
  ASSERT_TRUE(PlayScript()->SceneController->InTransition());
  PlayScript()->ReceiveCommand("undo", {});
  Do("key ctrl+z", 1);
  ASSERT_EQ(engine.activeSceneIndex(), kPlayLevel);
  EXPECT_TRUE(Exists("Handle 1-2")) << "the board of a scene that leaves stays as it is";
}

}  // namespace
