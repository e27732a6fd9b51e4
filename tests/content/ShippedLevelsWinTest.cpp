// Every shipped level, built by the real board with the game's own node and line templates, placed
// at its stored positions and joined by its stored connections, must pass the win check
// (StoredSolutionWin.h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/shared/Session.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Puzzles.h"
#include "game/shared/Session.h"
#include "tests/content/StoredSolutionWin.h"
#include "tests/support/Headless.h"

namespace {

class ShippedLevelsWinTest : public support::HeadlessTest {
 protected:
  void SetUp() override {
    common::Session::Clear();
    game::Session::Clear();
    ASSERT_TRUE(game::PersistentData::LoadGameData(engine.assets()));
    ASSERT_TRUE(game::Session::DTO_GameFromXML.has_value());
  }
  void TearDown() override {
    common::Session::Clear();
    game::Session::Clear();
  }
};

TEST_F(ShippedLevelsWinTest, EveryStoredSolutionWinsOnTheRealBoard) {
  int levelsChecked = 0;
  for (const auto& chapter : game::Session::DTO_GameFromXML->Chapters) {
    for (const auto& level : chapter.Levels) {
      const std::string name = "chapter " + std::to_string(chapter.id) + " level " + std::to_string(level.id);
      SCOPED_TRACE(name);
      support::ExpectStoredSolutionWins(engine, level);
      ++levelsChecked;
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GE(levelsChecked, 2 * 6 + 4 * 12 + 8);
}

// Generated puzzles, as the game makes them from their codes, win the same way: 200 of each size.
class PuzzleWinTest : public ShippedLevelsWinTest, public testing::WithParamInterface<levels::PuzzleSize> {};

TEST_P(PuzzleWinTest, TwoHundredGeneratedPuzzlesWinWithTheirStoredSolution) {
  for (std::uint32_t i = 0; i < 200; ++i) {
    const levels::PuzzleCode code{GetParam(), i * 167'773u % levels::PuzzleGenerator::kSeedLimit};
    SCOPED_TRACE(code.ToString());
    std::string why;
    const std::optional<game::DTO_Level> level = game::Puzzles::LevelOf(code, game::Puzzles::LevelIdOf(code, std::nullopt), why);
    ASSERT_TRUE(level) << why;
    support::ExpectStoredSolutionWins(engine, *level);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PuzzleWinTest,
                         testing::Values(levels::PuzzleSize::Small, levels::PuzzleSize::Medium, levels::PuzzleSize::Large),
                         [](const testing::TestParamInfo<levels::PuzzleSize>& info) {
                           return std::string(1, levels::PuzzleSizeLetter(info.param));
                         });

}  // namespace
