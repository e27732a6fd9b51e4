// The common session's Clear: what a game reload resets and what it must keep.
#include <gtest/gtest.h>

#include "common/shared/Session.h"

namespace {

using common::Session;

TEST(CommonSession, ClearResetsStartUpValuesAndKeepsTheLanguageAndTextLook) {
  Session::DialogTransitionType = common::DialogTransitionType::Zoom;
  Session::DialogTransitionSmoothTime = 3.0f;
  Session::DialogCharacterSize = 2.0f;
  Session::DialogFontStyle = engine::FontStyle::Bold;
  Session::DialogLineSpacing = 4.0f;
  Session::DialogBackgroundColor = engine::Color::Red();
  Session::DialogTextAlignment = engine::TextAlignment::Right;
  Session::DialogBackgroundEdge = 1.0f;
  Session::ButtonPressScale = 0.9f;
  Session::ButtonPressDuration = 0.2f;
  Session::dto_GameText = common::DTO_GameText{};
  Session::TargetFrameRate = 30;
  Session::GameLanguage = common::Language::zh;
  Session::DialogTextColor = engine::Color::Blue();
  Session::DefaultSceneFadeInDuration = 0.5f;
  Session::DefaultSceneFadeOutDuration = 0.7f;

  Session::Clear();
  EXPECT_EQ(Session::DialogTransitionType, common::DialogTransitionType::GlideDown);
  EXPECT_EQ(Session::DialogTransitionSmoothTime, 0.1f);
  EXPECT_EQ(Session::DialogCharacterSize, 0.0f);
  EXPECT_EQ(Session::DialogFontStyle, engine::FontStyle::Normal);
  EXPECT_EQ(Session::DialogLineSpacing, 1.0f);
  EXPECT_EQ(Session::DialogBackgroundColor, engine::Color::Black());
  EXPECT_EQ(Session::DialogTextAlignment, engine::TextAlignment::Left);
  EXPECT_EQ(Session::DialogBackgroundEdge, 0.0f);
  EXPECT_EQ(Session::ButtonPressScale, 0.0f);
  EXPECT_EQ(Session::ButtonPressDuration, 0.0f);
  EXPECT_FALSE(Session::dto_GameText.has_value());
  EXPECT_EQ(Session::TargetFrameRate, -1);
  // A reload keeps the language until start-up sets it again.
  EXPECT_EQ(Session::GameLanguage, common::Language::zh);
  EXPECT_EQ(Session::DialogTextColor, engine::Color::Blue());
  EXPECT_EQ(Session::DefaultSceneFadeInDuration, 0.5f);
  EXPECT_EQ(Session::DefaultSceneFadeOutDuration, 0.7f);
  Session::GameLanguage = common::Language::en;
}

}  // namespace
