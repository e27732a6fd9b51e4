// The window backend as a game runs it: a window that keeps no frames has nothing to read back, and
// a hidden window draws nothing at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderTestScene.h"
#include "engine/platform/SdlWindow.h"

namespace {

using engine::Color;
using engine::Scene;
using rendertest::Describe;
using rendertest::Near;
using rendertest::ToPixel;

class WindowBackendTest : public rendertest::RenderScene {
 protected:
  // The test main selects SDL's dummy video driver: a real window and renderer without a display.
  void Open(bool keepFrames) {
    auto window = engine::CreateWindowRenderBackend(
        engine::WindowOptions{.title = "test", .width = 160, .height = 120, .keepFrames = keepFrames});
    ASSERT_TRUE(window) << SDL_GetError();
    engine.SetRenderBackend(std::move(window));
  }
  void Show(const Color& background) {
    engine.LoadSceneNow("backend", [&](Scene& s) { AddCamera(s, background); });
    engine.Frame();
  }
};

TEST_F(WindowBackendTest, WithoutKeptFramesNothingIsReadBack) {
  Open(false);
  Show(Color::Red());
  EXPECT_FALSE(engine.renderer().ReadPixel(10, 10).has_value());
  EXPECT_FALSE(engine.renderer().SaveScreenshot(::testing::TempDir() + "/never.png"));
}

TEST_F(WindowBackendTest, AHiddenWindowDrawsNothing) {
  Open(true);
  Show(Color::Red());
  ASSERT_TRUE(Near(At(10, 10), ToPixel(Color::Red()))) << Describe(At(10, 10));
  SDL_Window* window = engine::GameWindow(engine.renderer());
  ASSERT_NE(window, nullptr);
  SDL_HideWindow(window);
  Show(Color::Green());
  EXPECT_TRUE(Near(At(10, 10), ToPixel(Color::Red()))) << "drawn while hidden: " << Describe(At(10, 10));
  SDL_ShowWindow(window);
  Show(Color::Green());
  EXPECT_TRUE(Near(At(10, 10), ToPixel(Color::Green()))) << Describe(At(10, 10));
}

}  // namespace
