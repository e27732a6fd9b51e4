// Leaving a scene through its controller: a transition waits for the views' curtains and loads the
// next scene by build index; indices outside the build are ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneUiFixture.h"
#include "common/components/COMP_CameraCurtain.h"
#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/interfaces/ISceneScript.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace {

using common::COMP_SceneController;

// Loads scene 0 with a scene controller, asks for a transition and steps frames until the active
// index changes or a frame limit ends the wait. SetUp registers empty scenes for the loads to land
// in, and Build makes scene 0 by hand and runs one frame before the test acts. A transition first
// closes the curtains of the views; once the views report that they have finished, the controller
// leaves its transition state and the next scene becomes active a frame later. Changing scene
// destroys the old objects, so handles to them must be checked before use.
constexpr int kScenesInBuild = 7;

class SceneController : public uitest::UiTest {
 protected:
  void SetUp() override {
    // Runs first because it resets the session's fade durations to 0, which would undo the value
    // set below.
    UiTest::SetUp();
    for (int i : Registered()) eng.RegisterScene(i, "scene " + std::to_string(i), nullptr);
    eng.SetTargetFrameRate(60);
    // The session and the engine must agree on the rate: a fade of 0.1 s at 60 frames a second is
    // six steps.
    common::Session::TargetFrameRate = 60;
    common::Session::DefaultSceneFadeInDuration = 0.1f;
  }

  // Virtual so that a derived fixture can change the build; SetUp calls it, when the derived
  // override is already in effect.
  virtual std::vector<int> Registered() const {
    std::vector<int> all;
    for (int i = 0; i < kScenesInBuild; ++i) all.push_back(i);
    return all;
  }

  // Build index 0 with a controller and, when asked, an overlay view whose curtain waits inactive.
  void Build(bool withView) {
    eng.LoadSceneNow("scene 0", [&](engine::Scene& s) {
      controller = s.CreateObject("Scene Controller")->AddComponent<COMP_SceneController>();
      if (!withView) return;
      auto* camera = s.CreateObject("Overlay Camera")->AddComponent<engine::Camera>();
      overlay = s.CreateObject("Overlay")->AddComponent<common::COMP_View2DOverlay>();
      overlay->OverlayCamera = camera;
      engine::GameObject* curtainObject = s.CreateObject("Curtain", &overlay->transform());
      curtain = curtainObject->AddComponent<common::COMP_CameraCurtain>();
      curtain->SpriteRenderer = curtainObject->AddComponent<engine::SpriteRenderer>();
      curtain->CurtainMaterial = engine::Material::Create();
      curtainObject->SetActive(false);
      overlay->CameraCurtain = curtain;
      controller->View2DOverlay = overlay;
    }, 0);
    // Lets the components start, so anything a test wants in place for the first frame cannot be
    // added after Build.
    eng.Frame();
  }

  // These become empty when their scene is destroyed, which the waiting loops can test; a raw
  // pointer would dangle.
  engine::Ref<COMP_SceneController> controller;
  engine::Ref<common::COMP_View2DOverlay> overlay;
  engine::Ref<common::COMP_CameraCurtain> curtain;
};

TEST_F(SceneController, AnIndexBeyondTheBuildIsIgnored) {
  Build(true);
  // Valid indices run from 0 to 6, so 7 is the first one outside.
  controller->TransitionToScene(kScenesInBuild);
  EXPECT_FALSE(controller->InTransition());
  EXPECT_FALSE(overlay->IsFading());
  EXPECT_FALSE(curtain->gameObject().activeSelf()) << "nothing fades";
  // Longer than a six-frame fade and the load after it, so a delayed transition would show as
  // well.
  RunFrames(20);
  EXPECT_EQ(eng.activeSceneIndex(), 0);
}

// A build being put together: the start-up scene and the play scene, nothing between them.
class SceneControllerWithGaps : public SceneController {
 protected:
  std::vector<int> Registered() const override { return {0, 3}; }
};

