// A frame that changes part of the picture is drawn only there, over the last frame kept in the
// target: the part is the old and new boxes of what moved, changed colour or went away, and a
// change of the camera is the whole frame. Drawn in part, a frame comes out pixel for pixel as the
// same frame drawn whole, through SDL's OpenGL renderer (the window's) drawing into a kept texture.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POLYLINK_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define POLYLINK_LSAN 1
#endif
#ifdef POLYLINK_LSAN
#include <sanitizer/lsan_interface.h>
#endif

#include "RenderTestScene.h"
#include "engine/render/DirtyRegion.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneDrawer.h"

namespace {

using engine::Color;
using engine::Vec3;

// SDL rows run down from the top; the scene's world origin is at pixel (80, 60), 10 pixels a unit.
SDL_Rect WorldBox(float x, float y, float side) {
  const float half = side * 0.5f;
  return SDL_Rect{static_cast<int>(80.0f + (x - half) * 10.0f), static_cast<int>(60.0f - (y + half) * 10.0f),
                  static_cast<int>(side * 10.0f), static_cast<int>(side * 10.0f)};
}

bool Covers(const engine::DirtyRegion& region, const SDL_Rect& box) {
  // Every pixel of the box lies in one of the rectangles.
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      bool in = false;
      for (int i = 0; i < region.count() && !in; ++i) {
        const SDL_Point p{x, y};
        in = SDL_PointInRect(&p, &region.rect(i)) == SDL_TRUE;
      }
      if (!in) return false;
    }
  }
  return true;
}

bool Touches(const engine::DirtyRegion& region, const SDL_Rect& box) {
  for (int i = 0; i < region.count(); ++i) {
    if (SDL_HasIntersection(&region.rect(i), &box) == SDL_TRUE) return true;
  }
  return false;
}

class DirtyArea : public rendertest::RenderScene {
 public:  // the table's changes reach into the scene
  void SetUp() override {
    RenderScene::SetUp();
    ASSERT_TRUE(rendertest::OpenSoftwareTarget(kWidth, kHeight, surface_, renderer_));
    drawer_ = std::make_unique<engine::SceneDrawer>(renderer_.get());
    drawer_->SetKeepsPixels(true);
    engine.LoadSceneNow("dirty", [&](engine::Scene& s) {
      camera = AddCamera(s, Color::Blue());
      // A backdrop over the whole frame, which a camera move moves. A picture with its colour in
      // its texels and a little translucent, so that the camera's colour shows through it: a plain
      // white one is drawn as a fill of the view (which a camera move leaves as it is), and an
      // opaque one over the view hides the camera's colour.
      auto* backdrop = AddSquare(s, Color{1.0f, 1.0f, 1.0f, 0.8f}, {0.0f, 0.0f, 1.0f}, 20.0f, -1);
      backdrop->SetSprite(engine::Sprite::Create(rendertest::SolidTexture(Color{0.2f, 0.2f, 0.6f, 1.0f}), {}, {0.5f, 0.5f}, 8.0f / 20.0f));
      // Two nodes of one picture, drawn in one batch, and a third of its own.
      left = AddSquare(s, Color::Red(), {-4.0f, 0.0f, 0.0f}, 2.0f);
      right = AddSquare(s, Color::Green(), {4.0f, 0.0f, 0.0f}, 2.0f);
      right->SetSprite(left->sprite());
      top = AddSquare(s, Color::White(), {0.0f, 3.0f, 0.0f}, 2.0f);
    });
  }
  bool Draw() { return drawer_->Draw(*engine.activeScene(), kWidth, kHeight); }

  engine::SurfacePtr surface_;
  engine::SdlRendererPtr renderer_;
  std::unique_ptr<engine::SceneDrawer> drawer_;
  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* left = nullptr;
  engine::SpriteRenderer* right = nullptr;
  engine::SpriteRenderer* top = nullptr;
};

struct AreaCase {
  std::string name;
  std::function<void(DirtyArea&)> change;
  bool whole;
  /// Boxes the part must cover, and boxes it must leave alone.
  std::vector<SDL_Rect> covered;
  std::vector<SDL_Rect> untouched;
};

