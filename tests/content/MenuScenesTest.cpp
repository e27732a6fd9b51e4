// The menu scenes as the game builds them after a real start-up, played by name as a player taps:
// the menu leads to the options, where a tapped colour and the sound switch are written on the way
// back and the menu then shows that colour; a language button rebuilds the menu in its language
// with the marker on it; and a picture background covers the play scene's widest view of the
// largest level, and of all the pictures shown one after another only the last stays loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_View2D.h"
#include "common/constants/Enums.h"
#include "common/shared/Session.h"
#include "content/GameSceneFixture.h"
#include "content/Scenes.h"
#include "content/Theme.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_CameraBackground.h"
#include "game/shared/Methods.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace {

using common::GameScenes;

constexpr int Index(GameScenes scene) { return static_cast<int>(scene); }

class MenuScenes : public contenttest::GameSceneTest {
 protected:
  MenuScenes() : GameSceneTest(DevLog::Off) {}
  void SetUp() override {
    GameSceneTest::SetUp();
    input = &Script();
  }

  /// Runs frames until `scene` is active and its transition in has ended (the curtains open).
  bool RunUntil(GameScenes scene, int maxFrames = 240) {
    // Success needs 31 consecutive frames in the scene, so a scene first active on frame 100 is
    // accepted on frame 130. The limit covers the wait and the settling together. A failed input
    // script ends the wait at once, and the caller can then report its error.
    for (int i = 0; i < maxFrames; ++i) {
      engine.Frame();
      if (input->failed()) return false;
      // The count rises only while the wanted scene is active, since the right side is not
      // evaluated otherwise. It is not cleared on entry, so a caller waiting a second time must
      // reset it first.
      if (engine.activeSceneIndex() == Index(scene) && ++settled > 30) return true;
      if (engine.activeSceneIndex() != Index(scene)) settled = 0;
    }
    return false;
  }
  /// Taps `name` at the next frame and runs until `next` has settled.
  bool TapThenRunUntil(const std::string& name, GameScenes next) {
    input->Tap(engine.time().frameCount + 1, name);
    // Without this reset, a tap that leads back to the scene already active would succeed after
    // one frame on the count left by the previous wait, before the rebuilt menu could stand.
    settled = 0;
    const bool reached = RunUntil(next);
    EXPECT_FALSE(input->failed()) << input->error();
    return reached;
  }
  // Goes through the replay input's own lookup instead of the scene's, so a name resolves here as
  // it does there; null means it located nothing.
  engine::GameObject* Find(const std::string& name) const {
    const std::optional<engine::ScriptedInput::OnScreen> at = engine::ScriptedInput::Locate(*engine.activeScene(), name);
    return at ? at->object : nullptr;
  }
  const engine::Camera* MainCamera() const {
    const auto* view = engine.activeScene()->FindObjectOfType<common::COMP_View2D>();
    return view != nullptr ? view->MainCamera.get() : nullptr;
  }

  engine::ScriptedInput* input = nullptr;
  // Frames in a row that the awaited scene has been active, kept across calls of RunUntil.
  int settled = 0;
};

