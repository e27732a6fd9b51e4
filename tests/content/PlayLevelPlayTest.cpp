// Shipped levels played through the real play scene as a player plays them: the game starts the
// way `--level C L` does, a replay script addresses nodes and buttons by name through the real
// touch input, and the progress file lands in a real temporary data folder. A win records the
// medal and asks for the completion scene; a check that finds a line missing or lines crossing
// opens its dialog, the board behind it stands still, and the board answers again once it is
// closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "common/devtools/DEV_Log.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/ScriptedInput.h"
#include "game/DataFixture.h"
#include "game/components/GCOMP_GameController.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/records/DTO_Level.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace {

using engine::Vec2;
using game::GCOMP_Node;

constexpr int kPlayLevel = static_cast<int>(common::GameScenes::SCN_PlayLevel);
constexpr int kLevelCompletion = static_cast<int>(common::GameScenes::SCN_LevelCompletion);
// Frames a gesture is given to play out and the board to settle after it.
constexpr int kDragFrames = 20;
constexpr int kSettleFrames = 25;
// Long enough for a dialog to glide in or out.
constexpr int kDialogFrames = 30;

struct Ids {
  int chapter;
  int level;
};
// Three light nodes that close a triangle; two triangles of light and dark nodes.
constexpr Ids kTriangle{1, 3};
constexpr Ids kTwoTriangles{1, 4};

class PlayLevelPlay : public datatest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    input = &Script();
  }
  void TearDown() override {
    common::DEV_Log::SetForcedOn(false);
    SessionTest::TearDown();
  }

  /// Starts the game as `--level` does, on a fresh data folder (a first play: the tutorial opens),
  /// and runs until the level's board is up. Returns the frame in which it came up, 0 if never.
  std::int64_t Open(Ids ids) {
    content::StartUpOptions startUp;
    startUp.levelToPlay = [ids](std::string& reason) {
      return game::GCOMP_GameController::PutLevelInPlay(ids.chapter, ids.level, reason);
    };
    content::RegisterScenes(engine, std::move(startUp));
    if (!engine.LoadSceneNow(0)) return 0;
    for (int i = 0; i < 300; ++i) {
      engine.Frame();
      if (engine.activeSceneIndex() != kPlayLevel) continue;
      if (game::SCRIPT_PlayLevel* s = PlayScript(); s != nullptr && s->IsStarted()) return engine.time().frameCount;
    }
    return 0;
  }

  game::SCRIPT_PlayLevel* PlayScript() const { return engine.activeScene()->FindObjectOfType<game::SCRIPT_PlayLevel>(); }
  game::GCOMP_LevelController* Board() const { return PlayScript()->LevelController.get(); }
  GCOMP_Node* Node(int id) const { return Board()->FindNode(id); }
  Vec2 Where(int id) const { return Vec2(Node(id)->transform().position()); }
  common::COMP_Dialog* Dialog(int index) const {
    return PlayScript()->SceneController->SceneDialogues[static_cast<std::size_t>(index)].get();
  }

  /// Plays one replay line in the next frame, then runs `frames` frames.
  void Do(const std::string& line, int frames) {
    std::string error;
    ASSERT_TRUE(input->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
    Frames(frames);
    ASSERT_FALSE(input->failed()) << input->error();
  }
  void DragTo(int id, Vec2 world) {
    Do("dragto Node " + std::to_string(id) + " " + std::to_string(world.x) + " " + std::to_string(world.y) + " " +
           std::to_string(kDragFrames),
       kDragFrames + kSettleFrames);
  }
  /// Grabs node a (a short drag where it stands selects it), then taps node b, as a player joins two.
  void Join(int a, int b) {
    DragTo(a, Where(a));
    Do("tap Node " + std::to_string(b), kSettleFrames);
  }
  static bool Joined(const GCOMP_Node* a, const GCOMP_Node* b) {
    const auto& lines = a->NormalConnections();
    return std::any_of(lines.begin(), lines.end(), [b](const auto& entry) { return entry.first.get() == b; });
  }
  void CloseTutorial() { Do("tap TutorialDialog/Close", kDialogFrames); }

  engine::ScriptedInput* input = nullptr;
};

