// Pictures turned a quarter round on screen: a thin sprite laid on its side (as a connection line
// lying exactly horizontal is) and a repeating mesh texture turned the same way. SDL's
// software renderer has a shortcut for two triangles that make a pixel-aligned rectangle, and it
// copies the picture unturned; these frames come from that renderer.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "RenderTestScene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Color;
using engine::Scene;
using rendertest::Describe;
using rendertest::Near;
using rendertest::ToPixel;

// 640 x 480 pixels, 40 a unit, the world origin at pixel (320, 240). The shapes sit in the lower
// right, where pixel coordinates are past 256: there a quarter turn built from float sines comes
// out exactly on the pixel grid, as on a full-size board, and not a hair off it.
class TurnedTextureTest : public rendertest::RenderScene {
 protected:
  static constexpr int kW = 640;
  static constexpr int kH = 480;
  static constexpr float kPixelsPerUnit = 40.0f;

  void SetUp() override { engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(kW, kH)); }

  engine::Pixel Probe(float x, float y) {
    return At(static_cast<int>(kW / 2 + x * kPixelsPerUnit), static_cast<int>(kH / 2 + y * kPixelsPerUnit));
  }

  // A line sprite 1 unit wide and 4 long centred on (3, y), of which only the middle quarter of the
  // width is painted (the sides are clear, as the line art's are): a copy left unturned shows as a
  // short upright stub instead of a long flat bar.
  engine::SpriteRenderer* AddLine(Scene& s, float degrees, float y, bool flipX = false) {
    auto tex = engine::Texture::Create(16, 64, "line");
    rendertest::FillRect(*tex, 6, 0, 4, 64, Color::White());
    engine::GameObject* o = s.CreateObject("line");
    o->transform().SetPosition({3.0f, y, 0.0f});
    o->transform().SetRotation(glm::angleAxis(glm::radians(degrees), engine::Vec3(0.0f, 0.0f, 1.0f)));
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprite::Create(tex, {}, {0.5f, 0.5f}, 16.0f));
    r->SetSize(engine::Vec2(1.0f, 4.0f));
    r->SetColor(Color::Green());
    r->SetFlipX(flipX);
    return r;
  }

  // Lying flat, the bar runs from x = 1 to 5 and is a quarter of a unit thick.
  void ExpectFlatBar(float y, const std::string& what) {
    for (float x : {1.2f, 2.0f, 3.0f, 4.0f, 4.8f}) {
      EXPECT_TRUE(Near(Probe(x, y), ToPixel(Color::Green()))) << what << ": no bar at x " << x << ": " << Describe(Probe(x, y));
    }
    for (float dy : {-0.35f, 0.35f}) {
      EXPECT_TRUE(Near(Probe(3.0f, y + dy), ToPixel(Color::Black())))
          << what << ": paint " << dy << " off the bar: " << Describe(Probe(3.0f, y + dy));
    }
    EXPECT_TRUE(Near(Probe(5.4f, y), ToPixel(Color::Black()))) << what << ": paint past the bar's end";
  }
};

TEST_F(TurnedTextureTest, SpriteOnItsSideCoversTheTurnedExtent) {
  engine.LoadSceneNow("lines", [&](Scene& s) {
    AddCamera(s);
    AddLine(s, 90.0f, -1.2f);
    AddLine(s, 90.02f, -2.6f);  // a hair off the pixel grid
    AddLine(s, -90.0f, -4.0f, true);
    AddLine(s, 270.0f, -5.4f);
  });
  engine.Frame();
  ExpectFlatBar(-1.2f, "90 degrees");
  ExpectFlatBar(-2.6f, "90 degrees and a hair");
  ExpectFlatBar(-4.0f, "-90 degrees, mirrored");
  ExpectFlatBar(-5.4f, "270 degrees");
}

TEST_F(TurnedTextureTest, UprightSpritesStayUprightBars) {
  // Turning the turned pictures must leave the others alone.
  engine.LoadSceneNow("upright", [&](Scene& s) {
    AddCamera(s);
    AddLine(s, 0.0f, -3.0f)->transform().SetPosition({1.0f, -3.0f, 0.0f});
    AddLine(s, 180.0f, -3.0f, true)->transform().SetPosition({5.0f, -3.0f, 0.0f});
  });
  engine.Frame();
  for (float x : {1.0f, 5.0f}) {
    for (float y : {-4.8f, -3.0f, -1.2f}) {
      EXPECT_TRUE(Near(Probe(x, y), ToPixel(Color::Green()))) << x << "," << y << ": " << Describe(Probe(x, y));
    }
    EXPECT_TRUE(Near(Probe(x + 0.35f, -3.0f), ToPixel(Color::Black()))) << x;
    EXPECT_TRUE(Near(Probe(x - 0.35f, -3.0f), ToPixel(Color::Black()))) << x;
  }
}

TEST_F(TurnedTextureTest, RepeatingTextureTurnedOnAMeshKeepsItsTurnInEveryTile) {
  // A right triangle with legs along the axes, 5 units each, whose texture repeats two and a half
  // times along each leg and runs a quarter turn round: u climbs up the screen, v to the left. The
  // tile at the right angle is cut out as a pixel-aligned square of four corners.
  auto tex = engine::Texture::Create(64, 64, "halves");
  // Left half red, right half green: u below one half is red.
  rendertest::FillRect(*tex, 0, 0, 32, 64, Color::Red());
  rendertest::FillRect(*tex, 32, 0, 32, 64, Color::Green());
  engine.LoadSceneNow("tiles", [&](Scene& s) {
    AddCamera(s);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{5.0f, -5.5f, 0.0f}, {0.0f, -5.5f, 0.0f}, {5.0f, -0.5f, 0.0f}});
    mesh->SetUV({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}});
    mesh->SetTriangles({0, 1, 2});
    auto* r = s.CreateObject("tiles")->AddComponent<engine::MeshRenderer>();
    r->SetMesh(mesh);
    r->SetMaterial(engine::Material::Create(Color::White(), tex));
    r->material()->SetMainTextureScale({2.5f, 2.5f});
  });
  engine.Frame();
  // The corner tile spans x 3..5 and y -5.5..-3.5: red in its lower half, green in its upper half,
  // in every column.
  for (float x : {3.3f, 4.0f, 4.7f}) {
    EXPECT_TRUE(Near(Probe(x, -5.0f), ToPixel(Color::Red()))) << "x " << x << ": " << Describe(Probe(x, -5.0f));
    EXPECT_TRUE(Near(Probe(x, -4.0f), ToPixel(Color::Green()))) << "x " << x << ": " << Describe(Probe(x, -4.0f));
  }
}

}  // namespace
