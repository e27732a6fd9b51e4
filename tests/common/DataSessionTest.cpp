// The common session's Clear: what a game reload resets and what it must keep.
#include <gtest/gtest.h>

#include "SceneUiFixture.h"
#include "common/shared/Session.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"

namespace {

using common::Session;

// Each value that Clear resets is first set to something different from the expected result, so a
// field Clear skipped would show. The last four assignments are the ones that must come through
// unchanged.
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
  // The text becomes absent, not an empty record, so code that reads it after a reload has to test
  // for it first.
  EXPECT_FALSE(Session::dto_GameText.has_value());
  EXPECT_EQ(Session::TargetFrameRate, -1);
  // A reload keeps the language until start-up sets it again.
  EXPECT_EQ(Session::GameLanguage, common::Language::zh);
  EXPECT_EQ(Session::DialogTextColor, engine::Color::Blue());
  EXPECT_EQ(Session::DefaultSceneFadeInDuration, 0.5f);
  EXPECT_EQ(Session::DefaultSceneFadeOutDuration, 0.7f);
  // Clear keeps the language and Session is static, so without this line later tests in the same
  // program would run in zh.
  Session::GameLanguage = common::Language::en;
}

}  // namespace

namespace {

// The font, the background material and the six default sounds go; the text material stays.
TEST(CommonSession, ClearDropsTheFontBackgroundMaterialAndSoundsAndKeepsTheTextMaterial) {
  using common::Session;
  const auto font = uitest::GameFont();
  ASSERT_TRUE(font);
  Session::DialogFont = font;
  Session::DialogBackgroundMaterial = engine::Material::Create();
  const auto textMaterial = engine::Material::Create(engine::Color::Red());
  Session::DialogTextMaterial = textMaterial;
  // Holds the addresses of the Session members, not copies of their pointers. The loops below thus
  // write to and read from the Session itself; an array of copies would still hold the clip after
  // Clear.
  std::shared_ptr<engine::AudioClip>* sounds[] = {
      &Session::DefaultButtonSound,          &Session::DefaultDialogOpenSound,       &Session::DefaultDialogCloseSound,
      &Session::DefaultDialogAcceptBtnSound, &Session::DefaultDialogRefuseBtnSound, &Session::DefaultDialogCloseBtnSound,
  };
  const auto click = engine::AudioClip::Silent(0.1f, "click");
  // One clip is enough for all six, because the test only asks whether each member was emptied.
  for (auto* sound : sounds) *sound = click;

  Session::Clear();
  EXPECT_EQ(Session::DialogFont, nullptr);
  EXPECT_EQ(Session::DialogBackgroundMaterial, nullptr);
  for (auto* sound : sounds) EXPECT_EQ(*sound, nullptr);
  // Compares the pointer: the same material object must remain, not an equal new one.
  EXPECT_EQ(Session::DialogTextMaterial, textMaterial);
  // Clear leaves this one in place, so the test removes it to keep it from reaching later tests.
  Session::DialogTextMaterial.reset();
}

}  // namespace