TEST_F(PlayLevelPlay, BoardNodesAreTheOnlyObjectsCarryingTheirNamesFromTheFrameTheLevelStarts) {
  const std::int64_t started = Open(kTriangle);
  ASSERT_GT(started, 0);
  // The start-up scene hands over in its first frame; the play scene sets itself up in its first
  // and starts the level in its second (docs/scene-objects.md).
  EXPECT_LE(started, 3);
  ASSERT_TRUE(Dialog(PlayScript()->TutorialDialogIndex)->IsOpen()) << "a first play opens the tutorial";
  // The tutorial draws nodes of its own: none of them may answer to a board node's name, or a
  // replay's `tap Node 1` would land on a picture (or on a page that is hidden).
  for (const game::DTO_Node& record : game::Session::dto_Level->Nodes) {
    const std::string name = "Node " + std::to_string(record.id);
    for (const auto& object : engine.activeScene()->objects()) {
      if (object->name() != name) continue;
      EXPECT_EQ(object->GetComponent<GCOMP_Node>(), Node(record.id)) << name << " on layer " << object->layer();
    }
  }
  CloseTutorial();
  Do("tap Node 1", kSettleFrames);
}

TEST_F(PlayLevelPlay, ALevelPlayedByNameIsWonRecordedAndLeftForTheCompletionScene) {
  ASSERT_GT(Open(kTriangle), 0);
  CloseTutorial();
  for (const game::DTO_Node& record : game::Session::dto_Level->Nodes) DragTo(record.id, Vec2(record.PosX, record.PosY));
  const std::pair<int, int> pairs[] = {{1, 2}, {2, 3}, {3, 1}};
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE("join " + std::to_string(a) + "-" + std::to_string(b));
    ASSERT_FALSE(Joined(Node(a), Node(b)));
    Join(a, b);
    EXPECT_TRUE(Joined(Node(a), Node(b))) << "a tap on a compatible node joins it to the grabbed one";
    EXPECT_TRUE(Joined(Node(b), Node(a)));
  }
  ASSERT_EQ(Board()->ConnectionsAvailableInLevel(), 0);
  Frames(kSettleFrames);

  common::DEV_Log::SetForcedOn(true);
  ::testing::internal::CaptureStderr();
  Do("tap BTN_CheckWin", 1);
  for (int i = 0; i < 180 && engine.activeSceneIndex() == kPlayLevel; ++i) engine.Frame();
  const std::string log = ::testing::internal::GetCapturedStderr();
  common::DEV_Log::SetForcedOn(false);
  if (engine.HasScene(kLevelCompletion)) {
    EXPECT_EQ(engine.activeSceneIndex(), kLevelCompletion) << log;
  } else {
    // Until the completion scene is in the build, the transition asked for is what the log says.
    EXPECT_NE(log.find("No scene with build index 4 in the build"), std::string::npos) << log;
  }

  // What the file holds, read back on its own.
  game::Session::dto_Progress = {};
  ASSERT_TRUE(game::PersistentData::LoadProgressData(dataFolder));
  ASSERT_TRUE(game::Session::dto_Progress.Profile.has_value());
  const game::DTO_Profile& profile = *game::Session::dto_Progress.Profile;
  const game::DTO_Accomplishment medal{.ChapterId = kTriangle.chapter, .LevelId = kTriangle.level, .AccomplishmentLevel = 4};
  EXPECT_EQ(profile.Accomplishments, std::vector<game::DTO_Accomplishment>{medal});
  // A first win at IV: one coin, and the three medal steps up to III.
  const std::vector<game::DTO_Achievement> counters{{game::AchievementType::Coin, 1}, {game::AchievementType::Medal, 3}};
  EXPECT_EQ(profile.Achievements, counters);
  EXPECT_EQ(profile.CumulativeAchievements, counters);
  ASSERT_TRUE(profile.QuickSave.has_value());
  // A won level leaves an empty quick save: nothing waiting, no nodes.
  EXPECT_FALSE(profile.QuickSave->LoadQuickSave);
  EXPECT_EQ(profile.QuickSave->ChapterId, 0);
  EXPECT_EQ(profile.QuickSave->LevelId, 0);
  EXPECT_TRUE(profile.QuickSave->Nodes.value_or(std::vector<game::DTO_Node>{}).empty());
  EXPECT_FALSE(profile.ShowTutorial) << "the tutorial opened once";
}

