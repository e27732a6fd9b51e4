// Pixels that a backend holds a copy of: a texture that can make its pixels again (a picture's
// rasterisation, an SVG or PNG file) lets its own copy go once uploaded, and makes it again when it
// is read or a new renderer needs it; the frames drawn stay the same. Edited pixels are kept.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "RenderTestScene.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

// Four quarters of distinct colours and a soft diagonal, so a wrong pixel anywhere shows.
constexpr const char* kQuartersSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">)"
    R"(<rect width="20" height="20" fill="#e03020"/><rect x="20" width="20" height="20" fill="#2040e0"/>)"
    R"(<rect y="20" width="20" height="20" fill="#20c040"/><rect x="20" y="20" width="20" height="20" fill="#f0d020"/>)"
    R"(<path d="M0,0 L40,40" stroke="#ffffff" stroke-width="3" stroke-opacity="0.5"/></svg>)";

class PixelReleaseTest : public rendertest::RenderScene {
 protected:
  void SetUp() override {
    RenderScene::SetUp();
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("polylink-release-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // Every pixel of the frame, row by row.
  std::vector<std::uint32_t> Frame() {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const engine::Pixel p = At(x, y);
        out.push_back((std::uint32_t{p.a} << 24) | (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b);
      }
    }
    return out;
  }
  // Every pixel of a texture, read through GetPixel (which makes them when released).
  static std::vector<std::uint32_t> Pixels(const engine::Texture& t) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < t.height(); ++y) {
      for (int x = 0; x < t.width(); ++x) {
        const engine::Pixel p = t.GetPixel(x, y);
        out.push_back((std::uint32_t{p.a} << 24) | (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b);
      }
    }
    return out;
  }
  fs::path dir_;
};

