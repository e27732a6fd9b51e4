// Textures, sprites and atlases from real PNG and SVG files in a fresh folder, and the texture wrap
// that scrolls a material's texture.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>

#include "RenderTestScene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SvgDocument.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Scene;
using rendertest::Describe;
using rendertest::Near;
using rendertest::ToPixel;

// Left half red, right half blue, 40 x 20 units.
constexpr const char* kTwoHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/>)"
    R"(<rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)";

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("polylink-render-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    const fs::path p = path_ / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// A texture of an SVG file knows its size at once and makes its pixels when they are first read
// (a drifting cloud layer under the null renderer never is); a body that does not draw leaves it
// transparent, at its size.
TEST(RenderTexture, SvgTextureMakesItsPixelsOnFirstUse) {
  TempFolder dir;
  auto tex = engine::Texture::LoadSVG(dir.Write("halves.svg", kTwoHalvesSvg), 64, 32);
  ASSERT_TRUE(tex);
  EXPECT_FALSE(tex->hasPixels());
  EXPECT_EQ(tex->width(), 64);
  EXPECT_EQ(tex->height(), 32);
  EXPECT_FALSE(tex->hasPixels()) << "the size needs no pixels";
  EXPECT_EQ(tex->GetPixel(48, 16), (engine::Pixel{0, 0, 255, 255}));
  EXPECT_TRUE(tex->hasPixels());
  ASSERT_NE(tex->surface(), nullptr);
  EXPECT_EQ(tex->surface()->w, 64);

  auto broken = engine::Texture::LoadSVG(dir.Write("body.svg", R"(<svg width="8" height="4"><rect)"), 16, 8);
  ASSERT_TRUE(broken);
  ASSERT_NE(broken->surface(), nullptr);
  EXPECT_EQ(broken->surface()->w, 16);
  EXPECT_EQ(broken->GetPixel(3, 3), (engine::Pixel{0, 0, 0, 0}));
}

TEST(RenderTexture, SvgRasterisesAtTheRequestedSize) {
  TempFolder dir;
  const std::string path = dir.Write("halves.svg", kTwoHalvesSvg);
  for (const auto& [w, h] : {std::pair{64, 32}, std::pair{30, 90}}) {
    auto tex = engine::Texture::LoadSVG(path, w, h);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), w);
    EXPECT_EQ(tex->height(), h);
    // The picture is stretched over the whole texture, halves at the middle column.
    EXPECT_EQ(tex->GetPixel(w / 4, h / 2), (engine::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(tex->GetPixel(3 * w / 4, h / 2), (engine::Pixel{0, 0, 255, 255}));
  }
  EXPECT_FALSE(engine::Texture::LoadSVG(path, 0, 10));
  EXPECT_FALSE(engine::Texture::LoadSVG(path, 10, engine::SvgDocument::kMaxSide + 1));
  EXPECT_FALSE(engine::Texture::LoadSVG(dir.Write("broken.svg", "<svg><rect"), 10, 10));
  EXPECT_FALSE(engine::Texture::LoadSVG(dir.Path("missing.svg"), 10, 10));
}

TEST(RenderTexture, SvgSpriteRasterisesPerScreenSizeStepAndKeepsRecentSteps) {
  TempFolder dir;
  auto sprite = engine::Sprite::LoadSVG(dir.Write("halves.svg", kTwoHalvesSvg), 20.0f);
  ASSERT_TRUE(sprite);
  EXPECT_TRUE(sprite->isVector());
  EXPECT_FLOAT_EQ(sprite->rect().width, 40.0f);
  EXPECT_FLOAT_EQ(sprite->size().x, 2.0f);
  EXPECT_FLOAT_EQ(sprite->size().y, 1.0f);

  engine::Rect region;
  auto big = sprite->TextureForScreenSize(300.0f, 150.0f, region);
  ASSERT_TRUE(big);
  EXPECT_GE(big->width(), 300);
  EXPECT_LT(big->width(), 300 * 1.2f);
  EXPECT_GE(big->height(), 150);
  EXPECT_FLOAT_EQ(region.width, static_cast<float>(big->width()));
  // A slightly different size on screen reuses the same pixels; a doubled one makes new ones.
  EXPECT_EQ(sprite->TextureForScreenSize(297.0f, 149.0f, region), big);
  auto twice = sprite->TextureForScreenSize(600.0f, 300.0f, region);
  EXPECT_NE(twice, big);
  EXPECT_GE(twice->width(), 600);
  EXPECT_EQ(sprite->TextureForScreenSize(300.0f, 150.0f, region), big) << "a recent step is kept";
  EXPECT_EQ(sprite->TextureForScreenSize(1e9f, -5.0f, region)->width(), 4096) << "steps are clamped";
}

TEST(RenderTexture, ManySizesInOneFrameStopRasterisingAfterTheFirstFrames) {
  TempFolder dir;
  auto sprite = engine::Sprite::LoadSVG(dir.Write("halves.svg", kTwoHalvesSvg));
  ASSERT_TRUE(sprite);
  // Forty sizes drawn every frame, more than the sprite keeps.
  std::set<std::uint64_t> seen;
  std::vector<std::shared_ptr<engine::Texture>> alive;  // ids stay unique while held
  std::vector<std::size_t> madeInFrame;
  for (std::uint64_t frame = 1; frame <= 5; ++frame) {
    std::size_t made = 0;
    for (int i = 0; i < 40; ++i) {
      const float side = 8.0f * std::pow(1.12f, static_cast<float>(i));
      engine::Rect region;
      auto tex = sprite->TextureForScreenSize(side, side * 0.5f, region, frame);
      ASSERT_TRUE(tex);
      if (seen.insert(tex->id()).second) {
        ++made;
        alive.push_back(tex);
      }
    }
    madeInFrame.push_back(made);
  }
  EXPECT_GT(madeInFrame[0], 0u);
  EXPECT_LE(madeInFrame[0], engine::Sprite::kKeptRasterisations);
  EXPECT_EQ(madeInFrame[3], 0u);
  EXPECT_EQ(madeInFrame[4], 0u);
  // Once the other sizes are no longer drawn, a new size gets its own pixels again.
  engine::Rect region;
  sprite->TextureForScreenSize(3000.0f, 1500.0f, region, 10);
  auto exact = sprite->TextureForScreenSize(3000.0f, 1500.0f, region, 12);
  EXPECT_EQ(exact->width(), engine::Sprite::SizeStep(3000.0f));
}

// The size read from the root element must be what the parser answers, or layout would move when
// a sprite is first drawn; a root it cannot read plainly is left to the parser.
TEST(RenderTexture, DeclaredSvgSizeIsTheParsersOrLeftToIt) {
  struct Case {
    const char* root;
    bool plain;  // the root states its size in pixels
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 4 2">)", true},
      {R"(<?xml version="1.0"?><!-- art --><svg width='12.5px' height = "7" >)", true},
      {"<svg\n  height=\"30\"\n  width=\"90\"\n  stroke-width=\"3\">", true},
      {R"(<svg width="4cm" height="2cm">)", false},
      {R"(<svg width="100%" height="50%" viewBox="0 0 60 30">)", false},
      {R"(<svg viewBox="0 0 60 30">)", false},
      {R"(<svg stroke-width="5" height="30">)", false},
      {R"(<!DOCTYPE svg><svg width="40" height="20">)", false},
      {R"(<svgx width="40" height="20">)", false},
  };
  TempFolder dir;
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    const std::string path = dir.Write("case" + std::to_string(i++) + ".svg",
                                       std::string(c.root) + R"(<rect width="1" height="1"/></svg>)");
    double w = 0.0;
    double h = 0.0;
    ASSERT_EQ(engine::SvgDocument::ReadDeclaredSize(path, w, h), c.plain);
    auto doc = engine::SvgDocument::Load(path);
    auto sprite = engine::Sprite::LoadSVG(path);
    if (c.plain) {
      ASSERT_TRUE(doc);
      EXPECT_DOUBLE_EQ(w, doc->intrinsicWidth());
      EXPECT_DOUBLE_EQ(h, doc->intrinsicHeight());
    }
    if (doc) {
      ASSERT_TRUE(sprite);
      EXPECT_FLOAT_EQ(sprite->rect().width, static_cast<float>(doc->intrinsicWidth()));
      EXPECT_FLOAT_EQ(sprite->rect().height, static_cast<float>(doc->intrinsicHeight()));
      EXPECT_TRUE(sprite->isVector());
      EXPECT_NE(sprite->isParsed(), c.plain) << "only a root without a plain size is parsed at once";
    }
  }
  double w = 0.0;
  double h = 0.0;
  EXPECT_FALSE(engine::SvgDocument::ReadDeclaredSize(dir.Path("missing.svg"), w, h));
}

