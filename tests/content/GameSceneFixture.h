// The game's scenes after a real start-up: every scene of the table registered, the development log
// on unless the suite turns it off (its lines are made and formatted too, as in a --dev-log run),
// and what a scene may expect on entry.
#pragma once

#include <gtest/gtest.h>

#include "common/constants/Enums.h"
#include "common/devtools/DEV_Log.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "game/DataFixture.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace contenttest {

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
