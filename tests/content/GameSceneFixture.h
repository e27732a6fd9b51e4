// The game's scenes after a real start-up: every scene of the table registered, the development log
// on unless the suite turns it off (its lines are made and formatted too, as in a --dev-log run),
// and what a scene may expect on entry.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "common/constants/Enums.h"
#include "common/devtools/DEV_Log.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "game/DataFixture.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace contenttest {

/// The loaded game data's levels (chapter, level) that have nodes, but those of `skipChapter`,
/// ordered by how far their solution reaches from the centre, then by their node count: the first
/// is the smallest board, the last the largest.
inline std::vector<std::pair<int, int>> ShippedLevelsByReach(int skipChapter) {
  std::vector<std::pair<std::pair<float, std::size_t>, std::pair<int, int>>> levels;
  for (const game::DTO_Chapter& chapter : game::Session::dto_Game->Chapters) {
    if (chapter.id == skipChapter) continue;
    for (const game::DTO_Level& level : chapter.Levels) {
      float reach = 0.0f;
      for (const game::DTO_Node& n : level.Nodes) reach = std::max({reach, std::abs(n.PosX), std::abs(n.PosY)});
      if (!level.Nodes.empty()) levels.push_back({{reach, level.Nodes.size()}, {chapter.id, level.id}});
    }
  }
  std::sort(levels.begin(), levels.end());
  std::vector<std::pair<int, int>> ids;
  for (const auto& entry : levels) ids.push_back(entry.second);
  return ids;
}

/// The start-up scene of `engine` (the game's scenes registered) built and its first frame run, as
/// at a launch. False when it did not load the game data.
inline bool LoadGame(engine::Engine& engine) {
  if (!engine.LoadSceneNow(static_cast<int>(common::GameScenes::SCN_Game))) return false;
  engine.Frame();
  return game::Session::dto_Game.has_value();
}

/// A finished start-up and, as a stage card leaves it, the first level of the first regular chapter
/// in play. False when start-up did not load the game data.
inline bool StartUp(engine::Engine& engine) {
  if (!LoadGame(engine)) return false;
  game::Session::dto_Chapter = game::Methods::GetChapter(game::Session::dto_Game, game::Session::IntroductionChapters + 1);
  if (game::Session::dto_Chapter && !game::Session::dto_Chapter->Levels.empty()) {
    game::Session::dto_Level = game::Session::dto_Chapter->Levels.front();
  }
  return true;
}

class GameSceneTest : public datatest::SessionTest {
 protected:
  enum class DevLog { On, Off };
  explicit GameSceneTest(DevLog devLog = DevLog::On) : devLog_(devLog) {}

  void SetUp() override {
    SessionTest::SetUp();
    content::RegisterScenes(engine);
    if (devLog_ == DevLog::On) common::DEV_Log::SetForcedOn(true);
  }
  void TearDown() override {
    common::DEV_Log::SetForcedOn(false);
    SessionTest::TearDown();
  }

  /// LoadGame and StartUp above, on the fixture's engine.
  bool LoadGame() { return contenttest::LoadGame(engine); }
  bool StartUp() { return contenttest::StartUp(engine); }

 private:
  DevLog devLog_;
};

}  // namespace contenttest
