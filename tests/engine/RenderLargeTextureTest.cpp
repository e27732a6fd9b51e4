// A picture drawn larger than the screen, as a background is: SDL's software renderer maps a
// texture wrongly across a very large triangle (the picture came out sheared, with a seam), so the
// frame must still show every part of the picture where it belongs. These frames come from that
// renderer at a full window's size.
#include <gtest/gtest.h>

#include <array>

#include "RenderTestScene.h"

namespace {

using engine::Color;
using rendertest::Describe;
using rendertest::Near;
using rendertest::ToPixel;

// 1280 x 720 pixels, 72 a unit (an overlay-sized camera), the world origin at pixel (640, 360).
class LargeTextureTest : public rendertest::RenderScene {
 protected:
  static constexpr int kW = 1280;
  static constexpr int kH = 720;
  static constexpr float kPixelsPerUnit = 72.0f;

  void SetUp() override { engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(kW, kH)); }

  engine::Pixel Probe(float x, float y) {
    return At(static_cast<int>(kW / 2 + x * kPixelsPerUnit), static_cast<int>(kH / 2 + y * kPixelsPerUnit));
  }
};

TEST_F(LargeTextureTest, APictureLargerThanTheScreenShowsEachStripeInItsPlace) {
  // Eight upright stripes of distinct colours across a picture of 1224 x 612 pixels, drawn larger.
  const std::array<Color, 8> stripes{Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f},
                                     Color{0.0f, 0.0f, 1.0f, 1.0f}, Color{1.0f, 1.0f, 0.0f, 1.0f},
                                     Color{0.0f, 1.0f, 1.0f, 1.0f}, Color{1.0f, 0.0f, 1.0f, 1.0f},
                                     Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{0.5f, 0.5f, 0.5f, 1.0f}};
  auto tex = engine::Texture::Create(1224, 612, "stripes");
  for (int i = 0; i < 8; ++i) rendertest::FillRect(*tex, i * 153, 0, 153, 612, stripes[static_cast<std::size_t>(i)]);
  // 20 by 10 units: it overhangs the 17.8 by 10 screen on both sides, centred.
  constexpr float kWidth = 20.0f;
  engine.LoadSceneNow("picture", [&](engine::Scene& s) {
    engine::GameObject* cam = s.CreateObject("camera");
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    auto* r = s.CreateObject("picture")->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprite::Create(tex));
    r->SetSize(engine::Vec2(kWidth, kWidth / 2.0f));
  });
  engine.Frame();
  // The middles of the stripes that are on screen (units from the centre), low, middle and high.
  for (int i = 1; i < 7; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) * kWidth / 8.0f - kWidth / 2.0f;
    for (float y : {-4.5f, 0.0f, 4.5f}) {
      const engine::Pixel p = Probe(x, y);
      EXPECT_TRUE(Near(p, ToPixel(stripes[static_cast<std::size_t>(i)])))
          << "stripe " << i << " at " << x << "," << y << ": " << Describe(p);
    }
  }
}

}  // namespace
