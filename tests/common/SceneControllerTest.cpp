// Leaving a scene through its controller: a transition waits for the views' curtains and loads the
// next scene by build index; indices outside the build are ignored.
#include <gtest/gtest.h>

#include "SceneUiFixture.h"
#include "common/components/COMP_CameraCurtain.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2DOverlay.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace {

using common::COMP_SceneController;

constexpr int kScenesInBuild = 7;

class SceneController : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    for (int i = 0; i < kScenesInBuild; ++i) eng.RegisterScene(i, "scene " + std::to_string(i), nullptr);
    eng.SetTargetFrameRate(60);
    common::Session::TargetFrameRate = 60;
    common::Session::DefaultSceneFadeInDuration = 0.1f;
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
    eng.Frame();
  }

  engine::Ref<COMP_SceneController> controller;
  engine::Ref<common::COMP_View2DOverlay> overlay;
  engine::Ref<common::COMP_CameraCurtain> curtain;
};

TEST_F(SceneController, AnIndexBeyondTheBuildIsIgnored) {
  Build(true);
  controller->TransitionToScene(kScenesInBuild);
  EXPECT_FALSE(controller->InTransition());
  EXPECT_FALSE(overlay->IsFading());
  EXPECT_FALSE(curtain->gameObject().activeSelf()) << "nothing fades";
  RunFrames(20);
  EXPECT_EQ(eng.activeSceneIndex(), 0);
}

TEST_F(SceneController, ASceneWithViewsLoadsOneFrameAfterItsCurtainsFinish) {
  Build(true);
  controller->TransitionToScene(common::GameScenes::SCN_PlayLevel);
  EXPECT_TRUE(controller->InTransition());
  EXPECT_TRUE(curtain->gameObject().activeSelf()) << "the overlay view shows its curtain to close it";
  // Frames until the curtain has closed, and until its view reports that it has.
  int frame = 0;
  int curtainClosed = -1;
  while (overlay && overlay->IsFading() && frame < 100) {
    eng.Frame();
    ++frame;
    if (curtainClosed < 0 && !curtain->IsFading()) curtainClosed = frame;
  }
  ASSERT_TRUE(overlay) << "still in the first scene when the view has finished fading";
  EXPECT_GE(curtainClosed, 6) << "0.1 s at 60 frames a second";
  EXPECT_LE(frame, curtainClosed + 1);
  EXPECT_EQ(curtain->SpriteRenderer->color().a, 1.0f) << "closed";
  EXPECT_FALSE(controller->InTransition()) << "over in the frame the view finished";
  EXPECT_EQ(eng.activeSceneIndex(), 0);
  eng.Frame();
  EXPECT_EQ(eng.activeSceneIndex(), static_cast<int>(common::GameScenes::SCN_PlayLevel)) << "one frame later";
}

TEST_F(SceneController, ASceneWithoutViewsLoadsAtOnce) {
  Build(false);
  controller->TransitionToScene(common::GameScenes::SCN_Welcome);
  eng.Frame();
  EXPECT_EQ(eng.activeSceneIndex(), static_cast<int>(common::GameScenes::SCN_Welcome));
}

}  // namespace
