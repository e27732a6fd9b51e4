// Keyboard play through the real play scene, as `--level C L` opens it: every key goes in as a
// replay `key` line through the real input, and objects are named only where a touch is the point
// of the test. A level is won with keys alone; the focus ring walks the nodes in id order both ways
// and wraps; the arrows move the focused node by a step (Shift: a fine step) as a drag moves it;
// Backspace removes the last line made to the focused node; keys do nothing while a dialog is open
// or the scene leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/ScriptedInput.h"
#include "game/DataFixture.h"
#include "game/components/GCOMP_BoardKeys.h"
#include "game/components/GCOMP_GameController.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace {

using engine::Vec2;
using game::GCOMP_Node;

constexpr int kPlayLevel = static_cast<int>(common::GameScenes::SCN_PlayLevel);
constexpr int kLevelCompletion = static_cast<int>(common::GameScenes::SCN_LevelCompletion);
// Long enough for a dialog to glide in or out, and for a new line to pull its nodes to length.
constexpr int kDialogFrames = 30;
constexpr int kSettleFrames = 40;

struct Ids {
  int chapter;
  int level;
};
// Two light nodes and one line; three light nodes that close a triangle; six nodes.
constexpr Ids kTwoDots{1, 1};
constexpr Ids kTriangle{1, 3};
constexpr Ids kTwoTriangles{1, 4};
// A grey hub (node 1) locked to a ring of five light nodes (2 to 6).
constexpr Ids kLockedHub{2, 3};

class PlayLevelKeys : public datatest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    input = &Script();
  }

  /// Starts the game on the level as `--level` does, on a fresh data folder (so the tutorial is
  /// open), and runs until the board is up. False if it never came up.
  bool Open(Ids ids) {
    content::StartUpOptions startUp;
    startUp.levelToPlay = [ids](std::string& reason) {
      return game::GCOMP_GameController::PutLevelInPlay(ids.chapter, ids.level, reason);
    };
    content::RegisterScenes(engine, std::move(startUp));
    if (!engine.LoadSceneNow(0)) return false;
    for (int i = 0; i < 300; ++i) {
      engine.Frame();
      if (engine.activeSceneIndex() != kPlayLevel) continue;
      if (game::SCRIPT_PlayLevel* s = PlayScript(); s != nullptr && s->IsStarted()) return true;
    }
    return false;
  }
  /// Opens the level and closes the tutorial (open on a profile's first play) with Esc, as a
  /// keyboard player does.
  bool OpenWithoutTutorial(Ids ids) {
    if (!Open(ids)) return false;
    if (AnyDialogOpen()) Do("key escape", kDialogFrames);
    return !AnyDialogOpen();
  }

  game::SCRIPT_PlayLevel* PlayScript() const { return engine.activeScene()->FindObjectOfType<game::SCRIPT_PlayLevel>(); }
  game::GCOMP_LevelController* Board() const { return PlayScript()->LevelController.get(); }
  game::GCOMP_BoardKeys* Keys() const { return engine.activeScene()->FindObjectOfType<game::GCOMP_BoardKeys>(); }
  GCOMP_Node* Node(int id) const { return Board()->FindNode(id); }
  Vec2 Where(const GCOMP_Node* node) const { return Vec2(node->transform().position()); }
  int FocusedId() const {
    const GCOMP_Node* node = Keys()->Focused();
    return node != nullptr ? node->id() : 0;
  }
  bool AnyDialogOpen() const {
    for (const auto& dialog : PlayScript()->SceneController->SceneDialogues) {
      if (dialog && dialog->IsOpen()) return true;
    }
    return false;
  }
  common::COMP_Dialog* Dialog(int index) const {
    return PlayScript()->SceneController->SceneDialogues[static_cast<std::size_t>(index)].get();
  }
  /// The ring as the scene shows it: its object active and standing on the focused node.
  bool RingOnFocusedNode() const {
    const engine::GameObject* ring = engine.activeScene()->Find("Focus Ring");
    const GCOMP_Node* node = Keys()->Focused();
    if (ring == nullptr || !ring->activeInHierarchy() || node == nullptr) return false;
    return glm::length(Vec2(ring->transform().position()) - Where(node)) < 1e-4f;
  }
  bool RingShown() const {
    const engine::GameObject* ring = engine.activeScene()->Find("Focus Ring");
    return ring != nullptr && ring->activeInHierarchy();
  }
  static bool Joined(const GCOMP_Node* a, const GCOMP_Node* b) {
    const auto& lines = a->NormalConnections();
    return std::any_of(lines.begin(), lines.end(), [b](const auto& entry) { return entry.first.get() == b; });
  }

  /// Plays one replay line in the next frame, then runs `frames` frames.
  void Do(const std::string& line, int frames = 1) {
    std::string error;
    ASSERT_TRUE(input->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
    Frames(frames);
    ASSERT_FALSE(input->failed()) << input->error();
  }
  /// Runs until the keys let go of the node they move (a bounded wait).
  void UntilLetGo() {
    for (int i = 0; i < 200 && Keys()->Holding(); ++i) engine.Frame();
    ASSERT_FALSE(Keys()->Holding()) << "the keys never let go of the node";
  }

  engine::ScriptedInput* input = nullptr;
};