// Every picture the game ships: the cheap reading agrees with the parser wherever it answers.
TEST(RenderTexture, DeclaredSizeOfEveryShippedPictureMatchesTheParser) {
  const char* assets = std::getenv("POLYLINK_ASSETS");
  ASSERT_NE(assets, nullptr);
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(assets) / "art")) {
    if (entry.path().extension() != ".svg") continue;
    SCOPED_TRACE(entry.path().string());
    double w = 0.0;
    double h = 0.0;
    const bool plain = engine::SvgDocument::ReadDeclaredSize(entry.path().string(), w, h);
    auto doc = engine::SvgDocument::Load(entry.path().string());
    ASSERT_TRUE(doc);
    if (!plain) continue;
    EXPECT_DOUBLE_EQ(w, doc->intrinsicWidth());
    EXPECT_DOUBLE_EQ(h, doc->intrinsicHeight());
    ++checked;
  }
  EXPECT_GT(checked, 100) << "the shipped art states its size in pixels, so start-up parses none of it";
}

TEST(RenderTexture, SvgSpriteParsesOnFirstDrawAndABrokenBodyDrawsNothing) {
  TempFolder dir;
  auto sprite = engine::Sprite::LoadSVG(dir.Write("halves.svg", kTwoHalvesSvg));
  ASSERT_TRUE(sprite);
  EXPECT_FALSE(sprite->isParsed());
  engine::Rect region;
  auto tex = sprite->TextureForScreenSize(40.0f, 20.0f, region);
  ASSERT_TRUE(tex);
  EXPECT_TRUE(sprite->isParsed());
  EXPECT_EQ(tex->GetPixel(5, 10), (engine::Pixel{255, 0, 0, 255}));

  // The root reads well, the rest does not: a sprite of the stated size that has no pixels.
  auto broken = engine::Sprite::LoadSVG(dir.Write("broken.svg", R"(<svg width="8" height="4"><rect)"));
  ASSERT_TRUE(broken);
  EXPECT_FLOAT_EQ(broken->rect().width, 8.0f);
  EXPECT_EQ(broken->TextureForScreenSize(8.0f, 4.0f, region), nullptr);
  EXPECT_EQ(broken->texture(), nullptr);
  EXPECT_FALSE(broken->isParsed());
}

