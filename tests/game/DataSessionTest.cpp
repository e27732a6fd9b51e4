// The game session's Clear: what a game reload resets and what it must keep.
#include <gtest/gtest.h>

#include "game/shared/Session.h"

namespace {

using game::Session;

TEST(GameSession, ClearResetsThePlayStateAndKeepsTheParsedDataAndBackgroundDefaults) {
  game::DTO_Game parsed;
  parsed.Title = "parsed";
  Session::DTO_GameFromXML = parsed;
  Session::dto_Game = parsed;
  Session::dto_Level.reset();
  Session::dto_Progress.Profile = game::DTO_Profile{};
  Session::ChapterEndStage[1] = 3;
  Session::StageCompletionStatus[1][3] = true;
  Session::GameEndChapter = 6;
  Session::PositiveNodeColor = engine::Color::Red();
  Session::ConnectionLineHandleColor = engine::Color::White();
  Session::LevelCompleted = Session::ChapterCompleted = Session::GameCompleted = Session::BonusCompleted = true;
  Session::LevelAccomplishment = game::AccomplishmentLevel::III;
  Session::PreviouslyCompletedLevel = true;
  Session::IncompatibleAttempts = 4;
  Session::BackgroundColors = {engine::Color::Red()};
  Session::BackgroundIndex = 2;
  Session::BonusChapterId = 100;
  Session::PreviousHintTextId = 9;
  Session::DefaultBackgroundType = game::BackgroundType::Background;
  Session::DefaultBackgroundIndex = 2;
  Session::FallbackCameraBGColor = engine::Color::Magenta();
  Session::StageCardCurtainColor = engine::Color::Green();

  Session::Clear();
  EXPECT_EQ(Session::dto_Game, game::DTO_Game{});
  EXPECT_EQ(Session::dto_Level, game::DTO_Level{});
  EXPECT_FALSE(Session::dto_Progress.Profile.has_value());
  EXPECT_TRUE(Session::ChapterEndStage.empty());
  EXPECT_TRUE(Session::StageCompletionStatus.empty());
  EXPECT_EQ(Session::GameEndChapter, 0);
  EXPECT_EQ(Session::PositiveNodeColor, engine::Color::Black());
  EXPECT_EQ(Session::ConnectionLineHandleColor, engine::Color::Blue());
  EXPECT_FALSE(Session::LevelCompleted || Session::ChapterCompleted || Session::GameCompleted || Session::BonusCompleted);
  EXPECT_EQ(Session::LevelAccomplishment, game::AccomplishmentLevel::None);
  EXPECT_FALSE(Session::PreviouslyCompletedLevel);
  EXPECT_EQ(Session::IncompatibleAttempts, 0);
  EXPECT_TRUE(Session::BackgroundColors.empty());
  EXPECT_EQ(Session::BackgroundIndex, 0);
  EXPECT_EQ(Session::BonusChapterId, 0);
  EXPECT_EQ(Session::PreviousHintTextId, 0);
  // Kept: the next start-up replaces the parsed data; the background defaults stay.
  EXPECT_EQ(Session::DTO_GameFromXML, parsed);
  EXPECT_EQ(Session::DefaultBackgroundType, game::BackgroundType::Background);
  EXPECT_EQ(Session::DefaultBackgroundIndex, 2);
  EXPECT_EQ(Session::FallbackCameraBGColor, engine::Color::Magenta());
  EXPECT_EQ(Session::StageCardCurtainColor, engine::Color::Green());
  Session::DTO_GameFromXML = game::DTO_Game{};
}

}  // namespace
