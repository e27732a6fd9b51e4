// A dialog open while the window changes shape: in a portrait window it narrows (its text wraps
// shorter) and, where even that is too wide or too tall, it is drawn smaller, so that its plate and
// every button stay inside the safe margin; back in the landscape window it stands as it was opened.
// The menus follow a resize to portrait the same way. Played through the real scenes after a real
// start-up, the window resized by the replay's verb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "common/constants/Enums.h"
#include "content/GameSceneFixture.h"
#include "content/LayoutFaults.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "game/shared/Session.h"

namespace {

using Scenes = common::GameScenes;

class DialogFit : public contenttest::GameSceneTest {
 protected:
  DialogFit() : GameSceneTest(DevLog::Off) {}
  void Play(const std::string& line) {
    std::string error;
    ASSERT_TRUE(Script().Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
  }
  void Resize(int width, int height) {
    Play("resize " + std::to_string(width) + " " + std::to_string(height));
    Frames(30);
  }
};

std::vector<engine::Vec3> ButtonPlaces(const common::COMP_Dialog& dialog) {
  std::vector<engine::Vec3> places;
  for (const auto& button : dialog.Buttons()) places.push_back(button->transform().position());
  return places;
}

TEST_F(DialogFit, AnOpenDialogFitsEveryWindowItIsResizedToAndStandsAsBeforeBackInTheFirst) {
  struct Case {
    Scenes scene;
    const char* dialog;
  };
  // The widest question (its buttons far apart), the tutorial's pages with their pictures, and a
  // row of answers of its own.
  for (const Case& c : {Case{Scenes::SCN_Welcome, "DeleteProgressDialog"}, Case{Scenes::SCN_PlayLevel, "TutorialDialog"},
                        Case{Scenes::SCN_LevelSelection, "PuzzleSizeDialog"}}) {
    SCOPED_TRACE(c.dialog);
    Reset();
    engine.renderer().Resize(1280, 720);
    ASSERT_TRUE(StartUp());
    game::Session::dto_Progress.Profile->ShowTutorial = false;
    ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(c.scene)));
    Frames(30);
    engine::Scene& scene = *engine.activeScene();
    auto* controller = scene.FindObjectOfType<common::COMP_SceneController>();
    ASSERT_NE(controller, nullptr);
    engine::GameObject* object = scene.Find(c.dialog);
    ASSERT_NE(object, nullptr);
    auto* dialog = object->GetComponent<common::COMP_Dialog>();
    int index = -1;
    for (std::size_t i = 0; i < controller->SceneDialogues.size(); ++i) {
      if (controller->SceneDialogues[i].get() == dialog) index = static_cast<int>(i);
    }
    ASSERT_TRUE(controller->OpenDialog(index));
    Frames(60);
    ASSERT_TRUE(dialog->IsOpen());
    const float width = dialog->Width;
    const std::vector<engine::Vec3> places = ButtonPlaces(*dialog);
    EXPECT_EQ(dialog->FitScale(), 1.0f);
    EXPECT_TRUE(contenttest::LayoutFaults(scene).empty());

    // Portrait phones: 9:16 narrows it, 9:21 draws it smaller as well.
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{768, 1024}, std::pair{720, 1680}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      Resize(w, h);
      ASSERT_TRUE(dialog->IsOpen());
      EXPECT_LT(dialog->Width, width);
      if (h == 1680) {
        EXPECT_LT(dialog->FitScale(), 1.0f);
      }
      for (const std::string& fault : contenttest::LayoutFaults(scene)) ADD_FAILURE() << fault;
    }

    Resize(1280, 720);
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->Width, width);
    EXPECT_EQ(dialog->FitScale(), 1.0f);
    const std::vector<engine::Vec3> back = ButtonPlaces(*dialog);
    ASSERT_EQ(back.size(), places.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
      EXPECT_NEAR(back[i].x, places[i].x, 1e-4f) << i;
      EXPECT_NEAR(back[i].y, places[i].y, 1e-4f) << i;
    }
    EXPECT_TRUE(contenttest::LayoutFaults(scene).empty());
  }
}

// The menus built for a landscape window and then resized to portrait ones: the welcome's bottom
// rows stack, the completion panel is drawn smaller, the options' cards take fewer a row, the
// editor's toolbar goes to the bottom edge and back; nothing touchable leaves the window or lies
// over another, no text leaves its plate.
TEST_F(DialogFit, TheMenusLayOutAgainForAPortraitWindowTheyAreResizedTo) {
  for (const Scenes scene : {Scenes::SCN_Welcome, Scenes::SCN_LevelCompletion, Scenes::SCN_GameOptions, Scenes::SCN_LevelEditor}) {
    SCOPED_TRACE(static_cast<int>(scene));
    Reset();
    engine.renderer().Resize(1280, 720);
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(scene)));
    Frames(60);
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{768, 1024}, std::pair{1280, 720}}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      Resize(w, h);
      for (const std::string& fault : contenttest::LayoutFaults(*engine.activeScene())) ADD_FAILURE() << fault;
    }
  }
}

}  // namespace
