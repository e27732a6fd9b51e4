// The level selection and level completion scenes as the game builds them after a real start-up,
// played by name the way a replay plays them: the list holds 5 to 7 cards a row by the window's
// shape, before and after a resize, and keeps them clear of the slider and the header; a drag that
// starts on a card scrolls the list; the new-game question opens and closes; the wheel scrolls; a
// tap on the open card starts its level; continue steps through the reward
// panels and leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "common/components/COMP_AnimatedSprite.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_Slider.h"
#include "common/constants/Enums.h"
#include "content/GameSceneFixture.h"
#include "content/Scenes.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_StageCard.h"
#include "game/scenes/SCRIPT_LevelCompletion.h"
#include "game/scenes/SCRIPT_LevelSelection.h"
#include "game/shared/Methods.h"
#include "game/shared/Session.h"

namespace {

using Scenes = common::GameScenes;

class LevelMenus : public contenttest::GameSceneTest {
 protected:
  LevelMenus() : GameSceneTest(DevLog::Off) {}
  void SetUp() override {
    GameSceneTest::SetUp();
    input = &Script();
  }

  // Builds the scene and lets its curtains open.
  void Open(Scenes scene) {
    ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(scene)));
    Frames(30);
  }
  void Play(const std::string& line) {
    std::string error;
    ASSERT_TRUE(input->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
  }
  template <class T>
  T* Find() const {
    return engine.activeScene()->FindObjectOfType<T>();
  }

  engine::ScriptedInput* input = nullptr;
};

TEST_F(LevelMenus, CardsFillTheRowsByTheWindowsShapeClearOfTheSliderAndTheHeader) {
  // Built at one size; a case with a second size resizes the window once the scene runs.
  struct Case {
    int width, height;
    int resizedWidth, resizedHeight;
    int perRow;
  };
  for (const Case& c : {Case{1024, 768, 0, 0, 5}, Case{1280, 800, 0, 0, 6}, Case{1280, 720, 0, 0, 7},
                        Case{1920, 1080, 0, 0, 7}, Case{2560, 1080, 0, 0, 7}, Case{1280, 720, 1024, 768, 5},
                        Case{1024, 768, 1920, 1080, 7}, Case{1280, 720, 1280, 800, 6}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                 (c.resizedWidth != 0 ? " resized to " + std::to_string(c.resizedWidth) + "x" + std::to_string(c.resizedHeight)
                                      : std::string()));
    Reset();
    engine.renderer().Resize(c.width, c.height);
    ASSERT_TRUE(LoadGame());
    Open(Scenes::SCN_LevelSelection);
    if (c.resizedWidth != 0) {
      Play("resize " + std::to_string(c.resizedWidth) + " " + std::to_string(c.resizedHeight));
      Frames(5);
    }
    const auto* selection = Find<game::SCRIPT_LevelSelection>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->StagesContainer->ItemsPerRow, c.perRow);
    const engine::Camera& camera = *engine.activeScene()->Find("Overlay Camera")->GetComponent<engine::Camera>();
    const float halfWidth = camera.orthographicSize() * camera.aspect();
    const float sliderLeft = engine.activeScene()->Find("ScrollSlider")->transform().position().x - 0.45f;
    const float headerBottom = engine.activeScene()->Find("BTN_Back")->transform().position().y - 0.45f;
    const float firstRow = engine.activeScene()->Find("Card C1L1")->transform().position().y;
    int cards = 0;
    int inFirstRow = 0;
    for (const auto& object : engine.activeScene()->objects()) {
      if (object->name().rfind("Card ", 0) != 0 || !object->activeInHierarchy()) continue;
      ++cards;
      const auto* frame = object->GetComponent<engine::SpriteRenderer>();
      const engine::Vec3 at = object->transform().position();
      const engine::Vec2 half = frame->drawnSize() * engine::Vec2(object->transform().lossyScale()) / 2.0f;
      EXPECT_GT(at.x - half.x, -halfWidth) << object->name();
      EXPECT_LT(at.x + half.x, sliderLeft) << object->name();
      inFirstRow += std::abs(at.y - firstRow) < 1e-3f;
      // The list is scrolled to the first card of a fresh game: its row starts below the header.
      if (cards == 1) {
        EXPECT_LT(at.y + half.y, headerBottom) << object->name();
      }
    }
    EXPECT_GT(cards, c.perRow);
    EXPECT_EQ(inFirstRow, c.perRow) << "the first chapter's first row";
  }
}