TEST_F(PixelReleaseTest, UploadedPixelsAreLetGoAndMadeAgainTheSame) {
  const std::string svg = Write("quarters.svg", kQuartersSvg);
  // The same picture as a PNG file, to cover textures read from images.
  const std::string png = (dir_ / "quarters.png").string();
  {
    auto doc = engine::SvgDocument::Load(svg);
    ASSERT_TRUE(doc);
    engine::SurfacePtr s = doc->Rasterize(24, 24);
    ASSERT_TRUE(s);
    ASSERT_EQ(IMG_SavePNG(s.get(), png.c_str()), 0);
  }
  auto vector = engine::Sprite::LoadSVG(svg, 10.0f);
  auto image = engine::Sprite::LoadImage(png, 10.0f);
  auto svgTexture = engine::Texture::LoadSVG(svg, 32, 32);
  auto edited = rendertest::SolidTexture(Color{0.2f, 0.6f, 0.9f, 1.0f}, 8, 8);
  ASSERT_TRUE(vector && image && svgTexture && edited);
  engine::SpriteRenderer* drawn[4] = {};
  auto build = [&](engine::Scene& s) {
    AddCamera(s);
    const std::shared_ptr<engine::Sprite> sprites[4] = {vector, image, engine::Sprite::Create(svgTexture, {}, {0.5f, 0.5f}, 8.0f),
                                                        engine::Sprite::Create(edited, {}, {0.5f, 0.5f}, 2.0f)};
    const engine::Vec3 at[4] = {{-4.0f, 2.5f, 0.0f}, {4.0f, 2.5f, 0.0f}, {-4.0f, -2.5f, 0.0f}, {4.0f, -2.5f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
      drawn[i] = s.CreateObject("picture")->AddComponent<engine::SpriteRenderer>();
      drawn[i]->SetSprite(sprites[i]);
      drawn[i]->transform().SetPosition(at[i]);
    }
  };
  engine.LoadSceneNow("pictures", build);
  engine.Frame();
  const std::vector<std::uint32_t> first = Frame();

  // The vector sprite's pixels for its size on screen, the files' textures: released, remakeable.
  engine::Rect region;
  auto raster = vector->TextureForScreenSize(40.0f, 40.0f, region);
  ASSERT_TRUE(raster);
  for (const engine::Texture* t : {raster.get(), image->texture().get(), svgTexture.get()}) {
    EXPECT_TRUE(t->hasSource()) << t->name();
    EXPECT_FALSE(t->hasPixels()) << t->name() << ": its pixels stay after the upload";
  }
  // Pixels someone edited cannot be made again: they stay.
  EXPECT_FALSE(edited->hasSource());
  EXPECT_TRUE(edited->hasPixels());

  // Read back, the pixels are those first made: compare with a fresh rasterisation.
  {
    auto doc = engine::SvgDocument::Load(svg);
    engine::SurfacePtr fresh = doc->Rasterize(raster->width(), raster->height());
    auto again = engine::Texture::Adopt(std::move(fresh), "fresh");
    EXPECT_EQ(Pixels(*raster), Pixels(*again));
    EXPECT_TRUE(raster->hasPixels()) << "a read makes them";
    auto png2 = engine::Texture::LoadImage(png);
    EXPECT_EQ(Pixels(*image->texture()), Pixels(*png2));
  }

  // A new renderer has nothing uploaded: it draws the same frame from pixels made again.
  engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(kWidth, kHeight));
  raster->ReleasePixels();
  EXPECT_FALSE(raster->hasPixels());
  engine.Frame();
  EXPECT_EQ(Frame(), first) << "a renderer change draws another frame";
  EXPECT_FALSE(raster->hasPixels()) << "uploaded again and let go again";

  // Once edited, a texture that had a source keeps its pixels (the source would make the old ones).
  rendertest::FillRect(*svgTexture, 0, 0, 32, 32, Color{1.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_FALSE(svgTexture->hasSource());
  engine.Frame();
  EXPECT_TRUE(svgTexture->hasPixels());
  EXPECT_TRUE(rendertest::Near(AtWorld(-4.0f, -2.5f), engine::Pixel{255, 0, 255, 255}));
}

// A source that can no longer make the pixels (the file went away) gives a transparent texture of
// the same size, once, rather than a crash or a null surface.
TEST_F(PixelReleaseTest, ASourceThatFailsLeavesTransparentPixels) {
  const std::string svg = Write("gone.svg", kQuartersSvg);
  auto tex = engine::Texture::LoadSVG(svg, 16, 16);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->GetPixel(2, 2).a, 255);
  ASSERT_TRUE(tex->ReleasePixels());
  fs::remove(svg);
  ASSERT_NE(tex->surface(), nullptr);
  EXPECT_EQ(tex->surface()->w, 16);
  EXPECT_EQ(tex->GetPixel(2, 2), (engine::Pixel{0, 0, 0, 0}));
  EXPECT_FALSE(tex->hasSource());
  EXPECT_FALSE(tex->ReleasePixels()) << "transparent pixels that cannot be made again are kept";

  // A source that answers the wrong size is refused the same way.
  auto wrong = engine::Texture::FromSource(8, 8, [] { return engine::CreateArgbSurface(4, 4); }, "wrong");
  ASSERT_TRUE(wrong);
  ASSERT_NE(wrong->surface(), nullptr);
  EXPECT_EQ(wrong->surface()->w, 8);
  EXPECT_FALSE(engine::Texture::FromSource(0, 8, [] { return engine::CreateArgbSurface(1, 1); }));
}

// The renderer's copy of a texture that is gone goes before the next new texture is uploaded (as
// a scene load brings new ones), not only at the periodic purge: two scenes' pictures are not held
// together.
TEST(TextureCopies, ACopyWhoseTextureIsGoneGoesBeforeTheNextNewUpload) {
  engine::SurfacePtr target = engine::CreateArgbSurface(16, 16);
  engine::SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(renderer);
  engine::TextureCache cache(renderer.get());
  auto a = rendertest::SolidTexture(Color::White(), 8, 8);
  auto b = rendertest::SolidTexture(Color::White(), 8, 8);
  ASSERT_NE(cache.Get(*a), nullptr);
  ASSERT_NE(cache.Get(*b), nullptr);
  EXPECT_EQ(cache.size(), 2u);
  a.reset();
  // Drawing what is still there drops nothing.
  ASSERT_NE(cache.Get(*b), nullptr);
  EXPECT_EQ(cache.size(), 2u);
  auto c = rendertest::SolidTexture(Color::White(), 8, 8);
  ASSERT_NE(cache.Get(*c), nullptr);
  EXPECT_EQ(cache.size(), 2u) << "the copy of the texture that is gone is still held";
  EXPECT_NE(cache.Get(*b), nullptr);
  EXPECT_NE(cache.Get(*c), nullptr);
}

}  // namespace
