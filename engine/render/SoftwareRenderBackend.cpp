// The off-screen backend: an SDL software renderer drawing into a surface that stays readable after
// the frame, for screenshot tests, the --screenshot option and the preview tool.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlHandles.h"

namespace engine {

namespace {

class SoftwareRenderBackend final : public RenderBackend {
 public:
  bool Open(int w, int h) {
    drawer_.reset();
    renderer_.reset();
    surface_ = CreateArgbSurface(w, h);
    if (!surface_) {
      DebugLog(std::string("Software renderer: cannot make the image: ") + SDL_GetError());
      return false;
    }
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
      DebugLog(std::string("Software renderer: ") + SDL_GetError());
      surface_.reset();
      return false;
    }
    drawer_ = std::make_unique<SceneDrawer>(renderer_.get());
    return true;
  }

  int width() const override { return surface_ ? surface_->w : 0; }
  int height() const override { return surface_ ? surface_->h : 0; }

  void Render(Scene& scene) override {
    if (!drawer_) return;
    drawer_->Draw(scene, width(), height());
    SDL_RenderFlush(renderer_.get());
  }

  bool SaveScreenshot(const std::string& path) override {
    if (!surface_) return false;
    DrawLatest();
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
      DebugLog("Screenshot: cannot write '" + path + "': " + IMG_GetError());
      return false;
    }
    return true;
  }

  void Resize(int w, int h) override {
    if (w == width() && h == height()) return;
    if (w <= 0 || h <= 0) return;
    // The GPU copies belong to the old renderer, so they go with it.
    Open(w, h);
  }

  void DrawNextFrame() override {
    if (drawer_) drawer_->Invalidate();
  }
  std::uint64_t drawnFrames() const override { return drawer_ ? drawer_->drawnFrames() : 0; }
  std::uint64_t drawnPixels() const override { return drawer_ ? drawer_->drawnPixels() : 0; }

  std::optional<Pixel> ReadPixel(int x, int y) override {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return std::nullopt;
    DrawLatest();
    const int row = surface_->h - 1 - y;
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(row) * surface_->pitch;
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(p)[x];
    return Pixel{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                 static_cast<std::uint8_t>(v >> 24)};
  }

 private:
  // The image gets the exact last frame, not one that differs from it by less than shows.
  void DrawLatest() {
    if (drawer_ && drawer_->DrawLatest()) SDL_RenderFlush(renderer_.get());
  }

  // Order matters: the drawer's textures go before the renderer, the renderer before its surface.
  SurfacePtr surface_;
  SdlRendererPtr renderer_;
  std::unique_ptr<SceneDrawer> drawer_;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateSoftwareRenderBackend(int width, int height) {
  auto backend = std::make_unique<SoftwareRenderBackend>();
  if (!backend->Open(width, height)) return CreateNullRenderBackend(width, height);
  return backend;
}

}  // namespace engine
