// The level editor scene as the game builds it after a real start-up, driven by name through the
// same touch and key input a player uses: the node buttons add their types selected with 23
// connections and show the node they add; ids go on across resets; the pins, the static switch
// and pasting y; a reset with a line only logs; angle captions picked from the dropdown or
// unparsable; Esc and the exit button open the exit dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Dropdown.h"
#include "engine/render/RenderBackend.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_TextLabel.h"
#include "common/constants/Enums.h"
#include "common/shared/Methods.h"
#include "content/GameSceneFixture.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_LevelEditor.h"
#include "game/components/GCOMP_Node.h"
#include "game/scenes/SCRIPT_LevelEditor.h"
#include "game/shared/Session.h"

namespace {

using engine::RigidbodyConstraints2D;
using game::GCOMP_Node;
using game::NodeType;

constexpr int kLevelEditor = static_cast<int>(common::GameScenes::SCN_LevelEditor);
// Frames after the last gesture for a button's click to end and its command to arrive.
constexpr int kSettleFrames = 30;

class LevelEditorScene : public contenttest::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    input = &Script();
    ASSERT_TRUE(LoadGame());
    ASSERT_TRUE(engine.LoadSceneNow(kLevelEditor));
    Frames(2);
    script = engine.activeScene()->FindObjectOfType<game::SCRIPT_LevelEditor>();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(script->IsSetup());
    board = script->LevelEditor->LevelController.get();
    ASSERT_NE(board, nullptr);
  }
  /// Plays the lines of a replay script (without frame numbers) one after another, a few frames
  /// apart, and waits until the last command has arrived.
  void Play(const std::vector<std::string>& lines) {
    std::string text;
    std::int64_t frame = engine.time().frameCount + 1;
    for (const std::string& line : lines) {
      text += std::to_string(frame) + " " + line + "\n";
      frame += kSettleFrames;
    }
    std::string error;
    ASSERT_TRUE(input->Parse(text, &error)) << error;
    while (input->pending() > 0) engine.Frame();
    Frames(kSettleFrames);
    ASSERT_FALSE(input->failed()) << input->error();
  }
  GCOMP_Node* Node(int id) const {
    engine::GameObject* go = engine.activeScene()->Find("Node " + std::to_string(id));
    return go != nullptr ? go->GetComponent<GCOMP_Node>() : nullptr;
  }
  std::string Status() const { return script->LBL_Status->text(); }
  static std::string Label(int id) {
    return common::Methods::GetText(common::GameTextGroup::Label, id, common::Session::GameLanguage).front();
  }

  engine::ScriptedInput* input = nullptr;
  game::SCRIPT_LevelEditor* script = nullptr;
  game::GCOMP_LevelController* board = nullptr;
};

TEST_F(LevelEditorScene, NodeButtonsAddTheirTypeSelectedAndShowTheNodeTheyAdd) {
  EXPECT_EQ(Status(), Label(30)) << "before the first reset the author is told where to begin";
  Play({"tap BTN_reset"});
  EXPECT_EQ(Status(), "");
  struct Case {
    const char* button;
    NodeType type;
  };
  int id = 0;
  for (const Case c : {Case{"BTN_addwhitenode", NodeType::Negative}, Case{"BTN_addblacknode", NodeType::Positive},
                       Case{"BTN_addgraynode", NodeType::Neutral}}) {
    SCOPED_TRACE(c.button);
    Play({std::string("tap ") + c.button});
    GCOMP_Node* node = Node(++id);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->NodeType(), c.type);
    EXPECT_EQ(node->RequiredConnections(), 23);
    EXPECT_EQ(board->ActiveNode(), node);
    // The button's picture is the node that appeared: the same orb art in the same colour.
    const engine::SpriteRenderer* face =
        engine.activeScene()->Find(c.button)->GetComponent<common::COMP_Button>()->FaceSpriteRenderer.get();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->sprite(), node->Orb->sprite());
    EXPECT_EQ(face->color(), node->Orb->color());
    EXPECT_EQ(face->sharedMaterial(), node->Orb->sharedMaterial());
  }
  // Ids go on across a reset.
  Play({"tap BTN_reset", "tap BTN_addgraynode"});
  EXPECT_EQ(Node(1), nullptr);
  ASSERT_NE(Node(4), nullptr);
  EXPECT_EQ(board->Nodes().size(), 1u);
}

