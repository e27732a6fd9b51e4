// A headless scene drawn by the real software renderer, with helpers to place sprites and probe the
// frame's pixels (origin bottom-left, y up).
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/Headless.h"

namespace rendertest {

/// A software renderer drawing into a surface of the test's own, for tests that look at what stays
/// on a target from one frame to the next; false (both left null) when SDL cannot make them.
inline bool OpenSoftwareTarget(int width, int height, engine::SurfacePtr& surface, engine::SdlRendererPtr& renderer) {
  surface = engine::CreateArgbSurface(width, height);
  if (surface) renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) surface.reset();
  return renderer != nullptr;
}

inline engine::Pixel ToPixel(const engine::Color& c) {
  const auto b = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

inline bool Near(const engine::Pixel& a, const engine::Pixel& b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(const engine::Pixel& p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

/// A texture of one colour.
inline std::shared_ptr<engine::Texture> SolidTexture(const engine::Color& c, int w = 8, int h = 8) {
  auto t = engine::Texture::Create(w, h, "solid");
  const engine::Pixel p = ToPixel(c);
  SDL_FillRect(t->surface(), nullptr, SDL_MapRGBA(t->surface()->format, p.r, p.g, p.b, p.a));
  t->MarkChanged();
  return t;
}

/// Fills a rectangle of a texture (pixels from the top-left).
inline void FillRect(engine::Texture& t, int x, int y, int w, int h, const engine::Color& c) {
  const engine::Pixel p = ToPixel(c);
  const SDL_Rect r{x, y, w, h};
  SDL_FillRect(t.surface(), &r, SDL_MapRGBA(t.surface()->format, p.r, p.g, p.b, p.a));
  t.MarkChanged();
}

// 160 x 120 pixels with an orthographic size of 6: 16 x 12 world units, 10 pixels per unit, and the
// world origin at pixel (80, 60).
class RenderScene : public support::HeadlessTest {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;
  static constexpr float kCameraSize = 6.0f;

  void SetUp() override { engine.SetRenderBackend(engine::CreateSoftwareRenderBackend(kWidth, kHeight)); }

  engine::Camera* AddCamera(engine::Scene& s, engine::Color background = engine::Color::Black(), float depth = 0.0f) {
    engine::GameObject* o = s.CreateObject("camera");
    o->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* cam = o->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(kCameraSize);
    cam->SetBackgroundColor(background);
    cam->SetDepth(depth);
    return cam;
  }

  /// A square sprite `side` world units wide at `position`.
  engine::SpriteRenderer* AddSquare(engine::Scene& s, const engine::Color& c, engine::Vec3 position, float side = 4.0f,
                                    int sortingOrder = 0) {
    engine::GameObject* o = s.CreateObject("square");
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(engine::Sprite::Create(SolidTexture(engine::Color::White()), {}, {0.5f, 0.5f}, 8.0f / side));
    r->SetColor(c);
    r->SetSortingOrder(sortingOrder);
    return r;
  }

  engine::Pixel At(int x, int y) {
    auto p = engine.renderer().ReadPixel(x, y);
    EXPECT_TRUE(p.has_value()) << "no pixel at " << x << "," << y;
    return p.value_or(engine::Pixel{});
  }
  /// The pixel showing a world point (camera at the origin).
  engine::Pixel AtWorld(float x, float y) {
    return At(static_cast<int>(kWidth / 2 + x * 10.0f), static_cast<int>(kHeight / 2 + y * 10.0f));
  }
};

/// The asset folder of the build (fonts are copied there).
inline std::string FontsFolder() { return support::AssetRoot() + "/fonts"; }

}  // namespace rendertest
