// The background picture behind the welcome and play scenes reaches every edge of the window, from
// 4:3 to an ultrawide 21:9, opened at that shape or resized to it while the scene is open.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/components/COMP_View2D.h"
#include "common/constants/Enums.h"
#include "content/GameSceneFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_CameraBackground.h"

namespace {

using Scenes = common::GameScenes;

constexpr int kSettleFrames = 60;

class BackgroundCover : public contenttest::GameSceneTest {
 protected:
  /// Fails unless the scene's background picture covers what its main camera shows.
  void ExpectCovered(const std::string& where) {
    SCOPED_TRACE(where);
    const auto* view = engine.activeScene()->FindObjectOfType<common::COMP_View2D>();
    ASSERT_NE(view, nullptr);
    const engine::Camera* camera = view->MainCamera.get();
    ASSERT_NE(camera, nullptr);
    const auto* background = engine.activeScene()->FindObjectOfType<game::GCOMP_CameraBackground>();
    ASSERT_NE(background, nullptr) << "no background picture";
    const auto* sprite = background->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(sprite != nullptr && sprite->sprite());

    const engine::Vec3 c = camera->transform().position();
    const float h = camera->orthographicSize();
    const float w = h * camera->aspect();
    const engine::Vec3 p = background->transform().position();
    const engine::Vec3 scale = background->transform().lossyScale();
    const engine::Vec2 size = sprite->drawnSize() * engine::Vec2(scale.x, scale.y);
    const engine::Vec2 pivot = sprite->sprite()->pivot();
    const float left = p.x - size.x * pivot.x;
    const float bottom = p.y - size.y * pivot.y;
    // Exactly edge to edge where the window is wider than the picture's own shape.
    constexpr float kSlack = 1e-3f;
    EXPECT_LE(left, c.x - w + kSlack) << "the picture stops short of the left edge";
    EXPECT_GE(left + size.x, c.x + w - kSlack) << "the picture stops short of the right edge";
    EXPECT_LE(bottom, c.y - h + kSlack) << "the picture stops short of the bottom edge";
    EXPECT_GE(bottom + size.y, c.y + h - kSlack) << "the picture stops short of the top edge";
  }
};

TEST_F(BackgroundCover, ThePictureReachesEveryEdgeAtEveryWidthAndAfterAResize) {
  const std::pair<int, int> shapes[] = {{1024, 768}, {1280, 720}, {2560, 1080}, {3440, 1440}};
  for (const Scenes scene : {Scenes::SCN_Welcome, Scenes::SCN_PlayLevel}) {
    for (const auto& [width, height] : shapes) {
      const std::string shape = std::to_string(width) + "x" + std::to_string(height);
      Reset();
      engine.renderer().Resize(width, height);
      ASSERT_TRUE(StartUp());
      ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(scene)));
      Frames(kSettleFrames);
      ExpectCovered(std::string(common::EnumName(scene)) + " opened at " + shape);
    }
    // Opened at 16:9, then made ultrawide.
    Reset();
    engine.renderer().Resize(1280, 720);
    ASSERT_TRUE(StartUp());
    ASSERT_TRUE(engine.LoadSceneNow(static_cast<int>(scene)));
    Frames(kSettleFrames);
    engine.renderer().Resize(3440, 1440);
    Frames(2);
    ExpectCovered(std::string(common::EnumName(scene)) + " resized from 1280x720 to 3440x1440");
  }
}

}  // namespace