TEST_F(SceneControllerWithGaps, ASceneAboveAMissingOneIsReachedAndTheMissingOneIsLoggedOnce) {
  Build(false);
  // The count is the highest index plus one, so 1 and 2 lie within the range although no scene is
  // registered there.
  EXPECT_EQ(eng.sceneCountInBuildSettings(), 4);
  ::testing::internal::CaptureStderr();
  controller->TransitionToScene(common::GameScenes::SCN_Welcome);
  const std::string log = ::testing::internal::GetCapturedStderr();
  // One line break means one message, and it appears although the fixture has switched the
  // development log off.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("build index 1"), std::string::npos) << log;
  EXPECT_FALSE(controller->InTransition());
  eng.Frame();
  EXPECT_EQ(eng.activeSceneIndex(), 0) << "stays";

  // The refused request must leave the controller able to accept another.
  controller->TransitionToScene(common::GameScenes::SCN_PlayLevel);
  eng.Frame();
  EXPECT_EQ(eng.activeSceneIndex(), static_cast<int>(common::GameScenes::SCN_PlayLevel));
}

TEST_F(SceneController, ASceneWithViewsLoadsOneFrameAfterItsCurtainsFinish) {
  Build(true);
  controller->TransitionToScene(common::GameScenes::SCN_PlayLevel);
  EXPECT_TRUE(controller->InTransition());
  EXPECT_TRUE(curtain->gameObject().activeSelf()) << "the overlay view shows its curtain to close it";
  // Frames until the curtain has closed, and until its view reports that it has.
  int frame = 0;
  int curtainClosed = -1;
  // The handle is tested first, because a scene that changed too early would have destroyed the
  // view.
  while (overlay && overlay->IsFading() && frame < 100) {
    eng.Frame();
    ++frame;
    if (curtainClosed < 0 && !curtain->IsFading()) curtainClosed = frame;
  }
  ASSERT_TRUE(overlay) << "still in the first scene when the view has finished fading";
  EXPECT_GE(curtainClosed, 6) << "0.1 s at 60 frames a second";
  // The view may notice its closed curtain in the same frame or in the next one, but no later.
  EXPECT_LE(frame, curtainClosed + 1);
  EXPECT_EQ(curtain->SpriteRenderer->color().a, 1.0f) << "closed";
  EXPECT_FALSE(controller->InTransition()) << "over in the frame the view finished";
  EXPECT_EQ(eng.activeSceneIndex(), 0);
  eng.Frame();
  EXPECT_EQ(eng.activeSceneIndex(), static_cast<int>(common::GameScenes::SCN_PlayLevel)) << "one frame later";
}

TEST_F(SceneController, TheOverlayViewPutsItsCurtainAwayOnceItIsOpen) {
  // Fading out opens the curtain and has its own duration, which the base SetUp left at 0.
  common::Session::DefaultSceneFadeOutDuration = 0.1f;
  Build(true);
  overlay->Fade(common::FadeDirection::Out);
  EXPECT_TRUE(curtain->gameObject().activeSelf()) << "shown to open";
  // No frame has run since Fade, so the call itself takes the first of the six steps: 1 - 1/6 is
  // about 0.83.
  EXPECT_NEAR(curtain->SpriteRenderer->color().a, 1.0f - 1.0f / 6.0f, 1e-5f) << "one step from closed";
  int frame = 0;
  while (overlay->IsFading() && frame < 100) {
    eng.Frame();
    ++frame;
  }
  EXPECT_GE(frame, 6) << "0.1 s at 60 frames a second";
  EXPECT_EQ(curtain->SpriteRenderer->color().a, 0.0f);
  EXPECT_FALSE(curtain->gameObject().activeSelf()) << "put away again";
}