TEST_F(MenuScenes, TheOptionsWriteATappedColourAndTheSoundOnTheWayBackAndTheMenuShowsTheColour) {
  // Only the start-up scene is loaded by hand; it moves on to the welcome scene by itself while
  // frames run.
  ASSERT_TRUE(engine.LoadSceneNow(Index(GameScenes::SCN_Game)));
  ASSERT_TRUE(RunUntil(GameScenes::SCN_Welcome));
  EXPECT_NE(Find("BTN_Play"), nullptr) << "a fresh profile is offered play";
  EXPECT_EQ(Find("BTN_Continue"), nullptr);
  EXPECT_FALSE(engine.activeScene()->FindObjectsOfType<game::GCOMP_CameraBackground>().empty())
      << "the rotation, the default, shows a picture behind the menu";

  ASSERT_TRUE(TapThenRunUntil("BTN_Options", GameScenes::SCN_GameOptions));
  // The card names read as type, colon, index: the tap on 0:2 below is stored as type Color with
  // index 2.
  for (const char* card : {"Background 1:0", "Background 1:5", "Background 2:0", "Background 0:0", "Background 0:6"}) {
    EXPECT_NE(Find(card), nullptr) << card << " is listed";
  }
  // Both taps are scheduled up front, on frames 1 and 60 from here, and the 120 frames that follow
  // play out both before the input is checked.
  input->Tap(engine.time().frameCount + 1, "Background 0:2");
  input->Tap(engine.time().frameCount + 60, "BTN_ToggleAudio");
  Frames(120);
  ASSERT_FALSE(input->failed()) << input->error();
  ASSERT_TRUE(TapThenRunUntil("BTN_Back", GameScenes::SCN_Welcome));

  // Emptying the progress in memory first makes the checks below depend on what the file holds,
  // not on what the options scene left in the session.
  game::Session::dto_Progress = {};
  ASSERT_TRUE(game::PersistentData::LoadProgressData(engine));
  const game::DTO_Options& options = *game::Session::dto_Progress.Profile->Options;
  EXPECT_EQ(options.BackgroundType, game::BackgroundType::Color);
  EXPECT_EQ(options.BackgroundIndex, 2);
  EXPECT_EQ(options.AudioVolume, 0.0f) << "the sound was switched off from its default, on";
  ASSERT_NE(MainCamera(), nullptr);
  EXPECT_EQ(MainCamera()->backgroundColor(), content::theme::kTeal) << "the menu shows colour 2";
  EXPECT_TRUE(engine.activeScene()->FindObjectsOfType<game::GCOMP_CameraBackground>().empty());
}

TEST_F(MenuScenes, ALanguageButtonRebuildsTheMenuInItsLanguageWithTheMarkerOnIt) {
  ASSERT_TRUE(engine.LoadSceneNow(Index(GameScenes::SCN_Game)));
  ASSERT_TRUE(RunUntil(GameScenes::SCN_Welcome));
  struct Case {
    const char* button;
    common::Language language;
    const char* play;
  };
  // English comes last, so its button has to turn a Chinese menu back instead of confirming a
  // language already set.
  for (const Case& c : {Case{"BTN_Es", common::Language::es, "Jugar"}, Case{"BTN_Zh", common::Language::zh, "开始游戏"},
                        Case{"BTN_En", common::Language::en, "Play"}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(TapThenRunUntil(c.button, GameScenes::SCN_Welcome));
    EXPECT_EQ(common::Session::GameLanguage, c.language);
    const engine::GameObject* play = Find("BTN_Play");
    ASSERT_NE(play, nullptr);
    const auto* button = play->GetComponent<common::COMP_Button>();
    ASSERT_TRUE(button != nullptr && button->TextMesh);
    EXPECT_EQ(button->TextMesh->text(), c.play);
    const engine::GameObject* marker = Find("Language Marker");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->transform().parent(), nullptr);
    EXPECT_EQ(marker->transform().parent()->gameObject().name(), c.button);
  }
}

