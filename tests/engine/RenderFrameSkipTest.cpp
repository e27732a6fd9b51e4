// A frame that would draw exactly what the last one drew is not drawn again, so a still screen
// costs no drawing; any change that shows (a move, a colour, new pixels in a texture, the camera,
// the target's size) has the frame drawn. The scene drawer draws here into an SDL software
// renderer over a surface whose pixels the cases read back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "RenderTestScene.h"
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
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface_);
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_TRUE(renderer_);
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

  engine::SurfacePtr surface_;
  struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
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

TEST_F(FrameSkip, ANewTargetSizeIsDrawn) {
  ASSERT_TRUE(Draw());
  EXPECT_TRUE(Draw(kWidth / 2, kHeight / 2));
  EXPECT_FALSE(Draw(kWidth / 2, kHeight / 2));
}

}  // namespace
