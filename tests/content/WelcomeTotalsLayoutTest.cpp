// The welcome's totals (a player with progress) stand inside the window and clear of every button,
// in landscape and in portrait, where the languages take a row of their own above delete and quit.
// The layout test counts only what a tap reaches; the totals' plate is not, so it is checked here.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/constants/Enums.h"
#include "content/GameSceneFixture.h"
#include "content/OverlayBoxes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/RenderBackend.h"
#include "game/constants/Enums.h"
#include "game/records/DTO_Achievement.h"
#include "game/shared/Session.h"

namespace {

using namespace contenttest;
using Scenes = common::GameScenes;

constexpr int kSettleFrames = 60;

class WelcomeTotals : public GameSceneTest {};

TEST_F(WelcomeTotals, StandInsideTheWindowClearOfEveryButtonAtEveryShape) {
  const std::pair<int, int> shapes[] = {{1280, 720}, {1024, 768}, {768, 1024}, {720, 1280}, {600, 1400}};
  for (const auto& [width, height] : shapes) {
    const std::string shape = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(shape);
    Reset();
    engine.renderer().Resize(width, height);
    ASSERT_TRUE(StartUp());
    auto& totals = game::Session::dto_Progress.Profile->CumulativeAchievements;
    totals.push_back({.Type = game::AchievementType::Coin, .Count = 12});
    totals.push_back({.Type = game::AchievementType::Medal, .Count = 30});
    ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(Scenes::SCN_Welcome)));
    Frames(kSettleFrames);

    const Box screen = OverlayScreen(*engine.activeScene());
    std::vector<std::pair<std::string, Box>> parts;
    std::vector<std::pair<std::string, Box>> buttons;
    for (const auto& object : engine.activeScene()->objects()) {
      const std::optional<Box> box = DrawnBox(*object);
      if (!box) continue;
      if (Under(*object, "AchievementsBG")) {
        parts.emplace_back(object->name(), *box);
      } else if (InAButton(*object)) {
        buttons.emplace_back(object->name(), *box);
      }
    }
    ASSERT_FALSE(parts.empty()) << "the totals are not shown";
    for (const auto& [name, box] : parts) {
      SCOPED_TRACE(name);
      EXPECT_GE(box.left, screen.left + kSafeMargin - 0.001f) << box;
      EXPECT_LE(box.right, screen.right - kSafeMargin + 0.001f) << box;
      for (const auto& [other, at] : buttons) EXPECT_FALSE(box.Overlaps(at)) << box << " over " << other << " at " << at;
    }
  }
}

}  // namespace