TEST_F(PlayLevelKeys, LevelOneOneIsWonWithKeysAlone) {
  ASSERT_TRUE(Open(kTwoDots));
  ASSERT_TRUE(Dialog(PlayScript()->TutorialDialogIndex)->IsOpen());
  EXPECT_FALSE(RingShown()) << "no ring before a key";
  // Not a single name: Esc closes the tutorial, Tab shows the ring on node 1, Space grabs it, Tab
  // goes on to node 2, Space joins the two, and C asks for the check.
  for (const char* key : {"escape", "tab", "space", "tab", "space"}) Do(std::string("key ") + key, kDialogFrames);
  ASSERT_TRUE(Joined(Node(1), Node(2)));
  ASSERT_EQ(Board()->ConnectionsAvailableInLevel(), 0);
  Frames(kSettleFrames);
  Do("key c");
  for (int i = 0; i < 200 && engine.activeSceneIndex() == kPlayLevel; ++i) engine.Frame();
  EXPECT_EQ(engine.activeSceneIndex(), kLevelCompletion);

  game::Session::dto_Progress = {};
  ASSERT_TRUE(game::PersistentData::LoadProgressData(dataFolder));
  ASSERT_TRUE(game::Session::dto_Progress.Profile.has_value());
  const game::DTO_Accomplishment medal{.ChapterId = kTwoDots.chapter, .LevelId = kTwoDots.level, .AccomplishmentLevel = 4};
  EXPECT_EQ(game::Session::dto_Progress.Profile->Accomplishments, std::vector<game::DTO_Accomplishment>{medal});
}

struct FocusCase {
  const char* name;
  std::vector<std::string> keys;
  // The focused node after each key.
  std::vector<int> focus;
};