class DirtyAreaCase : public DirtyArea, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(DirtyAreaCase, IsTheChangedPartOrTheWholeFrame) {
  const AreaCase& c = GetParam();
  ASSERT_TRUE(Draw());
  EXPECT_TRUE(drawer_->lastChange().whole()) << "the first frame is drawn whole";
  c.change(*this);
  ASSERT_TRUE(Draw()) << "the change was not drawn";
  const engine::DirtyRegion& region = drawer_->lastChange();
  ASSERT_EQ(region.whole(), c.whole) << region.count() << " rectangles, " << region.area() << " pixels";
  if (c.whole) return;
  EXPECT_LE(region.count(), engine::DirtyRegion::kMaxRects);
  for (const SDL_Rect& box : c.covered) {
    EXPECT_TRUE(Covers(region, box)) << "box at " << box.x << "," << box.y << " " << box.w << "x" << box.h << " not covered";
  }
  for (const SDL_Rect& box : c.untouched) {
    EXPECT_FALSE(Touches(region, box)) << "box at " << box.x << "," << box.y << " " << box.w << "x" << box.h << " drawn again";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Render, DirtyAreaCase,
    ::testing::Values(
        // The moved node's old and new places; its batch neighbour and the other node stay.
        AreaCase{"OneNodeMoved", [](DirtyArea& t) { t.left->transform().SetPosition({-2.0f, -1.0f, 0.0f}); }, false,
                 {WorldBox(-4.0f, 0.0f, 2.0f), WorldBox(-2.0f, -1.0f, 2.0f)},
                 {WorldBox(4.0f, 0.0f, 1.6f), WorldBox(0.0f, 3.0f, 1.6f)}},
        AreaCase{"SpriteColour", [](DirtyArea& t) { t.right->SetColor(Color::Black()); }, false, {WorldBox(4.0f, 0.0f, 2.0f)},
                 {WorldBox(-4.0f, 0.0f, 1.6f), WorldBox(0.0f, 3.0f, 1.6f)}},
        AreaCase{"SpriteRemoved", [](DirtyArea& t) { t.top->SetEnabled(false); }, false, {WorldBox(0.0f, 3.0f, 2.0f)},
                 {WorldBox(-4.0f, 0.0f, 1.6f), WorldBox(4.0f, 0.0f, 1.6f)}},
        // New pixels in a texture change every place that draws it.
        AreaCase{"TexturePixels", [](DirtyArea& t) { rendertest::FillRect(*t.left->sprite()->texture(), 0, 0, 4, 4, Color::Black()); },
                 false, {WorldBox(-4.0f, 0.0f, 2.0f), WorldBox(4.0f, 0.0f, 2.0f)}, {WorldBox(0.0f, 3.0f, 1.6f)}},
        AreaCase{"CameraMoved", [](DirtyArea& t) { t.camera->transform().SetPosition({0.5f, 0.0f, -10.0f}); }, true, {}, {}},
        AreaCase{"Background", [](DirtyArea& t) { t.camera->SetBackgroundColor(Color::Green()); }, true, {}, {}}),
    [](const ::testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

TEST_F(DirtyArea, AChangeOutsideTheTargetDrawsNothing) {
  ASSERT_TRUE(Draw());
  left->transform().SetPosition({-30.0f, 0.0f, 0.0f});
  ASSERT_TRUE(Draw()) << "the node leaving the frame is drawn";
  left->transform().SetPosition({-40.0f, 0.0f, 0.0f});
  EXPECT_FALSE(Draw()) << "a move wholly outside the frame was drawn";
}

TEST(DirtyRegionTest, MergesOverlapsKeepsAFewRectanglesAndTurnsWholeWhenLarge) {
  engine::DirtyRegion region;
  region.Reset(1000, 1000);
  EXPECT_TRUE(region.empty());
  region.Add(SDL_Rect{-50, -50, 60, 60});  // clipped to the target
  ASSERT_EQ(region.count(), 1);
  EXPECT_EQ(region.area(), 100);
  region.Add(SDL_Rect{5, 5, 10, 10});  // overlaps the first: one rectangle
  EXPECT_EQ(region.count(), 1);
  EXPECT_EQ(region.area(), 15 * 15);
  // Far apart, as many as are kept; one more merges the closest two.
  for (int i = 1; i <= engine::DirtyRegion::kMaxRects; ++i) region.Add(SDL_Rect{i * 200, i * 150, 20, 20});
  EXPECT_EQ(region.count(), engine::DirtyRegion::kMaxRects);
  for (int i = 1; i <= engine::DirtyRegion::kMaxRects; ++i) {
    const SDL_Rect box{i * 200, i * 150, 20, 20};
    bool covered = false;
    for (int r = 0; r < region.count(); ++r) {
      SDL_Rect in{};
      covered = covered || (SDL_IntersectRect(&box, &region.rect(r), &in) == SDL_TRUE && in.w == 20 && in.h == 20);
    }
    EXPECT_TRUE(covered) << "box " << i;
  }
  for (int a = 0; a < region.count(); ++a) {
    for (int b = a + 1; b < region.count(); ++b) EXPECT_FALSE(SDL_HasIntersection(&region.rect(a), &region.rect(b)));
  }
  EXPECT_FALSE(region.whole());
  region.Add(SDL_Rect{0, 0, 900, 700});
  EXPECT_TRUE(region.whole());
  EXPECT_EQ(region.area(), 1000 * 1000);
  region.Reset(1000, 1000);
  region.Add(SDL_Rect{2000, 0, 10, 10});  // outside
  EXPECT_TRUE(region.empty());
}

// --- pixel for pixel, through the OpenGL renderer ----------------------------------------------------

// SDL's "offscreen" video driver gives the window backend an OpenGL context without a display (EGL),
// as a window under Xvfb has one; skipped where neither is there.
class PartFrames : public rendertest::RenderScene {
 protected:
  void SetUp() override {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "video is already open with another driver";
#ifdef POLYLINK_LSAN
    // Mesa's EGL keeps what it sets up until the process ends (and unloads its driver, so the
    // report cannot even name it); the drawing code under test runs under the leak check in the
    // cases above.
    __lsan_disable();
    leakCheckOff_ = true;
#endif
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    auto window = engine::CreateWindowRenderBackend(engine::WindowOptions{.title = "part", .width = kWidth, .height = kHeight});
    if (!window) GTEST_SKIP() << "no offscreen window: " << SDL_GetError();
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(window->windowId()));
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
      GTEST_SKIP() << "no OpenGL renderer offscreen";
    }
    engine.SetRenderBackend(std::move(window));
  }
  void TearDown() override {
    engine.SetRenderBackend(engine::CreateNullRenderBackend(kWidth, kHeight));
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#ifdef POLYLINK_LSAN
    if (leakCheckOff_) __lsan_enable();
#endif
  }
  bool leakCheckOff_ = false;
  // The last frame as the backend keeps it (ARGB rows, top first).
  std::vector<Uint32> Frame(const std::string& name) {
    const std::string path = ::testing::TempDir() + "/part-" + name + ".png";
    EXPECT_TRUE(engine.renderer().SaveScreenshot(path));
    engine::SurfacePtr loaded(IMG_Load(path.c_str()));
    std::vector<Uint32> out;
    if (!loaded) return out;
    engine::SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
      out.insert(out.end(), row, row + argb->w);
    }
    return out;
  }
};