TEST_F(LevelEditorScene, TheSelectedNodesToolsPinSwitchAndPaste) {
  Play({"tap BTN_reset", "tap BTN_addgraynode"});
  GCOMP_Node* first = Node(1);
  ASSERT_NE(first, nullptr);
  engine::Rigidbody2D* body = first->Body();
  Play({"tap BTN_freezeposx", "tap BTN_freezeposy"});
  EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation)
      << "freezing y replaces the x pin; the rotation stays frozen";
  Play({"tap BTN_clearconstraints"});
  EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::FreezeRotation);
  Play({"tap BTN_togglestatic"});
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Static);
  Play({"tap BTN_togglestatic"});
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);

  first->PlaceAt(engine::Vec2(-3.0f, 2.5f));
  Play({"tap BTN_copyposy", "tap BTN_addgraynode"});
  GCOMP_Node* second = Node(2);
  ASSERT_NE(second, nullptr);
  second->PlaceAt(engine::Vec2(3.0f, -1.0f));
  Frames(2);
  Play({"tap BTN_pasteposy"});
  EXPECT_NEAR(second->transform().position().x, 3.0f, 1e-2f);
  EXPECT_NEAR(second->transform().position().y, 2.5f, 1e-2f);
  EXPECT_NEAR(first->transform().position().x, -3.0f, 1e-2f);
}

TEST_F(LevelEditorScene, AResetWithALineOnTheBoardOnlyLogs) {
  Play({"tap BTN_reset", "tap BTN_addblacknode", "tap BTN_addblacknode"});
  ASSERT_NE(Node(2), nullptr);
  Node(1)->PlaceAt(engine::Vec2(-1.0f, 0.0f));
  Node(2)->PlaceAt(engine::Vec2(1.0f, 0.0f));
  ASSERT_TRUE(board->ConnectNodes(Node(1), Node(2), false));
  ::testing::internal::CaptureStderr();
  Play({"tap BTN_reset"});
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Remove all connection lines to Reset the Editor."), std::string::npos) << log;
  EXPECT_EQ(Status(), Label(31));
  EXPECT_NE(Node(1), nullptr);
  EXPECT_NE(Node(2), nullptr);
}

TEST_F(LevelEditorScene, TheAngleComesFromTheChosenCaptionAndAnUnparsableOneLogs) {
  Play({"tap DDL_Angle", "tap DDL_Angle/Angle: 108", "tap DDL_Length", "tap DDL_Length/3.5", "tap BTN_reset"});
  ASSERT_TRUE(game::Session::dto_Level.has_value());
  EXPECT_FLOAT_EQ(game::Session::dto_Level->BaseAngle, 108.0f);
  EXPECT_FLOAT_EQ(game::Session::dto_Level->BaseSide, 3.5f);
  EXPECT_EQ(script->LBL_Angle->text(), "Angle: 108");
  EXPECT_EQ(script->LBL_Length->text(), "3.5");
  Play({"tap DDL_Angle", "tap DDL_Angle/Angle: 60", "tap BTN_reset"});
  EXPECT_FLOAT_EQ(game::Session::dto_Level->BaseAngle, 60.0f);

  script->DDL_Angle->SetOptions({"Angle: wide"});
  ::testing::internal::CaptureStderr();
  Play({"tap BTN_reset"});
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("SCN_LevelEditor : Failed to parse Angle value."), std::string::npos) << log;
}

TEST_F(LevelEditorScene, EscAndTheExitButtonOpenTheExitDialogWhoseAcceptLeaves) {
  common::COMP_SceneController* controller = script->SceneController.get();
  common::COMP_Dialog* dialog = controller->SceneDialogues[static_cast<std::size_t>(script->ExitDialogIndex)].get();
  for (const char* open : {"key escape", "tap BTN_openexitdialog"}) {
    SCOPED_TRACE(open);
    Play({open});
    EXPECT_TRUE(dialog->IsOpen());
    Play({"tap ExitDialog/Refuse"});
    EXPECT_FALSE(dialog->IsOpen());
  }
  // Where the editor leaves to; an empty stand-in while the game has no welcome scene.
  constexpr int kWelcome = static_cast<int>(common::GameScenes::SCN_Welcome);
  if (!engine.HasScene(kWelcome)) engine.RegisterScene(kWelcome, "SCN_Welcome", [](engine::Scene&) {});
  Play({"key escape", "tap ExitDialog/Accept"});
  // The dialog's click, then the curtains.
  for (int i = 0; i < 120 && engine.activeSceneIndex() == kLevelEditor; ++i) engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), kWelcome);
}

}  // namespace

namespace {

// The open angle list dims three screens round it; drawn off-screen (as every screenshot is) its
// dim once read past its texture's pixels inside SDL's software renderer.
TEST_F(LevelEditorScene, TheOpenAngleListDrawsOffScreen) {
  engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(1280, 720));
  Play({"tap DDL_Angle"});
  ASSERT_TRUE(script->DDL_Angle->IsOpen());
  Frames(5);
  const std::optional<engine::Pixel> middle = engine.renderer().ReadPixel(640, 360);
  ASSERT_TRUE(middle.has_value());
  // The board behind the list is dimmed, not black and not bright.
  EXPECT_GT(int{middle->r} + middle->g + middle->b, 0);
}

}  // namespace