// Six nodes, ids 1 to 6. The first board key only shows the ring.
const FocusCase kFocusCases[] = {
    {"ForwardAndRound", {"tab", "tab", "tab", "tab", "tab", "tab", "tab"}, {1, 2, 3, 4, 5, 6, 1}},
    {"BackwardFromTheStart", {"shift+tab", "shift+tab", "shift+tab"}, {6, 5, 4}},
    {"BackAcrossTheFirst", {"tab", "shift+tab", "shift+tab", "tab", "tab"}, {1, 6, 5, 6, 1}},
    {"AnyFirstBoardKeyShowsNodeOne", {"right", "tab"}, {1, 2}},
    {"CtrlTabIsNoTab", {"tab", "ctrl+tab", "tab"}, {1, 1, 2}},
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

class PlayLevelFocus : public PlayLevelKeys, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(PlayLevelFocus, TabWalksTheNodesInIdOrderBothWaysAndWraps) {
  const FocusCase& c = GetParam();
  ASSERT_TRUE(OpenWithoutTutorial(kTwoTriangles));
  ASSERT_EQ(Board()->Nodes().size(), 6u);
  EXPECT_FALSE(RingShown());
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    Do("key " + c.keys[i]);
    EXPECT_EQ(FocusedId(), c.focus[i]) << "after key " << i + 1 << " " << c.keys[i];
    EXPECT_TRUE(RingOnFocusedNode());
  }
  // Nothing was selected, moved or joined by walking.
  EXPECT_EQ(Board()->ActiveNode(), nullptr);
  EXPECT_TRUE(Board()->ConnectionLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayLevelFocus, ::testing::ValuesIn(kFocusCases),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST_F(PlayLevelKeys, ATouchHidesTheRingAndTheNextKeyShowsItAgainWhereItWas) {
  ASSERT_TRUE(OpenWithoutTutorial(kTwoTriangles));
  for (const char* key : {"tab", "tab", "tab"}) Do(std::string("key ") + key);
  ASSERT_EQ(FocusedId(), 3);
  // A tap with nothing selected does nothing on the board, but the player has left the keys.
  Do("tap Node 5", 5);
  EXPECT_FALSE(RingShown());
  EXPECT_EQ(Board()->ActiveNode(), nullptr);
  Do("key tab");
  EXPECT_EQ(FocusedId(), 3) << "the first key after a touch shows the ring where it was";
  EXPECT_TRUE(RingOnFocusedNode());
  // A node grabbed by touch is where the ring comes back.
  Do("dragto Node 5 0 0 5 hold 5", 15);
  EXPECT_FALSE(RingShown());
  ASSERT_EQ(Board()->ActiveNode(), Node(5));
  Do("key shift+tab");
  EXPECT_EQ(FocusedId(), 5);
  EXPECT_TRUE(RingOnFocusedNode());
}

TEST_F(PlayLevelKeys, ArrowsMoveTheFocusedNodeAStepAndWithShiftAFineStepAsADragDoes) {
  struct Case {
    const char* key;
    Vec2 step;
  };
  const Case cases[] = {
      {"right", {0.25f, 0.0f}},   {"up", {0.0f, 0.25f}},   {"left", {-0.25f, 0.0f}},   {"down", {0.0f, -0.25f}},
      {"shift+right", {0.05f, 0.0f}}, {"shift+down", {0.0f, -0.05f}},
  };
  ASSERT_TRUE(OpenWithoutTutorial(kTwoDots));
  // Let the start scatter die down, then show the ring on node 2.
  Frames(240);
  Do("key tab");
  Do("key tab");
  GCOMP_Node* node = Node(2);
  ASSERT_EQ(Keys()->Focused(), node);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Vec2 before = Where(node);
    Do(std::string("key ") + c.key);
    EXPECT_TRUE(Keys()->Holding());
    EXPECT_TRUE(node->IsGrabbed()) << "held as under a finger";
    EXPECT_EQ(Board()->ActiveNode(), node) << "a moved node is the selected one, as after a drag";
    UntilLetGo();
    EXPECT_FALSE(node->IsGrabbed());
    const Vec2 moved = Where(node) - before;
    EXPECT_NEAR(moved.x, c.step.x, 0.012f);
    EXPECT_NEAR(moved.y, c.step.y, 0.012f);
    EXPECT_TRUE(RingOnFocusedNode()) << "the ring goes with its node";
  }
  // Three presses in a row make one move of three steps.
  const Vec2 before = Where(node);
  for (int i = 0; i < 3; ++i) Do("key right", 2);
  UntilLetGo();
  EXPECT_NEAR(Where(node).x - before.x, 0.75f, 0.012f);
  EXPECT_EQ(Node(1)->NormalConnections().size(), 0u) << "moving joins nothing";
}

TEST_F(PlayLevelKeys, BackspaceRemovesTheLastLineMadeToTheFocusedNodeAndNothingElse) {
  ASSERT_TRUE(OpenWithoutTutorial(kTriangle));
  // Node 1 grabbed, then joined to 2 and to 3 in turn; the ring ends on node 3.
  for (const char* key : {"tab", "space", "tab", "space", "tab", "space"}) Do(std::string("key ") + key, 10);
  ASSERT_TRUE(Joined(Node(1), Node(2)));
  ASSERT_TRUE(Joined(Node(1), Node(3)));
  ASSERT_EQ(Board()->ConnectionLines().size(), 2u);
  // Back to node 1, which has both lines: the last one made goes first, as a tap on its handle.
  Do("key tab");
  ASSERT_EQ(FocusedId(), 1);
  ASSERT_NE(engine.activeScene()->Find("Handle 1-3"), nullptr);
  Do("key backspace", 5);
  EXPECT_FALSE(Joined(Node(1), Node(3)));
  EXPECT_FALSE(Joined(Node(3), Node(1)));
  EXPECT_TRUE(Joined(Node(1), Node(2)));
  EXPECT_EQ(engine.activeScene()->Find("Handle 1-3"), nullptr);
  EXPECT_EQ(Board()->ConnectionLines().size(), 1u);
  EXPECT_EQ(Node(3)->AvailableConnections(), 2);
  Do("key backspace", 5);
  EXPECT_TRUE(Board()->ConnectionLines().empty());
  EXPECT_EQ(Board()->ConnectionsAvailableInLevel(), 6);
  Do("key backspace", 5);
  EXPECT_EQ(Board()->ConnectionsAvailableInLevel(), 6) << "nothing left to remove";
  EXPECT_EQ(Board()->ActiveNode(), Node(1)) << "removing a line keeps the selection";
  // Space on the selected node deselects it, as a tap on it does.
  Do("key space");
  EXPECT_EQ(Board()->ActiveNode(), nullptr);
}

TEST_F(PlayLevelKeys, BackspaceNeverRemovesALockedLine) {
  ASSERT_TRUE(OpenWithoutTutorial(kLockedHub));
  ASSERT_EQ(Board()->ConnectionLines().size(), 5u) << "the level's five locked lines";
  Do("key tab");
  ASSERT_EQ(FocusedId(), 1);
  Do("key backspace", 5);
  EXPECT_EQ(Board()->ConnectionLines().size(), 5u) << "the hub has only locked lines";
  // Node 2 joined to node 3: node 2 then holds its locked line to the hub and one of its own.
  for (const char* key : {"tab", "space", "tab", "space", "shift+tab"}) Do(std::string("key ") + key, 10);
  ASSERT_EQ(FocusedId(), 2);
  ASSERT_TRUE(Joined(Node(2), Node(3)));
  Do("key backspace", 5);
  EXPECT_FALSE(Joined(Node(2), Node(3)));
  Do("key backspace", 5);
  EXPECT_EQ(Board()->ConnectionLines().size(), 5u);
  ASSERT_EQ(Node(2)->LockedConnections().size(), 1u);
  EXPECT_EQ(Node(2)->LockedConnections().front().first.get(), Node(1)) << "the locked line stays";
}

TEST_F(PlayLevelKeys, KeysDoNothingWhileADialogIsOpenOrTheSceneLeaves) {
  ASSERT_TRUE(Open(kTwoDots));
  ASSERT_TRUE(Dialog(PlayScript()->TutorialDialogIndex)->IsOpen());
  for (const char* key : {"tab", "space", "right", "backspace", "c"}) Do(std::string("key ") + key);
  EXPECT_FALSE(RingShown()) << "the tutorial is open";
  EXPECT_EQ(Board()->ActiveNode(), nullptr);
  EXPECT_TRUE(Dialog(PlayScript()->TutorialDialogIndex)->IsOpen()) << "C ran no check behind the tutorial";
  Do("key escape", kDialogFrames);

  // C with nothing joined runs the check that the button runs: its dialog opens...
  Do("key c", kDialogFrames);
  ASSERT_TRUE(Dialog(PlayScript()->AvailableConnectionsDialogIndex)->IsOpen());
  // ... and over it the board keys do nothing.
  for (const char* key : {"tab", "space", "tab", "space"}) Do(std::string("key ") + key);
  EXPECT_FALSE(RingShown());
  EXPECT_TRUE(Board()->ConnectionLines().empty());
  Do("key return", kDialogFrames);
  ASSERT_FALSE(AnyDialogOpen());

  // Leaving: Esc opens the exit dialog, Enter accepts it, and the scene fades out.
  Do("key escape", kDialogFrames);
  ASSERT_TRUE(Dialog(PlayScript()->ExitDialogIndex)->IsOpen());
  Do("key return", 2);
  ASSERT_TRUE(PlayScript()->SceneController->InTransition());
  for (const char* key : {"tab", "space", "tab", "space"}) Do(std::string("key ") + key);
  EXPECT_FALSE(RingShown());
  EXPECT_TRUE(Board()->ConnectionLines().empty()) << "no line made while the scene leaves";
}

}  // namespace
