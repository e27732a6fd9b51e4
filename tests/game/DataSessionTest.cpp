// The game session's Clear: what a game reload resets and what it must keep.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "game/shared/Session.h"

namespace {

using game::Session;

// Session keeps its state in static members, so the test writes a value that differs from the
// expected default into a member, calls Clear once and reads it back. A member that Clear skipped
// would still hold the value written here.
TEST(GameSession, ClearResetsThePlayStateAndKeepsTheParsedDataAndBackgroundDefaults) {
  game::DTO_Game parsed;
  parsed.Title = "parsed";
  // The same data goes into both members, and Clear has to treat them differently: dto_Game
  // returns to an empty DTO_Game, while DTO_GameFromXML still equals parsed.
  Session::DTO_GameFromXML = parsed;
  Session::dto_Game = parsed;
  // The check after Clear compares with a default DTO_Level, so Clear has to put a default level
  // in place and not just leave the member reset.
  Session::dto_Level.reset();
  Session::dto_Progress.Profile = game::DTO_Profile{};
  // Writing through the index creates an entry here and in StageCompletionStatus, so the two
  // empty() checks depend on Clear removing them.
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
  // From here to the call come the background settings that Clear must leave alone, and the same
  // four values are expected again at the end.
  Session::DefaultBackgroundType = game::BackgroundType::Background;
  Session::DefaultBackgroundIndex = 2;
  Session::FallbackCameraBGColor = engine::Color::Magenta();
  Session::StageCardCurtainColor = engine::Color::Green();

  Session::Clear();
  EXPECT_EQ(Session::dto_Game, game::DTO_Game{});
  EXPECT_EQ(Session::dto_Level, game::DTO_Level{});
  // The profile has to be gone altogether; a default profile left in its place would fail this
  // check.
  EXPECT_FALSE(Session::dto_Progress.Profile.has_value());
  EXPECT_TRUE(Session::ChapterEndStage.empty());
  EXPECT_TRUE(Session::StageCompletionStatus.empty());
  EXPECT_EQ(Session::GameEndChapter, 0);
  // The default colours differ from member to member: black here, blue for the line handle.
  // Resetting all colours to one value would therefore not pass.
  EXPECT_EQ(Session::PositiveNodeColor, engine::Color::Black());
  EXPECT_EQ(Session::ConnectionLineHandleColor, engine::Color::Blue());
  // One flag left true is enough to fail this check, though the failure message does not tell
  // which one it was.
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
  // Clear keeps this member, so the test empties it by hand; otherwise the title "parsed" would
  // still be there for tests that run later in the same process.
  Session::DTO_GameFromXML = game::DTO_Game{};
}

}  // namespace

namespace {

// The presentation parts start-up hands over: every material but the marker's, the node sprites
// and the chapter atlases go; the marker material and the bonus atlas stay.
TEST(GameSession, ClearDropsTheStartUpMaterialsSpritesAndChapterSettings) {
  // The array holds the addresses of the session's members, so one loop can fill all thirteen and
  // a second loop can check them after Clear. A material added to this list is covered by both
  // loops.
  std::shared_ptr<engine::Material>* dropped[] = {
      &Session::NodePositiveMaterial,  &Session::NodeNegativeMaterial,       &Session::NodeNeutralMaterial,
      &Session::NodeRimMaterial,       &Session::ConnectionLineMaterial,     &Session::ConnectionLineHandleMaterial,
      &Session::BarrierMaterial,       &Session::StageCardStarMaterial,      &Session::StageCardPreviewMaterial,
      &Session::StageCardCurtainMaterial, &Session::StageCardBackgroundMaterial, &Session::StageCardNodeCountMaterial,
      &Session::StageCardStageNumberMaterial,
  };
  for (auto* m : dropped) *m = engine::Material::Create();
  const auto marker = engine::Material::Create(engine::Color::Green());
  // The local marker keeps a reference to the same material, so the later comparison proves that
  // this very object stayed, not merely that some material is set.
  Session::NodeMarkerMaterial = marker;
  const auto sprite = engine::Sprite::Create(engine::Texture::Create(4, 4));
  // A null sprite would let the three nullptr checks below pass without Clear doing anything, so
  // the test stops here if creation fails.
  ASSERT_TRUE(sprite);
  Session::NodeOrbSprite = Session::NodeRimSprite = Session::NodeMarkerSprite = sprite;
  Session::StageCardPreviewAtlas = {std::make_shared<engine::SpriteAtlas>("chapter1")};
  const auto bonus = std::make_shared<engine::SpriteAtlas>("bonus");
  Session::BonusCardPreviewAtlas = bonus;
  // Two default entries are enough, as the test looks at nothing but whether the list is empty
  // afterwards.
  Session::CameraBackgrounds.resize(2);
  Session::FullConnectionAttempts = 3;
  Session::IntroductionChapters = 2;
  Session::DevelopmentToolsChapterId = 1000;
  Session::dto_Chapter.reset();
  // Magenta is none of the defaults expected below (white, gray, green and red), so the checks
  // pass only if Clear writes all six colours.
  Session::NegativeNodeColor = Session::NeutralNodeColor = Session::NodeMarkerColor = Session::NodeRimColor =
      Session::ConnectionLineNormalColor = Session::ConnectionLineProblemColor = engine::Color::Magenta();

  Session::Clear();
  for (auto* m : dropped) EXPECT_EQ(*m, nullptr);
  EXPECT_EQ(Session::NodeMarkerMaterial, marker);
  EXPECT_EQ(Session::NodeOrbSprite, nullptr);
  EXPECT_EQ(Session::NodeRimSprite, nullptr);
  EXPECT_EQ(Session::NodeMarkerSprite, nullptr);
  EXPECT_TRUE(Session::StageCardPreviewAtlas.empty());
  EXPECT_EQ(Session::BonusCardPreviewAtlas, bonus);
  EXPECT_TRUE(Session::CameraBackgrounds.empty());
  EXPECT_EQ(Session::FullConnectionAttempts, 0);
  EXPECT_EQ(Session::IntroductionChapters, 0);
  EXPECT_EQ(Session::DevelopmentToolsChapterId, 0);
  EXPECT_EQ(Session::dto_Chapter, game::DTO_Chapter{});
  // The node and line colours go back to the defaults they have before start-up.
  EXPECT_EQ(Session::NegativeNodeColor, engine::Color::White());
  EXPECT_EQ(Session::NeutralNodeColor, engine::Color::Gray());
  EXPECT_EQ(Session::NodeMarkerColor, engine::Color::Green());
  EXPECT_EQ(Session::NodeRimColor, engine::Color::Green());
  EXPECT_EQ(Session::ConnectionLineNormalColor, engine::Color::Green());
  EXPECT_EQ(Session::ConnectionLineProblemColor, engine::Color::Red());
  // Clear leaves these two in place, so the test releases them itself and the static members do
  // not carry them into later tests.
  Session::NodeMarkerMaterial.reset();
  Session::BonusCardPreviewAtlas.reset();
}

}  // namespace
