// The real start-up scene with the shipped data: it moves on to its start scene through its scene
// controller, and a game reload from the start scene clears both sessions and runs start-up again.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "common/components/COMP_SceneController.h"
#include "common/shared/Session.h"
#include "content/parts/Board.h"
#include "content/parts/SceneController.h"
#include "content/scenes/Game.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/DataFixture.h"
#include "game/shared/Session.h"

namespace {

constexpr int kStartScene = static_cast<int>(common::GameScenes::SCN_Welcome);

class SceneStartup : public datatest::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    eng.RegisterScene(0, "SCN_Game", &content::BuildGameScene);
    // The start scene: only its controller, so a reload can be asked of it.
    eng.RegisterScene(kStartScene, "SCN_Welcome", [this](engine::Scene& s) { welcome = content::AddSceneController(s).controller; });
  }

  engine::Engine& eng = engine;
  engine::Ref<common::COMP_SceneController> welcome;
};

TEST_F(SceneStartup, MovesToItsStartSceneAndAReloadRunsItAgain) {
  ASSERT_TRUE(eng.LoadSceneNow(0));
  eng.Frame();
  ASSERT_EQ(eng.activeSceneIndex(), kStartScene) << "a scene without views is left at the end of its first frame";
  ASSERT_TRUE(welcome);
  EXPECT_EQ(eng.targetFrameRate(), 60) << "the start scene's set-up applied the configured rate";
  const std::size_t chapters = game::Session::ChapterEndStage.size();
  ASSERT_GT(chapters, 0u);
  ASSERT_TRUE(common::Session::dto_GameText.has_value());

  game::Session::IncompatibleAttempts = 3;
  welcome->ReloadGame();
  EXPECT_FALSE(common::Session::dto_GameText.has_value()) << "the common Session is cleared";
  EXPECT_EQ(common::Session::ButtonPressScale, 0.0f);
  EXPECT_TRUE(game::Session::ChapterEndStage.empty()) << "the game Session is cleared";
  EXPECT_EQ(game::Session::IncompatibleAttempts, 0);

  eng.Frame();
  EXPECT_EQ(eng.activeSceneIndex(), 0) << "back to the start-up scene";
  eng.Frame();
  EXPECT_EQ(eng.activeSceneIndex(), kStartScene) << "start-up ran again without reporting the data as repeated";
  EXPECT_EQ(game::Session::ChapterEndStage.size(), chapters);
  EXPECT_TRUE(common::Session::dto_GameText.has_value());
}

}  // namespace

namespace {

// After the real start-up, nodes of the three types built from the game's own template must look
// different from each other (the player tells them apart by colour alone).
TEST_F(SceneStartup, NodeTypesGetTheirOwnColours) {
  ASSERT_TRUE(eng.LoadSceneNow(0));
  eng.Frame();
  game::GCOMP_LevelController* board = nullptr;
  eng.LoadSceneNow("board", [&board](engine::Scene& s) {
    board = content::AddBoard(s, {}).controller;
  });
  std::map<game::NodeType, engine::Color> tints;
  int id = 1;
  for (game::NodeType type : {game::NodeType::Positive, game::NodeType::Negative, game::NodeType::Neutral}) {
    game::GCOMP_Node* node = board->AddNode(id++, type, 1);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->Orb);
    tints[type] = node->Orb->tint();
  }
  ASSERT_EQ(tints.size(), 3u);
  auto distance = [](const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  EXPECT_GT(distance(tints[game::NodeType::Positive], tints[game::NodeType::Negative]), 0.5f);
  EXPECT_GT(distance(tints[game::NodeType::Positive], tints[game::NodeType::Neutral]), 0.2f);
  EXPECT_GT(distance(tints[game::NodeType::Negative], tints[game::NodeType::Neutral]), 0.2f);
}

}  // namespace