TEST_F(PartFrames, ADragDrawnInPartEqualsEachFrameDrawnWhole) {
  engine::SpriteRenderer* dragged = nullptr;
  engine::SpriteRenderer* other = nullptr;
  engine.LoadSceneNow("drag", [&](engine::Scene& s) {
    AddCamera(s, Color{0.1f, 0.2f, 0.3f, 1.0f});
    // A textured backdrop of its own colours, half-transparent pieces over it, one of them dragged.
    engine::SpriteRenderer* back = AddSquare(s, Color::White(), {0.0f, 0.0f, 1.0f}, 14.0f, -1);
    auto texture = rendertest::SolidTexture(Color{1.0f, 0.9f, 0.1f, 1.0f}, 16, 16);
    rendertest::FillRect(*texture, 0, 0, 8, 8, Color::Red());
    rendertest::FillRect(*texture, 8, 8, 8, 8, Color::Blue());
    back->SetSprite(engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 16.0f / 14.0f));
    dragged = AddSquare(s, Color{0.2f, 0.9f, 0.4f, 0.6f}, {-5.0f, -2.0f, 0.0f}, 2.5f, 2);
    other = AddSquare(s, Color{0.9f, 0.3f, 0.8f, 0.7f}, {1.0f, 1.0f, 0.0f}, 3.0f, 1);
    dragged->transform().SetRotation(engine::QuatFromEuler(engine::Vec3(0.0f, 0.0f, 17.0f)));
  });
  engine.Frame();
  const std::uint64_t whole = static_cast<std::uint64_t>(kWidth) * kHeight;
  int partFrames = 0;
  for (int f = 1; f <= 24; ++f) {
    // The finger drags the piece across the other one; halfway the other changes colour, near the
    // end it goes.
    dragged->transform().SetPosition({-5.0f + 0.45f * static_cast<float>(f), -2.0f + 0.23f * static_cast<float>(f), 0.0f});
    if (f == 12) other->SetColor(Color{0.3f, 0.3f, 0.9f, 0.5f});
    if (f == 20) other->SetEnabled(false);
    const std::uint64_t before = engine.renderer().drawnPixels();
    engine.Frame();
    if (engine.renderer().drawnPixels() - before < whole) ++partFrames;
    const std::vector<Uint32> part = Frame("part");
    engine.renderer().DrawNextFrame();
    engine.renderer().Render(*engine.activeScene());
    const std::vector<Uint32> full = Frame("whole");
    ASSERT_EQ(part.size(), full.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < part.size(); ++i) differ += part[i] != full[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << "frame " << f << ": pixels drawn in part differ from the whole frame";
  }
  EXPECT_GE(partFrames, 20) << "the drag's frames were not drawn in part";
}

}  // namespace