TEST_F(SceneController, AFadeCutOffBySwitchingItsObjectOffDoesNotHoldTheTransition) {
  struct Case {
    const char* name;
    // What is switched off while the curtains close.
    engine::GameObject* (*switchedOff)(common::COMP_View2D& view, common::COMP_View2DOverlay& overlay);
  };
  const Case cases[] = {
      {"the main view's curtain",
       [](common::COMP_View2D& view, common::COMP_View2DOverlay&) { return &view.CameraCurtain->gameObject(); }},
      {"the overlay view with its curtain",
       [](common::COMP_View2D&, common::COMP_View2DOverlay& o) { return &o.gameObject(); }},
  };
  for (const Case& c : cases) {
    // Also brings the engine back to scene 0 after the previous case has left it.
    Build(true);
    engine::Ref<common::COMP_View2D> view;
    {
      engine::Scene& s = *eng.activeScene();
      engine::GameObject* viewObject = s.CreateObject("Main View");
      view = viewObject->AddComponent<common::COMP_View2D>();
      view->MainCamera = s.CreateObject("Main Camera", &viewObject->transform())->AddComponent<engine::Camera>();
      engine::GameObject* curtainObject = s.CreateObject("Main Curtain", &viewObject->transform());
      auto* mainCurtain = curtainObject->AddComponent<common::COMP_CameraCurtain>();
      mainCurtain->SpriteRenderer = curtainObject->AddComponent<engine::SpriteRenderer>();
      mainCurtain->CurtainMaterial = engine::Material::Create();
      view->CameraCurtain = mainCurtain;
      // The controller's first frame has already run inside Build, so this late view is set up by
      // hand, once its camera and curtain are assigned.
      view->Setup();
    }
    controller->View2D = view;
    controller->TransitionToScene(common::GameScenes::SCN_LevelCompletion);
    RunFrames(2);
    // Two frames into a six-step fade, both curtains must still be moving, or switching one off
    // would test nothing.
    ASSERT_TRUE(view->IsFading() && overlay->IsFading()) << c.name << ": both curtains are closing";
    // The fade of an inactive object cannot finish, so a controller waiting for it would never
    // load the next scene.
    c.switchedOff(*view, *overlay)->SetActive(false);
    int frame = 0;
    while (eng.activeSceneIndex() == 0 && frame < 60) {
      eng.Frame();
      ++frame;
    }
    EXPECT_EQ(eng.activeSceneIndex(), static_cast<int>(common::GameScenes::SCN_LevelCompletion))
        << c.name << " switched off mid-fade: the scene still changes";
    // About four steps remain for a curtain left running, plus the frames for the report and the
    // load, so ten allows no long timeout.
    EXPECT_LE(frame, 10) << c.name;
  }
}

// A script whose set-up throws something that is no standard exception.
class ThrowingScript : public common::ABS_GameObjectBase, public common::ISceneScript {
 public:
  // An int passes by a handler for std::exception; only a catch-all stops it.
  bool Setup() override { throw 7; }
};

TEST_F(SceneController, AScriptThatThrowsAnythingLeavesTheSetUpGoingOn) {
  common::DEV_Log::Enabled = true;
  // Loaded directly instead of through Build, which would run the first frame before the script
  // and the volume callback were assigned.
  eng.LoadSceneNow("scene 0", [&](engine::Scene& s) {
    controller = s.CreateObject("Scene Controller")->AddComponent<COMP_SceneController>();
    controller->SceneScript = s.CreateObject("Script")->AddComponent<ThrowingScript>();
    controller->PlayerAudioVolume = [] { return std::optional<float>(0.0f); };
  }, 0);
  ::testing::internal::CaptureStderr();
  // The set-up happens in this frame, so the capture of the error stream has to enclose it.
  eng.Frame();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Script failed in its set-up."), std::string::npos) << log;
  // A volume of 0 shows as paused audio, which proves that the set-up went on past the failed
  // script.
  EXPECT_TRUE(eng.audio().paused()) << "the player's volume of 0 is still applied";
  RunFrames(2);
  EXPECT_EQ(eng.activeSceneIndex(), 0);
}

TEST_F(SceneController, ASceneWithoutViewsLoadsAtOnce) {
  Build(false);
  controller->TransitionToScene(common::GameScenes::SCN_Welcome);
  // With no curtain to wait for, a single frame is enough, against six or more with a view.
  eng.Frame();
  EXPECT_EQ(eng.activeSceneIndex(), static_cast<int>(common::GameScenes::SCN_Welcome));
}

}  // namespace