TEST(RenderTexture, AtlasFolderHasOneSpritePerPictureNamedByStem) {
  TempFolder dir;
  dir.Write("chapter1/POLY1.svg", kTwoHalvesSvg);
  dir.Write("chapter1/POLY2.svg", kTwoHalvesSvg);
  dir.Write("chapter1/readme.txt", "not a picture");
  dir.Write("chapter1/broken.svg", "<svg");
  {
    auto tex = rendertest::SolidTexture(Color::Green(), 6, 4);
    ASSERT_EQ(IMG_SavePNG(tex->surface(), dir.Path("chapter1/dot.png").c_str()), 0);
  }
  auto atlas = engine::SpriteAtlas::LoadFolder(dir.Path("chapter1"));
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->names(), (std::vector<std::string>{"POLY1", "POLY2", "dot"}));
  ASSERT_TRUE(atlas->GetSprite("dot"));
  EXPECT_FALSE(atlas->GetSprite("dot")->isVector());
  EXPECT_FLOAT_EQ(atlas->GetSprite("dot")->rect().width, 6.0f);
  EXPECT_EQ(atlas->GetSprite("dot")->texture()->GetPixel(1, 1), (engine::Pixel{0, 255, 0, 255}));
  EXPECT_TRUE(atlas->GetSprite("POLY2")->isVector());
  EXPECT_EQ(atlas->GetSprite("POLY3"), nullptr);
  EXPECT_EQ(engine::SpriteAtlas::LoadFolder(dir.Path("nowhere")), nullptr);
}

