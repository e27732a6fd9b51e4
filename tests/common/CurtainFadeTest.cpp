// The camera curtain's fade: a fixed alpha step per frame from the duration and the target frame
// rate, ending with the closed or open colour.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneUiFixture.h"
#include "common/components/COMP_CameraCurtain.h"
#include "engine/render/Material.h"

namespace {

using common::COMP_CameraCurtain;
using common::FadeDirection;

class CurtainFade : public uitest::UiTest {
 protected:
  COMP_CameraCurtain* MakeCurtain() {
    COMP_CameraCurtain* curtain = nullptr;
    eng.LoadSceneNow("curtain", [&](engine::Scene& s) {
      engine::GameObject* go = s.CreateObject("Curtain");
      curtain = go->AddComponent<COMP_CameraCurtain>();
      curtain->SpriteRenderer = go->AddComponent<engine::SpriteRenderer>();
      curtain->CurtainMaterial = engine::Material::Create();
      curtain->CurtainColor = engine::Color(0.2f, 0.3f, 0.4f, 0.5f);
    });
    return curtain;
  }
  float Alpha(const COMP_CameraCurtain& c) const { return c.SpriteRenderer->color().a; }
};

TEST_F(CurtainFade, StepsByDurationAndFrameRate) {
  struct Case {
    const char* name;
    FadeDirection direction;
    float duration;
    int steps;  // the first one runs when the fade starts, then one at the end of every frame
    float endAlpha;
  };
  const Case cases[] = {
      {"closing in 0.5 s at 60 fps", FadeDirection::In, 0.5f, 30, 1.0f},
      {"opening in 0.5 s at 60 fps", FadeDirection::Out, 0.5f, 30, 0.0f},
      {"closing at once", FadeDirection::In, 0.0f, 1, 1.0f},
      {"opening at once", FadeDirection::Out, 0.0f, 1, 0.0f},
  };
  eng.SetTargetFrameRate(60);
  for (const Case& c : cases) {
    COMP_CameraCurtain* curtain = MakeCurtain();
    EXPECT_EQ(Alpha(*curtain), 1.0f) << c.name << ": closed from its creation";
    curtain->Fade(c.direction, c.duration);
    int steps = 1;
    float previous = c.direction == FadeDirection::In ? 0.0f : 1.0f;
    while (curtain->IsFading() && steps < 100) {
      const float alpha = Alpha(*curtain);
      // 1/30 a step, in float sums.
      EXPECT_NEAR(std::abs(alpha - previous), 1.0f / 30.0f, 1e-5f) << c.name << ", step " << steps;
      previous = alpha;
      eng.Frame();
      ++steps;
    }
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(curtain->SpriteRenderer->color(), engine::Color(0.2f, 0.3f, 0.4f, c.endAlpha)) << c.name;
    eng.Frame();
    EXPECT_EQ(Alpha(*curtain), c.endAlpha) << c.name << ": keeps its last colour";
  }
}

}  // namespace
