// A picture drawn larger than the screen, as a background is: SDL's software renderer maps a
// texture wrongly across a very large triangle (the picture came out sheared, with a seam), so the
// frame must still show every part of the picture where it belongs. These frames come from that
// renderer at a full window's size.
#include <gtest/gtest.h>

#include <array>

#include "RenderTestScene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Color;
using rendertest::Describe;
using rendertest::Near;
using rendertest::ToPixel;

const std::array<Color, 8> kStripes{Color{1.0f, 0.0f, 0.0f, 1.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f},
                                    Color{0.0f, 0.0f, 1.0f, 1.0f}, Color{1.0f, 1.0f, 0.0f, 1.0f},
                                    Color{0.0f, 1.0f, 1.0f, 1.0f}, Color{1.0f, 0.0f, 1.0f, 1.0f},
                                    Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{0.5f, 0.5f, 0.5f, 1.0f}};

// Eight upright stripes of distinct colours across the texture.
std::shared_ptr<engine::Texture> Stripes(int width, int height) {
  auto tex = engine::Texture::Create(width, height, "stripes");
  for (int i = 0; i < 8; ++i) rendertest::FillRect(*tex, i * width / 8, 0, width / 8, height, kStripes[static_cast<std::size_t>(i)]);
  return tex;
}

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
  // A picture of 1224 x 612 pixels, drawn larger.
  auto tex = Stripes(1224, 612);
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
      EXPECT_TRUE(Near(p, ToPixel(kStripes[static_cast<std::size_t>(i)])))
          << "stripe " << i << " at " << x << "," << y << ": " << Describe(p);
    }
  }
}

TEST_F(LargeTextureTest, ARepeatingTextureOverTheWholeScreenShowsEachStripeInItsPlace) {
  // A cloud layer's case: a large texture repeated one and a half times across a mesh wider than
  // the screen (before, the renderer read past the texture and the run crashed).
  constexpr float kWidth = 20.0f;
  constexpr float kRepeats = 1.5f;
  engine.LoadSceneNow("layer", [&](engine::Scene& s) {
    engine::GameObject* cam = s.CreateObject("camera");
    cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    auto mesh = engine::Mesh::Quad(kWidth, 10.0f);
    std::vector<engine::Vec2> uv = mesh->uv();
    for (engine::Vec2& corner : uv) corner.x *= kRepeats;
    mesh->SetUV(std::move(uv));
    auto* r = s.CreateObject("layer")->AddComponent<engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetMaterial(engine::Material::Create(Color::White(), Stripes(2048, 1024)));
  });
  engine.Frame();
  // A stripe is kWidth / kRepeats / 8 units wide; probe the middles of those wholly on screen.
  const float stripe = kWidth / kRepeats / 8.0f;
  for (int k = 0; k < 12; ++k) {
    const float x = -kWidth / 2.0f + (static_cast<float>(k) + 0.5f) * stripe;
    if (std::abs(x) > 8.5f) continue;
    for (float y : {-4.5f, 0.0f, 4.5f}) {
      const engine::Pixel p = Probe(x, y);
      EXPECT_TRUE(Near(p, ToPixel(kStripes[static_cast<std::size_t>(k % 8)]))) << "stripe " << k << " at " << x << "," << y << ": " << Describe(p);
    }
  }
}

}  // namespace