class ScrollTest : public rendertest::RenderScene {
 protected:
  // A 10 x 10 unit quad at the origin showing a checker texture: red top-left, green top-right,
  // blue bottom-left, white bottom-right.
  void Build(engine::Vec2 offset, engine::Vec2 scale = {1.0f, 1.0f}) {
    // SDL's software renderer maps texture coordinates to whole texels, which a 2 x 2 texture
    // cannot show faithfully; 64 x 64 quarters can.
    auto tex = engine::Texture::Create(64, 64);
    rendertest::FillRect(*tex, 0, 0, 32, 32, Color::Red());
    rendertest::FillRect(*tex, 32, 0, 32, 32, Color::Green());
    rendertest::FillRect(*tex, 0, 32, 32, 32, Color::Blue());
    rendertest::FillRect(*tex, 32, 32, 32, 32, Color::White());
    material = engine::Material::Create(Color::White(), tex);
    material->SetMainTextureOffset(offset);
    material->SetMainTextureScale(scale);
    engine.LoadSceneNow("scroll", [&](Scene& s) {
      AddCamera(s, Color::Black());
      auto* r = s.CreateObject("quad")->AddComponent<engine::MeshRenderer>();
      r->SetMesh(engine::Mesh::Quad(10.0f, 10.0f));
      r->SetMaterial(material);
    });
  }
  // Colours at the centres of the quad's quarters: top-left, top-right, bottom-left, bottom-right.
  std::array<engine::Pixel, 4> Quarters() {
    return {AtWorld(-2.5f, 2.5f), AtWorld(2.5f, 2.5f), AtWorld(-2.5f, -2.5f), AtWorld(2.5f, -2.5f)};
  }
  std::shared_ptr<engine::Material> material;
};

struct ScrollCase {
  engine::Vec2 offset;
  Color topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(ScrollTest, OffsetTextureDrawsWithItsPartsSwapped) {
  const Color R = Color::Red(), G = Color::Green(), B = Color::Blue(), W = Color::White();
  const ScrollCase cases[] = {
      {{0.0f, 0.0f}, R, G, B, W},
      {{0.5f, 0.0f}, G, R, W, B},    // left and right halves swapped
      {{0.0f, 0.5f}, B, W, R, G},    // top and bottom swapped
      {{0.5f, 0.5f}, W, B, G, R},    // four pieces
      {{1.5f, -3.5f}, W, B, G, R},   // whole turns make no difference
      {{-0.5f, 0.0f}, G, R, W, B},
  };
  for (const ScrollCase& c : cases) {
    Build(c.offset);
    engine.Frame();
    const auto q = Quarters();
    const Color expected[4] = {c.topLeft, c.topRight, c.bottomLeft, c.bottomRight};
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(Near(q[static_cast<std::size_t>(i)], ToPixel(expected[i])))
          << "offset " << c.offset.x << "," << c.offset.y << " quarter " << i << ": " << Describe(q[static_cast<std::size_t>(i)]);
    }
  }
}

TEST_F(ScrollTest, ScaledTextureRepeatsAcrossTheQuad) {
  Build({0.0f, 0.0f}, {2.0f, 1.0f});
  engine.Frame();
  // Two copies side by side: each quarter of the width shows one column of the checker.
  EXPECT_TRUE(Near(AtWorld(-3.75f, 2.5f), ToPixel(Color::Red())));
  EXPECT_TRUE(Near(AtWorld(-1.25f, 2.5f), ToPixel(Color::Green())));
  EXPECT_TRUE(Near(AtWorld(1.25f, 2.5f), ToPixel(Color::Red())));
  EXPECT_TRUE(Near(AtWorld(3.75f, -2.5f), ToPixel(Color::White())));
}

TEST_F(ScrollTest, BrokenMeshesDrawWhatIsValid) {
  engine.LoadSceneNow("broken", [&](Scene& s) {
    AddCamera(s);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-2.0f, -2.0f, 0.0f}, {2.0f, -2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {-2.0f, 2.0f, 0.0f}});
    // One good triangle, indices out of range, negative, and a dangling pair; colours and uvs of
    // the wrong count are ignored.
    mesh->SetTriangles({0, 1, 2, 0, 2, 9, -1, 0, 1, 3, 0});
    mesh->SetColors({Color::Red()});
    mesh->SetUV({{0.0f, 0.0f}});
    auto* r = s.CreateObject("mesh")->AddComponent<engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetColor(Color::Green());
    s.CreateObject("empty")->AddComponent<engine::MeshRenderer>()->SetMesh(std::make_shared<engine::Mesh>());
  });
  engine.Frame();
  EXPECT_TRUE(Near(AtWorld(1.5f, -1.0f), ToPixel(Color::Green())));
  EXPECT_TRUE(Near(AtWorld(-1.5f, 1.0f), ToPixel(Color::Black())));
}

}  // namespace
