// A frame that would draw what the last one drew is not drawn again, so a still screen costs no
// drawing; any change that shows (a move, a colour, new pixels in a texture, the camera, the
// target's size) has the frame drawn, and motion below half a pixel only once it adds up to more. The scene drawer draws here into an SDL software
// renderer over a surface whose pixels the cases read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneDrawer.h"

namespace {

using engine::Color;
using rendertest::Describe;
using rendertest::Near;
using rendertest::ToPixel;

class FrameSkip : public rendertest::RenderScene {
 public:  // the table's changes reach into the scene
  void SetUp() override {
    RenderScene::SetUp();
    ASSERT_TRUE(rendertest::OpenSoftwareTarget(kWidth, kHeight, surface_, renderer_));
    drawer_ = std::make_unique<engine::SceneDrawer>(renderer_.get());
    engine.LoadSceneNow("skip", [&](engine::Scene& s) {
      camera = AddCamera(s, Color::Blue());
      square = AddSquare(s, Color::Red(), {0.0f, 0.0f, 0.0f}, 4.0f);
      texture = rendertest::SolidTexture(Color::White());
      square->SetSprite(engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 2.0f));
    });
  }
  bool Draw(int width = kWidth, int height = kHeight) { return drawer_->Draw(*engine.activeScene(), width, height); }
  // The surface's pixel at (x, y) from the bottom-left, once SDL has drawn what it was sent.
  engine::Pixel Surface(int x, int y) {
    SDL_RenderFlush(renderer_.get());
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + (kHeight - 1 - y) * surface_->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b);
    return engine::Pixel{r, g, b, 255};
  }

  // Every pixel of a surface of the target's size, row by row (ARGB).
  static std::vector<Uint32> Pixels(SDL_Surface* surface) {
    std::vector<Uint32> out;
    for (int y = 0; y < surface->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
      out.insert(out.end(), row, row + surface->w);
    }
    return out;
  }
  // The scene as it is now, drawn by a drawer of its own on a target of its own.
  std::vector<Uint32> DrawnAfresh() {
    engine::SurfacePtr surface;
    engine::SdlRendererPtr renderer;
    if (!rendertest::OpenSoftwareTarget(kWidth, kHeight, surface, renderer)) return {};
    {
      engine::SceneDrawer drawer(renderer.get());
      drawer.Draw(*engine.activeScene(), kWidth, kHeight);
      SDL_RenderFlush(renderer.get());
    }
    return Pixels(surface.get());
  }

  engine::SurfacePtr surface_;
  engine::SdlRendererPtr renderer_;
  std::unique_ptr<engine::SceneDrawer> drawer_;
  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* square = nullptr;
  std::shared_ptr<engine::Texture> texture;
};

TEST_F(FrameSkip, AStillSceneIsDrawnOnceAndKeepsItsPicture) {
  ASSERT_TRUE(Draw());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Draw()) << "frame " << i + 2 << " was drawn again";
  EXPECT_EQ(drawer_->drawnFrames(), 1u);
  EXPECT_TRUE(Near(Surface(80, 60), ToPixel(Color::Red()))) << Describe(Surface(80, 60));
  EXPECT_TRUE(Near(Surface(5, 5), ToPixel(Color::Blue()))) << Describe(Surface(5, 5));
}

struct ChangeCase {
  std::string name;
  std::function<void(FrameSkip&)> change;
  /// Pixel (x, y) and the colour it shows after the change.
  int x;
  int y;
  Color expected;
};

class FrameSkipChange : public FrameSkip, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameSkipChange, IsDrawnOnceThenSkippedAgain) {
  const ChangeCase& c = GetParam();
  ASSERT_TRUE(Draw());
  ASSERT_FALSE(Draw());
  c.change(*this);
  EXPECT_TRUE(Draw()) << "the change was not drawn";
  EXPECT_TRUE(Near(Surface(c.x, c.y), ToPixel(c.expected))) << Describe(Surface(c.x, c.y));
  EXPECT_FALSE(Draw()) << "the frame after the change was drawn again";
}

