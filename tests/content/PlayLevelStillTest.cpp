// An untouched board comes to rest: from two seconds after the play scene opens (120 frames at 60
// a second) nothing on it changes what reaches the screen, so no frame is drawn any more. Counted
// in drawn frames of the off-screen renderer, which skips a frame that shows what the last one
// showed; the smallest and the largest shipped level, a few scatters each.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/constants/Enums.h"
#include "content/GameSceneFixture.h"
#include "engine/Engine.h"
#include "engine/render/RenderBackend.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace {

constexpr int kPlayLevel = static_cast<int>(common::GameScenes::SCN_PlayLevel);
constexpr int kDevelopmentToolsChapter = 1000;
// Two seconds of frames from the scene's start, then two more that must draw nothing (past the end
// of the scatter's confinement to the middle, at three seconds).
constexpr int kStillAfterFrames = 120;
constexpr int kWatchedFrames = 120;
// The first picture of the backgrounds' rotation, the one a fresh game shows first.
constexpr int kStillPicture = 0;

class PlayLevelStill : public contenttest::GameSceneTest {
 protected:
  PlayLevelStill() : GameSceneTest(DevLog::Off) {}
  void SetUp() override {
    GameSceneTest::SetUp();
    engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(1280, 720));
  }
};

TEST_F(PlayLevelStill, AnUntouchedBoardDrawsNoFrameAfterTwoSeconds) {
  ASSERT_TRUE(LoadGame());
  // The first level, and the shipped level with the most nodes (the one reaching farthest of those).
  std::pair<int, int> largest{0, 0};
  std::size_t most = 0;
  for (const auto& [c, l] : contenttest::ShippedLevelsByReach(kDevelopmentToolsChapter)) {
    const std::size_t count = game::Methods::GetLevel(game::Methods::GetChapter(game::Session::dto_Game, c), l)->Nodes.size();
    if (count >= most) {
      most = count;
      largest = {c, l};
    }
  }
  for (const std::pair<int, int>& level : {std::pair<int, int>{1, 1}, largest}) {
    for (const std::uint64_t seed : {1u, 7u}) {
      const auto [c, l] = level;
      SCOPED_TRACE("chapter " + std::to_string(c) + " level " + std::to_string(l) + ", seed " + std::to_string(seed));
      game::Session::dto_Chapter = game::Methods::GetChapter(game::Session::dto_Game, c);
      game::Session::dto_Level = game::Methods::GetLevel(game::Session::dto_Chapter, l);
      engine.random().Seed(seed);
      // The skies drift on purpose (their own figure): the board is watched on a still picture.
      game::Session::BackgroundIndex = kStillPicture;
      ASSERT_TRUE(game::Session::dto_Level && engine.LoadSceneNow(kPlayLevel));
      Frames(kStillAfterFrames);
      std::vector<int> drawn;
      for (int frame = kStillAfterFrames + 1; frame <= kStillAfterFrames + kWatchedFrames; ++frame) {
        const std::uint64_t before = engine.renderer().drawnFrames();
        engine.Frame();
        if (engine.renderer().drawnFrames() != before) drawn.push_back(frame);
      }
      std::string frames;
      for (int f : drawn) frames += " " + std::to_string(f);
      EXPECT_TRUE(drawn.empty()) << drawn.size() << " frames drawn after the first " << kStillAfterFrames << ":" << frames;
    }
  }
}

}  // namespace
