// Esc in the game's real scenes, after a real start-up, pressed through the replay input as a player
// presses it: with a dialog open it closes that dialog as its refuse or close button would (nothing
// behind it happens: no quitting, no leaving the scene, no deleted progress, no saved board); only
// with no dialog open does it do the scene's own job (quit, go back, open the exit dialog).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/components/COMP_Dialog.h"
#include "common/constants/Enums.h"
#include "content/GameSceneFixture.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/platform/ScriptedInput.h"
#include "game/constants/Settings.h"

namespace {

using Scenes = common::GameScenes;

// Long enough for a dialog to glide in or out and for a scene change to finish.
constexpr int kDialogFrames = 40;
constexpr int kTransitionFrames = 200;

// What the second Esc, with no dialog open any more, must do.
enum class Then { Quit, Leave, OpenExitDialog };

struct Case {
  const char* name;
  Scenes scene;
  /// Replay lines, each followed by kDialogFrames, that leave the dialog open; "open NAME" opens a
  /// dialog that no button of the scene opens (the play scene's messages come from the board).
  std::vector<std::string> open;
  const char* dialog;
  Then then;
  Scenes leavesFor = Scenes::SCN_Game;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SceneKeys : public contenttest::GameSceneTest, public ::testing::WithParamInterface<Case> {
 protected:
  /// The real start-up, then the case's scene as the game enters it.
  void Enter(Scenes scene) {
    input_ = &Script();
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(scene)));
    Frames(kDialogFrames);
  }
  /// Plays one replay line in the next frame, then runs `frames` frames.
  void Do(const std::string& line, int frames) {
    std::string error;
    ASSERT_TRUE(input_->Parse(std::to_string(engine.time().frameCount + 1) + " " + line + "\n", &error)) << error;
    Frames(frames);
    ASSERT_FALSE(input_->failed()) << input_->error();
  }
  common::COMP_Dialog* Dialog(const std::string& name) const {
    engine::GameObject* object = engine.activeScene()->Find(name);
    return object != nullptr ? object->GetComponent<common::COMP_Dialog>() : nullptr;
  }
  /// The names of the scene's open dialogs.
  std::vector<std::string> OpenDialogs() const {
    std::vector<std::string> open;
    for (const auto& object : engine.activeScene()->objects()) {
      const auto* dialog = object->GetComponent<common::COMP_Dialog>();
      if (dialog != nullptr && dialog->IsOpen()) open.push_back(object->name());
    }
    return open;
  }

  engine::ScriptedInput* input_ = nullptr;
};

TEST_P(SceneKeys, EscClosesTheOpenDialogFirstAndOnlyThenDoesTheScenesJob) {
  const Case& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Enter(c.scene));
  for (const std::string& line : c.open) {
    if (line.rfind("open ", 0) == 0) {
      common::COMP_Dialog* dialog = Dialog(line.substr(5));
      ASSERT_NE(dialog, nullptr) << line;
      dialog->Open();
      Frames(kDialogFrames);
    } else {
      ASSERT_NO_FATAL_FAILURE(Do(line, kDialogFrames));
    }
  }
  ASSERT_EQ(OpenDialogs(), std::vector<std::string>{c.dialog}) << "the case's dialog is open, and it alone";
  const std::string progress = game::Settings::ProgressDataFilePath(engine.dataFolder());
  const std::string before = engine::ReadTextFile(progress).value_or("<no progress file>");

  ASSERT_NO_FATAL_FAILURE(Do("key escape", kTransitionFrames));
  EXPECT_EQ(OpenDialogs(), std::vector<std::string>{}) << "Esc closed the dialog";
  EXPECT_FALSE(engine.quitRequested()) << "Esc over a dialog does not quit";
  EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(c.scene)) << "Esc over a dialog does not leave the scene";
  EXPECT_EQ(engine::ReadTextFile(progress).value_or("<no progress file>"), before)
      << "nothing the dialog would accept was done";

  ASSERT_NO_FATAL_FAILURE(Do("key escape", kTransitionFrames));
  switch (c.then) {
    case Then::Quit:
      EXPECT_TRUE(engine.quitRequested());
      break;
    case Then::Leave:
      EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(c.leavesFor));
      break;
    case Then::OpenExitDialog:
      EXPECT_EQ(engine.activeSceneIndex(), static_cast<int>(c.scene));
      EXPECT_EQ(OpenDialogs(), std::vector<std::string>{"ExitDialog"});
      break;
  }
}

// The play scene opens its tutorial by itself on a profile's first play; the other play cases close
// it first.
const std::string kCloseTutorial = "tap TutorialDialog/Close";

INSTANTIATE_TEST_SUITE_P(
    EveryDialog, SceneKeys,
    ::testing::Values(
        Case{"WelcomeLockedDeleteProgress", Scenes::SCN_Welcome, {"tap BTN_DeleteProgress"}, "DeleteProgressDialog", Then::Quit},
        Case{"WelcomeUnlockedDeleteProgress", Scenes::SCN_Welcome,
             {"tap BTN_DeleteProgress", "tap DeleteProgressDialog/Unlock"}, "DeleteProgressDialog", Then::Quit},
        Case{"LevelSelectionNewGame", Scenes::SCN_LevelSelection, {"tap BTN_NewGame"}, "StartNewGameDialog", Then::Leave,
             Scenes::SCN_Welcome},
        Case{"PlayTutorialPages", Scenes::SCN_PlayLevel, {}, "TutorialDialog", Then::OpenExitDialog},
        Case{"PlayExit", Scenes::SCN_PlayLevel, {kCloseTutorial, "tap BTN_Exit"}, "ExitDialog", Then::OpenExitDialog},
        Case{"PlayQuickSave", Scenes::SCN_PlayLevel, {kCloseTutorial, "tap BTN_QuickSave"}, "QuickSaveDialog",
             Then::OpenExitDialog},
        Case{"PlayMessageWithOnlyOk", Scenes::SCN_PlayLevel, {kCloseTutorial, "open FullConnectionsDialog"},
             "FullConnectionsDialog", Then::OpenExitDialog},
        Case{"EditorExit", Scenes::SCN_LevelEditor, {"tap BTN_openexitdialog"}, "ExitDialog", Then::OpenExitDialog}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