INSTANTIATE_TEST_SUITE_P(
    Render, FrameSkipChange,
    ::testing::Values(
        ChangeCase{"SpriteMoves", [](FrameSkip& t) { t.square->transform().SetPosition({4.0f, 0.0f, 0.0f}); }, 120, 60,
                   Color::Red()},
        ChangeCase{"SpriteColour", [](FrameSkip& t) { t.square->SetColor(Color::Green()); }, 80, 60, Color::Green()},
        // The same texture with new pixels: the SDL handle is the same, the upload tells.
        ChangeCase{"TexturePixels",
                   [](FrameSkip& t) {
                     rendertest::FillRect(*t.texture, 0, 0, 8, 8, Color::Black());
                   },
                   80, 60, Color::Black()},
        ChangeCase{"CameraBackground", [](FrameSkip& t) { t.camera->SetBackgroundColor(Color::Green()); }, 5, 5,
                   Color::Green()},
        ChangeCase{"RendererOff", [](FrameSkip& t) { t.square->SetEnabled(false); }, 80, 60, Color::Blue()},
        // The target lost or changed its pixels behind the drawer's back.
        ChangeCase{"Invalidated",
                   [](FrameSkip& t) {
                     SDL_FillRect(t.surface_.get(), nullptr, SDL_MapRGB(t.surface_->format, 0, 0, 0));
                     t.drawer_->Invalidate();
                   },
                   80, 60, Color::Red()}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// Motion is measured from the frame on the target, not from the last frame recorded: slow drift is
// drawn once it shows, and a skipped frame is drawn exactly when a screenshot wants it.
TEST_F(FrameSkip, MotionBelowHalfAPixelWaitsUntilItAddsUp) {
  // 10 pixels a unit.
  const auto moveTo = [&](float pixels) { square->transform().SetPosition({pixels / 10.0f, 0.0f, 0.0f}); };
  moveTo(0.9f);
  ASSERT_TRUE(Draw());
  struct Step {
    float at;
    bool drawn;
  };
  // Each frame's distance from the frame last drawn decides, not its step from the frame before.
  for (const Step step : {Step{1.2f, false}, Step{1.3f, false}, Step{1.5f, true}, Step{1.8f, false}, Step{1.7f, false},
                          Step{0.9f, true}, Step{0.9f, false}}) {
    moveTo(step.at);
    EXPECT_EQ(Draw(), step.drawn) << "square at " << step.at << " pixels";
  }
  // 0.2 pixels on: not drawn, though the square's left edge now leaves a column it covered.
  moveTo(1.1f);
  ASSERT_FALSE(Draw());
  SDL_RenderFlush(renderer_.get());
  const std::vector<Uint32> kept = Pixels(surface_.get());
  const std::vector<Uint32> exact = DrawnAfresh();
  ASSERT_NE(kept, exact) << "the case shows no difference; move the square across a pixel's edge";
  const std::uint64_t drawn = drawer_->drawnFrames();
  EXPECT_TRUE(drawer_->DrawLatest());
  EXPECT_EQ(drawer_->drawnFrames(), drawn + 1);
  SDL_RenderFlush(renderer_.get());
  EXPECT_EQ(Pixels(surface_.get()), exact) << "the latest frame is not the one drawn afresh";
  EXPECT_FALSE(drawer_->DrawLatest()) << "the exact frame was drawn twice";
  EXPECT_FALSE(Draw());
}

// The off-screen backend's screenshots and pixels are of the exact last frame, even when it was
// skipped as too close to the one before to show; asked to, it draws a frame whatever it shows.
TEST_F(FrameSkip, TheOffScreenBackendReadsTheExactFrame) {
  engine::RenderBackend& backend = engine.renderer();
  square->transform().SetPosition({0.09f, 0.0f, 0.0f});
  engine.Frame();
  const std::uint64_t drawn = backend.drawnFrames();
  square->transform().SetPosition({0.11f, 0.0f, 0.0f});
  engine.Frame();
  EXPECT_EQ(backend.drawnFrames(), drawn) << "a move of 0.2 pixels was drawn at once";
  const std::vector<Uint32> exact = DrawnAfresh();
  for (int x = 55; x < 66; ++x) {
    const auto pixel = backend.ReadPixel(x, 60);
    ASSERT_TRUE(pixel.has_value());
    const Uint32 want = exact[static_cast<std::size_t>((kHeight - 1 - 60) * kWidth + x)];
    EXPECT_EQ(pixel->r, static_cast<std::uint8_t>(want >> 16)) << "column " << x;
  }
  const std::uint64_t before = backend.drawnFrames();
  engine.Frame();
  EXPECT_EQ(backend.drawnFrames(), before);
  backend.DrawNextFrame();
  engine.Frame();
  EXPECT_EQ(backend.drawnFrames(), before + 1);
}

TEST_F(FrameSkip, ANewTargetSizeIsDrawn) {
  ASSERT_TRUE(Draw());
  EXPECT_TRUE(Draw(kWidth / 2, kHeight / 2));
  EXPECT_FALSE(Draw(kWidth / 2, kHeight / 2));
}

}  // namespace