// Finds the level with the farthest node, puts it in the session as the one to play, then loads
// the play scene once per picture and compares the drawn size with the widest view.
TEST_F(MenuScenes, EveryPictureCoversThePlaySceneAtItsWidestViewOfTheLargestLevel) {
  ASSERT_TRUE(engine.LoadSceneNow(Index(GameScenes::SCN_Game)));
  engine.Frame();
  ASSERT_TRUE(game::Session::dto_Game.has_value());
  // The level whose solution reaches farthest from the centre has the widest start zoom.
  std::optional<std::pair<int, int>> widest;
  float reach = 0.0f;
  for (const game::DTO_Chapter& chapter : game::Session::dto_Game->Chapters) {
    for (const game::DTO_Level& level : chapter.Levels) {
      for (const game::DTO_Node& n : level.Nodes) {
        // Horizontal distance counts for three quarters of vertical. A node at (4, 2) reaches 3,
        // while one at (2, 3.5) reaches 3.5 and wins.
        const float r = std::max(std::abs(n.PosX) * 0.75f, std::abs(n.PosY));
        // The strict comparison keeps the first level on a tie, and leaves the choice empty if no
        // node lies off the centre.
        if (r > reach) {
          reach = r;
          widest = {chapter.id, level.id};
        }
      }
    }
  }
  ASSERT_TRUE(widest);
  // The chapter has to be set first, because the level is looked up in it.
  game::Session::dto_Chapter = game::Methods::GetChapter(game::Session::dto_Game, widest->first);
  game::Session::dto_Level = game::Methods::GetLevel(game::Session::dto_Chapter, widest->second);
  const std::size_t pictures = game::Session::CameraBackgrounds.size();
  ASSERT_GE(pictures, 4u);
  // A reference into the session, so the options written in the loop are in place when the scene
  // is loaded again.
  game::DTO_Profile& profile = *game::Session::dto_Progress.Profile;
  for (std::size_t i = 0; i < pictures; ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    profile.Options = game::DTO_Options{};
    profile.Options->BackgroundType = game::BackgroundType::Background;
    profile.Options->BackgroundIndex = static_cast<int>(i);
    ASSERT_TRUE(engine.LoadSceneNow(Index(GameScenes::SCN_PlayLevel)));
    Frames(2);
    const auto* view = engine.activeScene()->FindObjectOfType<common::COMP_View2D>();
    ASSERT_NE(view, nullptr);
    // Guards the test itself: a level that kept the default camera size would not try the pictures
    // at a widened view.
    ASSERT_GT(view->MaxCameraSize, content::theme::kBoardCameraSize) << "the largest level widens the view";
    const auto backgrounds = engine.activeScene()->FindObjectsOfType<game::GCOMP_CameraBackground>();
    ASSERT_EQ(backgrounds.size(), 1u);
    const auto* picture = backgrounds.front()->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    // The view starts at its widest zoom; a 16:9 window sees this much of the world.
    const engine::Vec3 scale = picture->transform().lossyScale();
    const engine::Vec2 drawn = picture->drawnSize() * engine::Vec2(scale.x, scale.y);
    // The camera size is half the height of the view. At size 6 the picture must be at least 12
    // high and 12 * 16 / 9, about 21.3, wide.
    EXPECT_GE(drawn.y, 2.0f * view->MaxCameraSize);
    EXPECT_GE(drawn.x, 2.0f * view->MaxCameraSize * 16.0f / 9.0f);
  }
}

}  // namespace

namespace {

// A picture background's art is let go once no scene shows it, except the one shown last, which
// the next scene most likely shows again: a rotation through every picture holds one at a time.
TEST_F(MenuScenes, OnlyTheLastShownPictureBackgroundStaysLoadedAfterItsScene) {
  ASSERT_TRUE(StartUp());
  const std::size_t pictures = game::Session::CameraBackgrounds.size();
  ASSERT_GE(pictures, 4u);
  game::DTO_Profile& profile = *game::Session::dto_Progress.Profile;
  profile.Options = game::DTO_Options{};
  profile.Options->BackgroundType = game::BackgroundType::Background;
  auto shownSprite = [this]() -> std::shared_ptr<engine::Sprite> {
    const auto backgrounds = engine.activeScene()->FindObjectsOfType<game::GCOMP_CameraBackground>();
    if (backgrounds.size() != 1u) return nullptr;
    return backgrounds.front()->gameObject().GetComponent<engine::SpriteRenderer>()->sprite();
  };
  std::vector<std::weak_ptr<engine::Sprite>> shown;
  for (std::size_t i = 0; i < pictures; ++i) {
    SCOPED_TRACE("picture " + std::to_string(i));
    profile.Options->BackgroundIndex = static_cast<int>(i);
    ASSERT_TRUE(engine.LoadSceneNow(Index(GameScenes::SCN_PlayLevel)));
    Frames(2);
    std::shared_ptr<engine::Sprite> sprite = shownSprite();
    ASSERT_NE(sprite, nullptr);
    shown.push_back(sprite);
    sprite.reset();
    // The same picture again: the very pixels of the scene before.
    ASSERT_TRUE(engine.LoadSceneNow(Index(GameScenes::SCN_PlayLevel)));
    EXPECT_EQ(shownSprite(), shown.back().lock());
    for (std::size_t j = 0; j < i; ++j) EXPECT_TRUE(shown[j].expired()) << "picture " << j << " is still held";
  }
}

}  // namespace