namespace {

TEST_F(LevelEditorScene, UndoAndRedoTakeBackAndRedoEachOfTheEditorsActions) {
  Play({"tap BTN_reset", "tap BTN_addgraynode", "tap BTN_addgraynode"});
  ASSERT_NE(Node(2), nullptr);
  // Add: undone the node goes, redone it comes back under its id and type.
  Play({"tap BTN_undo"});
  EXPECT_EQ(Node(2), nullptr);
  EXPECT_EQ(board->Nodes().size(), 1u);
  Play({"key ctrl+y"});
  ASSERT_NE(Node(2), nullptr);
  EXPECT_EQ(Node(2)->NodeType(), NodeType::Neutral);
  EXPECT_EQ(Node(2)->RequiredConnections(), 23);

  // Move: undone the node is back where it stood, redone where the drag left it.
  Node(1)->PlaceAt(engine::Vec2(-1.0f, 0.0f));
  Node(2)->PlaceAt(engine::Vec2(2.5f, 0.0f));
  Frames(2);
  Play({"dragto Node 2 1 0 20 hold 30"});
  for (int i = 0; i < 300 && board->MoveStepOpen(); ++i) engine.Frame();
  ASSERT_FALSE(board->MoveStepOpen()) << "the move ends once the node rests";
  const engine::Vec2 placed(Node(2)->transform().position());
  ASSERT_LT(placed.x, 1.5f) << "the drag moved it";
  Play({"tap BTN_undo"});
  EXPECT_NEAR(Node(2)->transform().position().x, 2.5f, 0.01f);
  EXPECT_NEAR(Node(2)->transform().position().y, 0.0f, 0.01f);
  Play({"tap BTN_redo"});
  EXPECT_NEAR(Node(2)->transform().position().x, placed.x, 0.01f);
  // Join by a drag and a tap.
  Play({"dragto Node 1 -1 0 10 hold 10", "tap Node 2"});
  ASSERT_NE(engine.activeScene()->Find("Handle 1-2"), nullptr);
  Play({"tap BTN_undo"});
  EXPECT_TRUE(Node(1)->NormalConnections().empty()) << "the join undone";
  Play({"tap BTN_redo"});
  ASSERT_EQ(Node(1)->NormalConnections().size(), 1u) << "and done again";

  // A grab where it stands selects node 2 for the node tools.
  const engine::Vec2 second(Node(2)->transform().position());
  Play({"dragto Node 2 " + std::to_string(second.x) + " " + std::to_string(second.y) + " 20 hold 30"});
  ASSERT_EQ(board->ActiveNode(), Node(2));

  struct Case {
    const char* name;
    std::vector<std::string> action;
    // Checks the board after the action (done) or after its undo (!done).
    std::function<void(bool done)> check;
  };
  const Case cases[] = {
      {"unjoin", {"tap Handle 1-2"},
       [this](bool done) { EXPECT_EQ(Node(1)->NormalConnections().empty(), done); }},
      {"pin (static)", {"tap BTN_togglestatic"},
       [this](bool done) {
         EXPECT_EQ(Node(2)->Body()->bodyType(), done ? engine::RigidbodyType2D::Static : engine::RigidbodyType2D::Dynamic);
       }},
      {"lock an axis", {"tap BTN_freezeposx"},
       [this](bool done) {
         EXPECT_EQ(Node(2)->Body()->constraints(),
                   done ? RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation
                        : RigidbodyConstraints2D::FreezeRotation);
       }},
      {"remove (with its line)", {"tap BTN_removenode"},
       [this](bool done) {
         EXPECT_EQ(Node(2) == nullptr, done);
         if (!done) {
           EXPECT_EQ(Node(1)->NormalConnections().size(), 1u) << "the node comes back with its line";
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Play(c.action);
    c.check(true);
    Play({"key ctrl+z"});
    c.check(false);
    Play({"key ctrl+shift+z"});
    c.check(true);
    Play({"tap BTN_undo"});
    c.check(false);
  }
  // Behind the open exit dialog nothing is undone.
  ASSERT_TRUE(board->CanUndo());
  Play({"tap BTN_openexitdialog", "key ctrl+z"});
  EXPECT_NE(Node(2), nullptr) << "the remove stays undone";
  EXPECT_EQ(Node(1)->NormalConnections().size(), 1u);
  Play({"tap ExitDialog/Refuse"});
  // A reset starts a new board with a history of its own.
  Play({"tap Handle 1-2", "tap BTN_reset"});
  EXPECT_FALSE(board->CanUndo());
  EXPECT_FALSE(script->BTN_undo->enabled());
}

}  // namespace
