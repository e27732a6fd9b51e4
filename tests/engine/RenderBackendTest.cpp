// The window and off-screen backends draw the same frame, keep it for screenshots and pixel probes,
// and follow a change of size.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <random>

#include "RenderTestScene.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Scene;
using rendertest::Describe;
using rendertest::Near;
using rendertest::ToPixel;

fs::path FreshPng() {
  std::random_device rd;
  return fs::temp_directory_path() / ("polylink-shot-" + std::to_string(rd()) + std::to_string(rd()) + ".png");
}

class BackendTest : public rendertest::RenderScene {
 protected:
  // Blue background, a red square in the left half and a green one top-right.
  void Build() {
    engine.LoadSceneNow("backend", [&](Scene& s) {
      AddCamera(s, Color::Blue());
      AddSquare(s, Color::Red(), {-4.0f, 0.0f, 0.0f}, 4.0f);
      AddSquare(s, Color::Green(), {6.0f, 4.0f, 0.0f}, 2.0f);
    });
  }
  void ExpectFrame(int w, int h) {
    // The square centres in pixels for this size (16 x 12 units visible only at 160 x 120; the
    // camera keeps its height of 12 units at any size).
    const float ppu = static_cast<float>(h) / 12.0f;
    const auto px = [&](float wx, float wy) {
      return std::pair{static_cast<int>(static_cast<float>(w) / 2.0f + wx * ppu), static_cast<int>(static_cast<float>(h) / 2.0f + wy * ppu)};
    };
    const auto [rx, ry] = px(-4.0f, 0.0f);
    const auto [gx, gy] = px(6.0f, 4.0f);
    EXPECT_TRUE(Near(At(rx, ry), ToPixel(Color::Red()))) << Describe(At(rx, ry));
    EXPECT_TRUE(Near(At(gx, gy), ToPixel(Color::Green()))) << Describe(At(gx, gy));
    EXPECT_TRUE(Near(At(w / 2, 2), ToPixel(Color::Blue())));
    EXPECT_FALSE(engine.renderer().ReadPixel(w, 0).has_value());
    EXPECT_FALSE(engine.renderer().ReadPixel(0, -1).has_value());
  }
  void ExpectScreenshot(int w, int h) {
    const fs::path shot = FreshPng();
    ASSERT_TRUE(engine.renderer().SaveScreenshot(shot.string()));
    engine::SurfacePtr back(IMG_Load(shot.string().c_str()));
    fs::remove(shot);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, w);
    EXPECT_EQ(back->h, h);
    // The image has rows top first: the green square (upper right) is in its upper half.
    auto tex = engine::Texture::FromSurface(back.get());
    const float ppu = static_cast<float>(h) / 12.0f;
    const int gx = static_cast<int>(static_cast<float>(w) / 2.0f + 6.0f * ppu);
    const int gy = static_cast<int>(static_cast<float>(h) / 2.0f - 4.0f * ppu);
    EXPECT_TRUE(Near(tex->GetPixel(gx, gy), ToPixel(Color::Green()))) << Describe(tex->GetPixel(gx, gy));
  }
};

TEST_F(BackendTest, SoftwareFrameIsReadableAndWritesPng) {
  Build();
  engine.Frame();
  ExpectFrame(kWidth, kHeight);
  ExpectScreenshot(kWidth, kHeight);
  EXPECT_FALSE(engine.renderer().SaveScreenshot("/nonexistent-folder/shot.png"));

  engine.renderer().Resize(240, 90);
  EXPECT_EQ(engine.renderer().width(), 240);
  EXPECT_EQ(engine.renderer().height(), 90);
  engine.Frame();
  ExpectFrame(240, 90);
}

TEST_F(BackendTest, WindowFrameIsReadableAndWritesPng) {
  // The test main selects SDL's dummy video driver: a real window and renderer without a display.
  auto window = engine::CreateWindowRenderBackend(engine::WindowOptions{.title = "test", .width = 200, .height = 150});
  ASSERT_TRUE(window) << SDL_GetError();
  EXPECT_NE(window->windowId(), 0u);
  const int w = window->width();
  const int h = window->height();
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 150);
  engine.SetRenderBackend(std::move(window));
  Build();
  engine.Frame();
  ExpectFrame(w, h);
  ExpectScreenshot(w, h);
}

}  // namespace
