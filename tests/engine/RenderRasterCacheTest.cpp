// The disk cache of large rasterised pictures: a picture made once is read back with the very same
// pixels; a file that is damaged, cut short, of another size or another picture is ignored, deleted
// and made again; a changed SVG file is a new picture; a cache without a folder writes nothing; a
// folder that cannot be written only costs the making.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/render/RasterCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgDocument.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;
using engine::RasterCache;

// A soft gradient under a half-transparent stroke: pixels of every alpha, none alike by chance.
std::string Picture(const char* colour) {
  return std::string(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="240" viewBox="0 0 300 240">)svg"
                     R"svg(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color=")svg") +
         colour +
         R"svg("/><stop offset="1" stop-color="#2050c0" stop-opacity="0.3"/></linearGradient></defs>)svg"
         R"svg(<rect width="300" height="240" fill="url(#g)"/><circle cx="150" cy="120" r="90" fill="none")svg"
         R"svg( stroke="#ffffff" stroke-width="9" stroke-opacity="0.6"/></svg>)svg";
}

constexpr int kW = 300;
constexpr int kH = 240;

class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("polylink-rastercache-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir_);
    svg_ = Write("picture.svg", Picture("#e04020"));
    RasterCache::SetFolder((dir_ / "cache").string());
  }
  void TearDown() override {
    RasterCache::SetLimitForTests(0);
    RasterCache::SetKeepFreeForTests(0);
    RasterCache::SetFolder({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    return p.string();
  }
  // Get, counting the times the picture had to be made.
  engine::SurfacePtr Get(const std::string& path, int w, int h, int& made) {
    return RasterCache::Get(path, w, h, [&]() -> engine::SurfacePtr {
      ++made;
      auto doc = engine::SvgDocument::Load(path);
      return doc ? doc->Rasterize(w, h) : nullptr;
    });
  }
  static std::vector<unsigned char> Bytes(const SDL_Surface& s) {
    std::vector<unsigned char> out;
    for (int y = 0; y < s.h; ++y) {
      const auto* row = static_cast<const unsigned char*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
      out.insert(out.end(), row, row + static_cast<std::size_t>(s.w) * 4u);
    }
    return out;
  }
  std::vector<unsigned char> Fresh(const std::string& path, int w, int h) {
    auto doc = engine::SvgDocument::Load(path);
    return Bytes(*doc->Rasterize(w, h));
  }
  fs::path dir_;
  std::string svg_;
};

TEST_F(RasterCacheTest, APictureMadeOnceIsReadBackWithTheSamePixels) {
  const std::vector<unsigned char> expected = Fresh(svg_, kW, kH);
  int made = 0;
  const RasterCache::Counts before = RasterCache::counts();
  auto first = Get(svg_, kW, kH, made);
  ASSERT_TRUE(first);
  EXPECT_EQ(made, 1);
  const std::string file = RasterCache::FileFor(svg_, kW, kH);
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(fs::is_regular_file(file));
  for (int i = 0; i < 2; ++i) {
    auto again = Get(svg_, kW, kH, made);
    ASSERT_TRUE(again);
    EXPECT_EQ(made, 1) << "read from the disk, not made";
    EXPECT_EQ(Bytes(*again), expected);
  }
  EXPECT_EQ(RasterCache::counts().hits - before.hits, 2);
  EXPECT_EQ(RasterCache::counts().stored - before.stored, 1);
  // Another size is another file; the folder holds nothing else (no temporary file left).
  Get(svg_, 320, 256, made);
  EXPECT_EQ(made, 2);
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir_ / "cache")) {
    EXPECT_TRUE(e.path().string().ends_with(".pixels")) << e.path();
    ++files;
  }
  EXPECT_EQ(files, 2);

  // A sprite drawn from the cache has the pixels of one that rasterised them itself, and parses
  // nothing.
  engine::Rect region;
  const auto drawn = [&] {
    return engine::Sprite::LoadSVG(svg_, 100.0f)->TextureForScreenSize(static_cast<float>(kW), static_cast<float>(kH), region);
  };
  drawn();  // the sprite's size step is kept
  auto sprite = engine::Sprite::LoadSVG(svg_, 100.0f);
  auto tex = sprite->TextureForScreenSize(static_cast<float>(kW), static_cast<float>(kH), region);
  ASSERT_TRUE(tex);
  EXPECT_FALSE(sprite->isParsed()) << "a cached picture needs no parse";
  RasterCache::SetFolder({});
  EXPECT_EQ(Bytes(*tex->surface()), Bytes(*drawn()->surface()));
}