TEST_F(PlayLevelPlay, ACheckThatFailsOpensItsDialogOverABoardThatStandsStillAndAnswersAgainOnceClosed) {
  struct Case {
    const char* name;
    // Where each node goes (index = id - 1) and which pairs are joined.
    std::vector<Vec2> places;
    std::vector<std::pair<int, int>> joins;
    const char* dialog;
    int game::SCRIPT_PlayLevel::*index;
  };
  // Light nodes 1, 2, 4 and dark nodes 3, 5, 6, each needing two lines: two triangles.
  const float r = 2.0f / std::sqrt(3.0f);
  const auto at = [r](float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return Vec2(r * std::cos(a), r * std::sin(a));
  };
  const Case cases[] = {
      {"a line missing",
       {{-3.0f, 0.0f}, {-1.0f, 0.0f}, {1.5f, 1.5f}, {-2.0f, 1.7f}, {3.5f, 1.5f}, {2.5f, -0.2f}},
       {{1, 2}, {2, 4}},
       "AvailableConnectionsDialog",
       &game::SCRIPT_PlayLevel::AvailableConnectionsDialogIndex},
      // A six-pointed star: every line of one triangle crosses two of the other.
      {"lines crossing",
       {at(90.0f), at(210.0f), at(270.0f), at(330.0f), at(30.0f), at(150.0f)},
       {{1, 2}, {2, 4}, {4, 1}, {3, 5}, {5, 6}, {6, 3}},
       "ConnectionCollisionsDialog",
       &game::SCRIPT_PlayLevel::ConnectionCollisionsDialogIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_GT(Open(kTwoTriangles), 0);
    CloseTutorial();
    // The figure is laid out by hand (a dragged node slides on after the finger lifts); what is
    // tried here is what the touches do from there on.
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      GCOMP_Node* node = Node(static_cast<int>(i) + 1);
      node->PlaceAt(c.places[i]);
      node->Body()->SetVelocity(Vec2(0.0f));
    }
    Frames(2);
    for (const auto& [a, b] : c.joins) {
      Join(a, b);
      ASSERT_TRUE(Joined(Node(a), Node(b))) << a << "-" << b;
    }
    // Node 1 grabbed last: in the first case a tap on node 4 would join the two.
    DragTo(1, Where(1));

    Do("tap BTN_CheckWin", kDialogFrames);
    common::COMP_Dialog* dialog = Dialog(PlayScript()->*c.index);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(engine.activeSceneIndex(), kPlayLevel);
    // Behind the open dialog, neither a drag of a node nor a tap that would join two does anything.
    const Vec2 before = Where(1);
    const std::size_t lines = Board()->ConnectionLines().size();
    Do("drag Node 1 10 10 " + std::to_string(kDragFrames), kDragFrames + kSettleFrames);
    Do("tap Node 4", kSettleFrames);
    EXPECT_LT(glm::distance(Where(1), before), 0.05f) << "the board moved behind the dialog";
    EXPECT_EQ(Board()->ConnectionLines().size(), lines);

    Do("tap " + std::string(c.dialog) + "/Accept", kDialogFrames);
    EXPECT_FALSE(dialog->IsOpen());
    // The board answers again: a node follows a drag.
    DragTo(1, before + Vec2(0.0f, -1.5f));
    EXPECT_GT(glm::distance(Where(1), before), 0.5f) << "the board does not answer after the dialog";
  }
}

}  // namespace
