// What the drawer leaves out or draws more cheaply must not show: an opaque picture over the whole
// view drops the camera's fill and the target's clear under it and is drawn without blending; a
// plain white picture over the whole view (a curtain, a shade) is drawn as a blended fill of its
// colour; the pieces of a picture whose texels are all clear are left out, and those whose texels
// are all opaque are drawn without blending. Each case first draws a red marker where it then probes, so a fill dropped where the
// picture does not really cover would leave the marker's red from the frame before; the expected
// colours are worked out with the rasteriser's arithmetic (whole bytes, divided by 255).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Color;
using engine::Pixel;
using rendertest::Describe;
using rendertest::ToPixel;

// One channel of `src` (alpha `a`) blended over `dst`, as SDL's software blend computes it.
int Blend(int src, int a, int dst) { return src * a / 255 + (255 - a) * dst / 255; }

Pixel BlendPixel(const Pixel& src, int a, const Pixel& dst) {
  const auto ch = [&](int s, int d) { return static_cast<std::uint8_t>(Blend(s, a, d)); };
  return Pixel{ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), 255};
}

constexpr Color kViewColour{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kPictureColour{0.0f, 0.6f, 0.2f, 1.0f};
constexpr Color kShadeColour{0.2f, 0.1f, 0.0f, 0.5f};

struct Layers {
  // The picture: a square of a 64 x 64 texture, `side` world units wide (the view is 16 x 12).
  float side = 20.0f;
  bool clearTexel = false;  // the 8 x 8 texels under the probe are transparent
  float tintAlpha = 1.0f;
  // The shade: a plain white square over the picture, of `shadeSide` units (0: none).
  float shadeSide = 0.0f;
};

// What a pixel shows: the picture (else the camera's colour), and the shade over it.
struct Shows {
  bool picture;
  bool shaded;
};

struct OverdrawCase {
  std::string name;
  Layers layers;
  // At the probe, at a point above it, and at a corner of the view.
  Shows probe;
  Shows top;
  Shows corner;
};

class Overdraw : public rendertest::RenderScene, public ::testing::WithParamInterface<OverdrawCase> {};

TEST_P(Overdraw, ShowsWhatEveryLayerDrawnInFullShows) {
  const OverdrawCase& c = GetParam();
  // The probe: world (1.2, -1.3), within texels (32..39, 32..39) of the picture when it is 20
  // units wide; the top point: world (1.2, 4.5).
  constexpr int kProbeX = 92;
  constexpr int kProbeY = 47;
  constexpr int kTopY = 105;
  engine::SpriteRenderer* markers[2] = {nullptr, nullptr};
  engine::SpriteRenderer* picture = nullptr;
  engine::SpriteRenderer* shade = nullptr;
  engine.LoadSceneNow("overdraw", [&](engine::Scene& s) {
    AddCamera(s, kViewColour);
    // Not white, so that it is drawn as a picture and not as a fill of its colour.
    auto texture = rendertest::SolidTexture(kPictureColour, 64, 64);
    const Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    if (c.layers.clearTexel) rendertest::FillRect(*texture, 32, 32, 8, 8, clear);
    picture = AddSquare(s, kPictureColour, {0.0f, 0.0f, 0.0f}, c.layers.side, 0);
    picture->SetSprite(engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 64.0f / c.layers.side));
    picture->SetColor(Color{1.0f, 1.0f, 1.0f, c.layers.tintAlpha});
    if (c.layers.shadeSide > 0.0f) shade = AddSquare(s, kShadeColour, {0.0f, 0.0f, 0.0f}, c.layers.shadeSide, 1);
    markers[0] = AddSquare(s, Color::Red(), {1.2f, -1.3f, 0.0f}, 1.0f, 2);
    markers[1] = AddSquare(s, Color::Red(), {1.2f, 4.5f, 0.0f}, 1.0f, 2);
  });
  // The markers' frame: every layer hidden but the markers, which leave their red in the target.
  picture->SetEnabled(false);
  if (shade != nullptr) shade->SetEnabled(false);
  engine.Frame();
  ASSERT_EQ(At(kProbeX, kProbeY), ToPixel(Color::Red())) << Describe(At(kProbeX, kProbeY));
  ASSERT_EQ(At(kProbeX, kTopY), ToPixel(Color::Red())) << Describe(At(kProbeX, kTopY));

  for (engine::SpriteRenderer* m : markers) m->SetEnabled(false);
  picture->SetEnabled(true);
  if (shade != nullptr) shade->SetEnabled(true);
  engine.Frame();
  const auto inFull = [&](Shows shows) {
    Pixel want = ToPixel(kViewColour);
    if (shows.picture) want = BlendPixel(ToPixel(kPictureColour), ToPixel(Color{0, 0, 0, c.layers.tintAlpha}).a, want);
    if (shows.shaded) want = BlendPixel(ToPixel(kShadeColour), ToPixel(kShadeColour).a, want);
    return want;
  };
  const struct {
    const char* where;
    int x;
    int y;
    Shows shows;
  } probes[] = {{"probe", kProbeX, kProbeY, c.probe}, {"top", kProbeX, kTopY, c.top}, {"corner", 1, 1, c.corner}};
  for (const auto& p : probes) {
    const Pixel got = At(p.x, p.y);
    EXPECT_EQ(got, inFull(p.shows)) << p.where << " drawn " << Describe(got) << ", in full " << Describe(inFull(p.shows));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Render, Overdraw,
    ::testing::Values(
        OverdrawCase{"OpaquePictureOverTheView", {}, {true, false}, {true, false}, {true, false}},
        // Clear texels: the picture is not opaque, and the camera's colour shows through them.
        OverdrawCase{"PictureWithClearTexels", {.clearTexel = true}, {false, false}, {true, false}, {true, false}},
        OverdrawCase{"PictureSmallerThanTheView", {.side = 10.0f}, {true, false}, {true, false}, {false, false}},
        OverdrawCase{"TranslucentPictureOverTheView", {.tintAlpha = 0.5f}, {true, false}, {true, false}, {true, false}},
        OverdrawCase{"ShadeOverTheView", {.shadeSide = 30.0f}, {true, true}, {true, true}, {true, true}},
        // Its sides on the view's sides, exactly.
        OverdrawCase{"ShadeAsWideAsTheView", {.shadeSide = 16.0f}, {true, true}, {true, true}, {true, true}},
        OverdrawCase{"PictureAsWideAsTheView", {.side = 16.0f}, {true, false}, {true, false}, {true, false}},
        OverdrawCase{"ShadeSmallerThanTheView", {.shadeSide = 8.0f}, {true, true}, {true, false}, {true, false}},
        OverdrawCase{"ShadeOverClearTexels", {.clearTexel = true, .shadeSide = 30.0f}, {false, true}, {true, true},
                     {true, true}}),
    [](const ::testing::TestParamInfo<OverdrawCase>& info) { return info.param.name; });

// A picture cut into pieces (a square of 3 x 3 pieces, 32 texels each): the top rows of its texture
// are clear, so the top piece row holds clear and opaque texels and the rows below opaque ones
// alone, drawn without blending when the colour is opaque too.
class OverdrawPieces : public rendertest::RenderScene, public ::testing::WithParamInterface<float> {};

TEST_P(OverdrawPieces, ShowWhatThePictureDrawnInFullShows) {
  const float tintAlpha = GetParam();
  // In the clear rows (texel row 5), and in the second piece row (texel row 34).
  constexpr int kClearY = 100;
  constexpr int kOpaqueY = 10;
  constexpr int kX = 92;
  engine::SpriteRenderer* picture = nullptr;
  std::vector<engine::SpriteRenderer*> markers;
  engine.LoadSceneNow("pieces", [&](engine::Scene& s) {
    AddCamera(s, kViewColour);
    auto texture = rendertest::SolidTexture(kPictureColour, 96, 96);
    rendertest::FillRect(*texture, 0, 0, 96, 16, Color{0.0f, 0.0f, 0.0f, 0.0f});
    // 30 units (300 pixels, so three pieces a side), its top edge at pixel row 115.
    picture = AddSquare(s, Color{1.0f, 1.0f, 1.0f, tintAlpha}, {0.0f, -9.5f, 0.0f}, 30.0f, 0);
    picture->SetSprite(engine::Sprite::Create(texture, {}, {0.5f, 0.5f}, 96.0f / 30.0f));
    picture->SetColor(Color{1.0f, 1.0f, 1.0f, tintAlpha});
    for (const int y : {kClearY, kOpaqueY}) {
      markers.push_back(AddSquare(s, Color::Red(), {(kX - 80) / 10.0f, (y - 60) / 10.0f, 0.0f}, 1.0f, 1));
    }
  });
  picture->SetEnabled(false);
  engine.Frame();
  ASSERT_EQ(At(kX, kClearY), ToPixel(Color::Red()));
  ASSERT_EQ(At(kX, kOpaqueY), ToPixel(Color::Red()));
  for (engine::SpriteRenderer* m : markers) m->SetEnabled(false);
  picture->SetEnabled(true);
  engine.Frame();
  const Pixel view = ToPixel(kViewColour);
  EXPECT_EQ(At(kX, kClearY), view) << Describe(At(kX, kClearY));
  const Pixel opaque = BlendPixel(ToPixel(kPictureColour), ToPixel(Color{0, 0, 0, tintAlpha}).a, view);
  EXPECT_EQ(At(kX, kOpaqueY), opaque) << Describe(At(kX, kOpaqueY)) << ", in full " << Describe(opaque);
}

INSTANTIATE_TEST_SUITE_P(Render, OverdrawPieces, ::testing::Values(1.0f, 0.5f));

}  // namespace