TEST_F(LevelMenus, ADragThatStartsOnACardScrollsTheListAndStartsNoLevel) {
  // The open card of a fresh game and a locked one after it.
  for (const char* name : {"Card C1L1", "Card C1L3"}) {
    SCOPED_TRACE(name);
    Reset();
    ASSERT_TRUE(LoadGame());
    Open(Scenes::SCN_LevelSelection);
    const auto* selection = Find<game::SCRIPT_LevelSelection>();
    ASSERT_NE(selection, nullptr);
    const engine::Transform& content = *selection->StagesContainer->Content;
    const engine::GameObject& card = *engine.activeScene()->Find(name);
    const float contentBefore = content.position().y;
    const engine::Vec3 at = card.transform().position();
    constexpr float kRise = 2.5f;
    Play("dragto " + std::string(name) + " " + std::to_string(at.x) + " " + std::to_string(at.y + kRise) + " 20");
    // Up to the frame in which the list sees the finger lift: it has followed the finger all the way
    // from where it went down (one frame behind), not only from where the drag left the card.
    const common::COMP_Container& list = *selection->StagesContainer;
    for (int frame = 0; frame < 40 && list.InteractionType() != common::InteractionType::DROP; ++frame) Frames(1);
    ASSERT_EQ(list.InteractionType(), common::InteractionType::DROP);
    EXPECT_NEAR(content.position().y - contentBefore, kRise, 0.15f);
    EXPECT_FALSE(card.GetComponent<game::GCOMP_StageCard>()->IsPressed());
    Frames(60);
    ASSERT_FALSE(input->failed()) << input->error();
    EXPECT_GT(content.position().y - contentBefore, kRise) << "the fling carries it on";
    EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(Scenes::SCN_LevelSelection));
    EXPECT_FALSE(selection->SceneController->InTransition());
  }
}

TEST_F(LevelMenus, LevelSelectionByNameAsksBeforeANewGameScrollsAndStartsTheOpenCard) {
  ASSERT_TRUE(LoadGame());
  Open(Scenes::SCN_LevelSelection);
  auto* selection = Find<game::SCRIPT_LevelSelection>();
  ASSERT_NE(selection, nullptr);
  const common::COMP_SceneController& controller = *selection->SceneController;
  const common::COMP_Dialog& question = *controller.SceneDialogues.at(static_cast<std::size_t>(selection->StartNewGameDialogIndex));

  // The header's button, not the list below it.
  Play("tap BTN_NewGame");
  Frames(40);
  EXPECT_TRUE(question.IsOpen());
  Play("tap StartNewGameDialog/Refuse");
  Frames(40);
  EXPECT_FALSE(question.IsOpen());

  // The wheel over the list scrolls it down and back to the top.
  const common::COMP_Slider& slider = *selection->ScrollSlider;
  const float top = slider.Value();
  Play("mousemove 640 300");
  Play("wheel -3");
  Frames(30);
  const float scrolled = slider.Value();
  EXPECT_LT(scrolled, top);
  Play("wheel 6");
  Frames(30);
  EXPECT_GT(slider.Value(), scrolled);
  EXPECT_NEAR(slider.Value(), 1.0f, 0.01f);

  // The first card of a fresh game is the open one: the tap is the card's, not the list's.
  Play("tap Card C1L1");
  Frames(60);
  ASSERT_FALSE(input->failed()) << input->error();
  EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(Scenes::SCN_PlayLevel));
  ASSERT_TRUE(game::Session::dto_Chapter && game::Session::dto_Level);
  EXPECT_EQ(game::Session::dto_Chapter->id, 1);
  EXPECT_EQ(game::Session::dto_Level->id, 1);
}

TEST_F(LevelMenus, ContinueStepsThroughTheCupAndTheCrownToTheLevelSelection) {
  ASSERT_TRUE(LoadGame());
  game::Session::dto_Chapter = game::Methods::GetChapter(game::Session::dto_Game, 3);
  ASSERT_TRUE(game::Session::dto_Chapter);
  game::Session::dto_Level = game::Session::dto_Chapter->Levels.back();
  game::Session::LevelAccomplishment = game::AccomplishmentLevel::III;
  game::Session::ChapterCompleted = true;
  game::Session::GameCompleted = true;
  Open(Scenes::SCN_LevelCompletion);
  Frames(120);

  // The won card carries its level's name and shows the three medals it won.
  engine::GameObject* card = engine.activeScene()->Find("Card C3L" + std::to_string(game::Session::dto_Level->id));
  ASSERT_NE(card, nullptr);
  const auto* stage = card->GetComponent<game::GCOMP_StageCard>();
  int shown = 0;
  for (const auto& medal : {stage->MedalA, stage->MedalB, stage->MedalC, stage->Coin}) {
    shown += medal->gameObject().activeSelf() && medal->Sprite->enabled();
  }
  EXPECT_EQ(shown, 3);

  const auto* script = Find<game::SCRIPT_LevelCompletion>();
  ASSERT_NE(script, nullptr);
  const auto active = [&] {
    std::string names;
    for (const auto* panel : {script->LevelCompletion.get(), script->ChapterCompletion.get(), script->GameCompletion.get(),
                              script->BonusCompletionAchiever.get(), script->BonusCompletionTopAchiever.get()}) {
      if (panel->gameObject().activeSelf()) names += panel->gameObject().name();
    }
    return names;
  };
  EXPECT_EQ(active(), "LevelCompletion");
  Play("tap BTN_Exit");
  Frames(40);
  EXPECT_EQ(active(), "ChapterCompletion");
  Play("tap BTN_Exit");
  Frames(40);
  EXPECT_EQ(active(), "GameCompletion");
  Play("tap BTN_Exit");
  Frames(60);
  ASSERT_FALSE(input->failed()) << input->error();
  EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(Scenes::SCN_LevelSelection));
}

}  // namespace
