// Clip areas in frames of the software renderer: what an object holds draws only inside its clip
// area, nested areas cut to their overlap, and the cache of the area above a renderer follows
// re-parenting and areas that come and go.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/ClipArea2D.h"

namespace {

using engine::ClipArea2D;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using rendertest::Describe;
using rendertest::Near;
using rendertest::ToPixel;

// Builds small scenes around one clipping window, draws them and compares pixels at world
// positions with expected colours. A table covers fixed arrangements: a shared builder makes the
// window, a case alters it, and probes are read after one frame. A second test keeps a single
// scene alive and changes the hierarchy between frames, so that an answer remembered from an
// earlier frame would be noticed. Blue is the background, so a blue probe means nothing was drawn
// there.
struct Probe {
  float x;
  float y;
  Color expected;
};

// Every case starts from a window at the origin whose clip area spans x and y from -2 to 2, holding
// a content object that holds the item: a red square 8 units wide at the origin.
struct Parts {
  GameObject* window = nullptr;
  ClipArea2D* clip = nullptr;
  GameObject* content = nullptr;
  engine::SpriteRenderer* item = nullptr;
};

// The arrange step runs inside the scene builder, after the window is made and before the first
// frame. Probes are in world units.
struct ClipCase {
  const char* name;
  std::function<void(Scene&, Parts&)> arrange;
  std::vector<Probe> probes;
};

class ClipTest : public rendertest::RenderScene {
 protected:
  // The item reaches 4 units from the origin and the clip 2, so a probe at 3 tells a clipped
  // square from a whole one. Window and content sit at the origin unscaled when the item is
  // attached, so attaching does not move it.
  Parts BuildWindow(Scene& s) {
    Parts p;
    AddCamera(s, Color::Blue());
    p.window = s.CreateObject("window");
    p.clip = p.window->AddComponent<ClipArea2D>();
    p.clip->SetRect({-2.0f, -2.0f, 4.0f, 4.0f});
    p.content = s.CreateObject("content", &p.window->transform());
    p.item = AddSquare(s, Color::Red(), {0.0f, 0.0f, 0.0f}, 8.0f);
    p.item->transform().SetParent(&p.content->transform());
    return p;
  }
};

TEST_F(ClipTest, WhatAWindowHoldsDrawsOnlyInsideIt) {
  // Probes come in pairs where possible: one that must show the item and one the item covers but
  // the clip removes. Scrolling is the other way round at y -1.5: the point is inside the clip,
  // but content moved up by 3 starts at y -1.
  const ClipCase cases[] = {
      {"inside drawn, outside cut", [](Scene&, Parts&) {},
       {{0.0f, 0.0f, Color::Red()}, {1.5f, 1.5f, Color::Red()}, {3.0f, 0.0f, Color::Blue()},
        {-3.0f, 0.0f, Color::Blue()}, {0.0f, 3.0f, Color::Blue()}, {0.0f, -3.0f, Color::Blue()}}},
      {"the window's own renderer is not clipped",
       [](Scene&, Parts& p) {
         auto* own = p.window->AddComponent<engine::SpriteRenderer>();
         own->SetSprite(engine::Sprite::Create(rendertest::SolidTexture(Color::White()), {}, {0.5f, 0.5f}, 1.0f));
         own->SetColor(Color::Green());
         // Drawn below the item, so red still shows at the origin while green shows at x 3,
         // outside the window's clip.
         own->SetSortingOrder(-1);
       },
       {{0.0f, 0.0f, Color::Red()}, {3.0f, 0.0f, Color::Green()}}},
      {"nested windows cut to their overlap",
       [](Scene& s, Parts& p) {
         // Moved right by 1, the inner area spans x -1 to 3. Its overlap with the outer -2 to 2 is
         // -1 to 2, so -1.5 fails the inner area and 2.5 the outer one.
         GameObject* inner = s.CreateObject("inner", &p.content->transform());
         inner->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
         inner->AddComponent<ClipArea2D>()->SetRect({-2.0f, -2.0f, 4.0f, 4.0f});
         p.item->transform().SetParent(&inner->transform());
       },
       {{1.5f, 0.0f, Color::Red()}, {-0.5f, 0.0f, Color::Red()}, {-1.5f, 0.0f, Color::Blue()},
        {2.5f, 0.0f, Color::Blue()}}},
      {"a disabled window clips nothing", [](Scene&, Parts& p) { p.clip->SetEnabled(false); },
       {{3.0f, 0.0f, Color::Red()}, {0.0f, -3.0f, Color::Red()}}},
      {"scrolled content moves under a window that stays",
       [](Scene&, Parts& p) { p.content->transform().SetLocalPosition({0.0f, 3.0f, 0.0f}); },
       {{0.0f, 1.5f, Color::Red()}, {0.0f, -1.5f, Color::Blue()}, {0.0f, 3.0f, Color::Blue()}}},
      {"a moved window takes its clip along",
       [](Scene&, Parts& p) {
         p.window->transform().SetPosition({3.0f, 0.0f, 0.0f});
         // Back at the origin the item covers x -4 to 4, while the moved clip spans 1 to 5. The
         // probe at 0.5 is therefore on the square but outside the clip.
         p.item->transform().SetPosition({0.0f, 0.0f, 0.0f});
       },
       {{2.0f, 0.0f, Color::Red()}, {0.5f, 0.0f, Color::Blue()}}},
      {"a window scaled up clips a larger area",
       [](Scene&, Parts& p) {
         // The clip grows to 2 * 1.5 = 3 units each way. The content is scaled by the inverse so
         // that the item keeps its width of 8 and still covers the probe at 3.5.
         p.window->transform().SetLocalScale({1.5f, 1.5f, 1.0f});
         p.content->transform().SetLocalScale({1.0f / 1.5f, 1.0f / 1.5f, 1.0f});
       },
       {{2.5f, 0.0f, Color::Red()}, {3.5f, 0.0f, Color::Blue()}}},
      {"a window scrolled out of view hides all it holds",
       [](Scene&, Parts& p) { p.clip->SetRect({20.0f, 0.0f, 2.0f, 2.0f}); },
       {{0.0f, 0.0f, Color::Blue()}, {1.5f, 1.5f, Color::Blue()}}},
      {"renderers drawn after the clipped ones are whole",
       [this](Scene& s, Parts&) { AddSquare(s, Color::Green(), {0.0f, 4.0f, 0.0f}, 2.0f, 5); },
       {{0.0f, 4.5f, Color::Green()}, {0.0f, 0.0f, Color::Red()}, {0.0f, 2.5f, Color::Blue()}}},
  };
  for (const ClipCase& c : cases) {
    // A new scene for each case keeps one arrangement from affecting the next.
    engine.LoadSceneNow("clip", [&](Scene& s) {
      Parts p = BuildWindow(s);
      c.arrange(s, p);
    });
    engine.Frame();
    for (const Probe& probe : c.probes) {
      const engine::Pixel got = AtWorld(probe.x, probe.y);
      EXPECT_TRUE(Near(got, ToPixel(probe.expected)))
          << c.name << " at (" << probe.x << ", " << probe.y << "): got " << Describe(got);
    }
  }
}

TEST_F(ClipTest, TheClipOfARendererFollowsReparentingAndWindowsThatComeAndGo) {
  Parts p;
  engine::SpriteRenderer* loose = nullptr;
  engine.LoadSceneNow("clip", [&](Scene& s) {
    p = BuildWindow(s);
    // Sorting order 1 puts the green square over the red item of the same size, so green at a
    // probe means this renderer was drawn there.
    loose = AddSquare(s, Color::Green(), {0.0f, 0.0f, 0.0f}, 8.0f, 1);
  });
  const auto shown = [&](float x) { return Near(AtWorld(x, 0.0f), ToPixel(Color::Green())); };
  engine.Frame();
  EXPECT_TRUE(shown(3.0f)) << "not in the window: whole";

  // The frame above already drew this renderer with no clip area over it, so a remembered "none"
  // must be dropped when the parent changes.
  loose->transform().SetParent(&p.content->transform());
  engine.Frame();
  EXPECT_FALSE(shown(3.0f)) << "moved into the window: clipped";
  EXPECT_TRUE(shown(0.0f));

  // Just the clip component goes; the window object and the parent chain stay. The renderer's own
  // parent does not change, so the update has to come from the area's removal.
  engine::Destroy(p.clip);
  engine.Frame();
  engine.Frame();
  EXPECT_TRUE(shown(3.0f)) << "the window's clip area is gone";

  GameObject* frame = p.window;
  // The new area reaches 1 unit where the old one reached 2. At x 1.5 the old area would still
  // show green, so the probe proves that the new rectangle is in use.
  frame->AddComponent<ClipArea2D>()->SetRect({-1.0f, -1.0f, 2.0f, 2.0f});
  engine.Frame();
  EXPECT_FALSE(shown(1.5f)) << "a new clip area on the window clips at once";
  EXPECT_TRUE(shown(0.5f));
}

}  // namespace