TEST_F(RasterCacheTest, ABadFileIsIgnoredDeletedAndMadeAgain) {
  const std::vector<unsigned char> expected = Fresh(svg_, kW, kH);
  int made = 0;
  Get(svg_, kW, kH, made);
  const std::string file = RasterCache::FileFor(svg_, kW, kH);
  std::string good;
  {
    std::ifstream in(file, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(good.size(), 32u);
  auto flip = [](std::string s, std::size_t at) {
    s[at] = static_cast<char>(s[at] ^ 0x5A);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"one pixel byte changed", flip(good, good.size() - 7)},
      {"the magic changed", flip(good, 0)},
      {"the width changed", flip(good, 8)},
      {"the key changed", flip(good, 16)},
      {"the checksum changed", flip(good, 24)},
      {"a byte too many", good + "x"},
      {"text", "not a picture at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes; }
    const int madeBefore = made;
    const int refusedBefore = RasterCache::counts().refused;
    auto pixels = Get(svg_, kW, kH, made);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(Bytes(*pixels), expected);
    EXPECT_EQ(made, madeBefore + 1) << "made again";
    EXPECT_EQ(RasterCache::counts().refused, refusedBefore + 1);
    // Rebuilt: the next start reads it.
    Get(svg_, kW, kH, made);
    EXPECT_EQ(made, madeBefore + 1);
  }
  // A folder where the file should be is not a file to read; the picture is still made.
  fs::remove(file);
  fs::create_directories(file);
  const int madeBefore = made;
  auto pixels = Get(svg_, kW, kH, made);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(Bytes(*pixels), expected);
  EXPECT_EQ(made, madeBefore + 1);
}

TEST_F(RasterCacheTest, AChangedPictureIsMadeAgainAndNothingIsKeptWithoutCause) {
  int made = 0;
  Get(svg_, kW, kH, made);
  const std::string before = RasterCache::FileFor(svg_, kW, kH);
  // The same file name with other content: another picture, made, with its own file.
  Write("picture.svg", Picture("#10a040"));
  auto changed = Get(svg_, kW, kH, made);
  EXPECT_EQ(made, 2);
  EXPECT_NE(RasterCache::FileFor(svg_, kW, kH), before);
  EXPECT_EQ(Bytes(*changed), Fresh(svg_, kW, kH));

  // Small pictures are kept too (a start that finds all it draws never parses an SVG file).
  Get(svg_, 64, 48, made);
  Get(svg_, 64, 48, made);
  EXPECT_EQ(made, 3);
  const int stored = RasterCache::counts().stored;

  // No folder: nothing read or written.
  RasterCache::SetFolder({});
  EXPECT_TRUE(RasterCache::FileFor(svg_, kW, kH).empty());
  Get(svg_, kW, kH, made);
  EXPECT_EQ(made, 4);
  EXPECT_EQ(RasterCache::counts().stored, stored);

  // A folder that cannot be made (a file stands in its way): the picture is made, nothing breaks.
  const std::string blocked = Write("blocked", "a file");
  RasterCache::SetFolder(blocked + "/art");
  auto pixels = Get(svg_, kW, kH, made);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(made, 5);
  EXPECT_EQ(RasterCache::counts().stored, stored);

  // A picture that fails to be made answers null and leaves no file.
  RasterCache::SetFolder((dir_ / "cache").string());
  const std::string broken = Write("broken.svg", "<svg><rect");
  EXPECT_FALSE(Get(broken, kW, kH, made));
  EXPECT_EQ(RasterCache::counts().stored, stored);

  // A temporary file that a run left when it died goes at the next write.
  const fs::path leftover = dir_ / "cache" / "0000000000000000-1x1.pixels.tmp.ABCDEF";
  std::ofstream(leftover) << "half";
  Write("other.svg", Picture("#c0c020"));
  Get((dir_ / "other.svg").string(), kW, kH, made);
  EXPECT_FALSE(fs::exists(leftover));

  // A disk with less free than the cache keeps for the progress file: the picture is made and
  // answered, no file written (the room is the next save's).
  const int madeBefore = made;
  const int storedBefore = RasterCache::counts().stored;
  RasterCache::SetKeepFreeForTests(UINTMAX_MAX / 2);
  Write("tight.svg", Picture("#20c0c0"));
  EXPECT_TRUE(Get((dir_ / "tight.svg").string(), kW, kH, made));
  RasterCache::SetKeepFreeForTests(0);
  EXPECT_EQ(made, madeBefore + 1);
  EXPECT_EQ(RasterCache::counts().stored, storedBefore);
  EXPECT_FALSE(fs::exists(RasterCache::FileFor((dir_ / "tight.svg").string(), kW, kH)));
}

// The folder stays within its limit: the oldest files go first, the newest stays readable, and a
// run that starts on a full folder (the count made by listing it) makes room the same way.
TEST_F(RasterCacheTest, TheFolderKeepsToItsLimitDroppingTheOldestFirst) {
  const std::uintmax_t one = 32 + static_cast<std::uintmax_t>(kW) * kH * 4;  // header and pixels
  RasterCache::SetLimitForTests(3 * one);
  int made = 0;
  std::vector<std::string> files;
  for (int i = 0; i < 5; ++i) {
    const std::string path = Write("p" + std::to_string(i) + ".svg", Picture(i % 2 == 0 ? "#e04020" : "#20e040") + "<!-- " + std::to_string(i) + " -->");
    Get(path, kW, kH, made);
    files.push_back(RasterCache::FileFor(path, kW, kH));
    // Written in order: the oldest has the earliest time even on a coarse clock.
    fs::last_write_time(files.back(), fs::file_time_type::clock::now() - std::chrono::hours(10 - i));
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir_ / "cache")) total += e.file_size();
    EXPECT_LE(total, 3 * one) << "after picture " << i;
  }
  EXPECT_FALSE(fs::exists(files[0]));
  EXPECT_FALSE(fs::exists(files[1]));
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(fs::exists(files[static_cast<std::size_t>(i)])) << i;
  // A new run (the count starts from a listing) with a smaller limit drops the oldest of those.
  RasterCache::SetLimitForTests(2 * one);
  const std::string path = Write("p5.svg", Picture("#2020e0"));
  Get(path, kW, kH, made);
  EXPECT_FALSE(fs::exists(files[2]));
  EXPECT_FALSE(fs::exists(files[3]));
  EXPECT_TRUE(fs::exists(files[4]));
  EXPECT_TRUE(fs::exists(RasterCache::FileFor(path, kW, kH)));
}

}  // namespace
