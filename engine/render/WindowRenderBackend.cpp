// The window backend: a resizable SDL window with an accelerated renderer (vsync), falling back to
// SDL's software renderer. Where the window keeps its pixels after a present (EGL's preserved swap,
// KeptWindowPixels), a frame that changes part of the picture is drawn only there, in the window.
// Elsewhere frames that change a part are drawn into a target texture that keeps them and copied
// whole to the window (its back buffer holds nothing certain after a present), when the part is small
// enough to pay for the copy; frames drawn whole go straight to the window. A run that keeps its
// frames for screenshots draws every frame into the texture, so a screenshot can read the last frame
// at any time after it was presented. A software renderer draws every frame whole. A minimised or
// hidden window draws nothing, and a frame that would show what the window already shows is neither
// drawn nor presented; the window's own events (exposed, shown, restored, resized) have the next
// frame drawn whole whatever it holds.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/render/KeptWindowPixels.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlHandles.h"

namespace engine {

namespace {

// Video stays initialised while a window backend lives; the count is SDL's own.
class VideoSubsystem {
 public:
  VideoSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (!ok_) DebugLog(std::string("Video: ") + SDL_GetError());
  }
  ~VideoSubsystem() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

class WindowRenderBackend final : public RenderBackend {
 public:
  ~WindowRenderBackend() override {
    if (watching_) SDL_DelEventWatch(&WindowEvents, this);
  }

  bool Open(const WindowOptions& o) {
    if (!video_.ok()) return false;
    // Hidden until the renderer exists: an OpenGL renderer makes SDL re-create the window, and a
    // window shown before that would flash up and be replaced by another with a new X id.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // EGL can keep the window's pixels across presents, which lets a frame be drawn in part in the
    // window itself; GLX cannot promise it.
    KeptWindowPixels::PreferEgl();
    window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags));
    if (!window_) {
      DebugLog(std::string("Window: ") + SDL_GetError());
      return false;
    }
    fullscreen_ = o.fullscreen;
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
    if (!renderer_) {
      DebugLog(std::string("Window: no accelerated renderer (") + SDL_GetError() + "); drawing in software.");
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer_) {
      DebugLog(std::string("Window: no renderer: ") + SDL_GetError());
      window_.reset();
      return false;
    }
    drawer_ = std::make_unique<SceneDrawer>(renderer_.get());
    // A frame is drawn in part into the kept texture where the renderer clips exactly: SDL's
    // software renderer draws a clipped stretched picture a little differently from a whole one.
    SDL_RendererInfo info{};
    partial_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0 &&
               (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    SDL_AddEventWatch(&WindowEvents, this);
    watching_ = true;
    keepFrames_ = o.keepFrames;
    if (!o.iconFile.empty()) SetIcon(o.iconFile);
    // After the renderer: a window it re-creates would lose the size hints.
    if (o.minimumSide > 0) SDL_SetWindowMinimumSize(window_.get(), o.minimumSide, o.minimumSide);
    SDL_ShowWindow(window_.get());
    return true;
  }

  int width() const override {
    int w = 0;
    int h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return w;
  }
  int height() const override {
    int w = 0;
    int h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return h;
  }

  void Render(Scene& scene) override {
    if (!drawer_) return;
    // Nobody sees it, and some drivers return from a present of an unseen window at once.
    if ((SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) return;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    // A window that keeps its pixels after a present takes frames drawn in part itself.
    const bool inWindow = !keepFrames_ && partial_ && windowPixels_.Kept();
    if (inWindow != inWindow_) {
      // What the window (or the texture) holds is not the last frame drawn.
      drawer_->Invalidate();
      inWindow_ = inWindow;
    }
    if (inWindow) {
      // A frame the window should keep after its present asks EGL for that; frames drawn whole
      // one after another do not, which spares the rasteriser reading each one back.
      drawer_->SetKeepsPixels(true);
      drawer_->SetTargetChooser([this](bool kept) { windowPixels_.Keep(kept); }, false);
      if (drawer_->Draw(scene, w, h)) SDL_RenderPresent(renderer_.get());
      return;
    }
    // Elsewhere the back buffer holds nothing certain after a present: a frame drawn in part goes
    // into the kept texture, copied whole to the window; a frame drawn whole goes straight to the
    // window unless frames are kept, which saves the copy.
    const bool canKeep = (keepFrames_ || partial_) && EnsureTarget(w, h);
    drawer_->SetKeepsPixels(canKeep && partial_);
    toTarget_ = false;
    if (canKeep) {
      drawer_->SetTargetChooser(
          [this](bool kept) {
            toTarget_ = kept;
            if (kept) SDL_SetRenderTarget(renderer_.get(), target_.get());
          },
          keepFrames_);
    } else {
      drawer_->SetTargetChooser(nullptr, false);
    }
    const bool drawn = drawer_->Draw(scene, w, h);
    if (!drawn) {
      // The window (and the kept frame) already show this frame.
      if (toTarget_) SDL_SetRenderTarget(renderer_.get(), nullptr);
      return;
    }
    const bool toTarget = toTarget_;
    if (toTarget) {
      SDL_SetRenderTarget(renderer_.get(), nullptr);
      SDL_RenderSetClipRect(renderer_.get(), nullptr);
      SDL_RenderCopy(renderer_.get(), target_.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_.get());
  }

  bool SaveScreenshot(const std::string& path) override {
    if (!keepFrames_) {
      DebugLog("Screenshot: this window keeps no frames (open it with keepFrames); nothing written to '" + path + "'.");
      return false;
    }
    SurfacePtr shot = ReadFrame(nullptr);
    if (!shot) return false;
    if (IMG_SavePNG(shot.get(), path.c_str()) != 0) {
      DebugLog("Screenshot: cannot write '" + path + "': " + IMG_GetError());
      return false;
    }
    return true;
  }

  void Resize(int, int) override {
    // The drawable size is asked of SDL every frame; the target follows it in EnsureTarget.
  }

  void DrawNextFrame() override {
    if (drawer_) drawer_->Invalidate();
  }
  std::uint64_t drawnFrames() const override { return drawer_ ? drawer_->drawnFrames() : 0; }
  std::uint64_t drawnPixels() const override { return drawer_ ? drawer_->drawnPixels() : 0; }

  std::optional<Pixel> ReadPixel(int x, int y) override {
    if (!keepFrames_ || !target_ || x < 0 || y < 0 || x >= targetW_ || y >= targetH_) return std::nullopt;
    const SDL_Rect r{x, targetH_ - 1 - y, 1, 1};
    SurfacePtr one = ReadFrame(&r);
    if (!one) return std::nullopt;
    const std::uint32_t v = *static_cast<const std::uint32_t*>(one->pixels);
    return Pixel{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                 static_cast<std::uint8_t>(v >> 24)};
  }

  bool SetFullscreen(bool on) override {
    if (!window_) return false;
    if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      DebugLog(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
      return false;
    }
    fullscreen_ = on;
    return true;
  }
  bool fullscreen() const override { return fullscreen_; }
  unsigned windowId() const override { return window_ ? SDL_GetWindowID(window_.get()) : 0u; }

 private:
  // Called by SDL as each event is queued, on the thread that pumps them.
  static int SDLCALL WindowEvents(void* self, SDL_Event* event) {
    auto* backend = static_cast<WindowRenderBackend*>(self);
    if (event->type != SDL_WINDOWEVENT || !backend->window_ || !backend->drawer_) return 1;
    if (event->window.windowID != SDL_GetWindowID(backend->window_.get())) return 1;
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // What the window shows may be gone or stretched: the next frame is drawn in full.
        backend->drawer_->Invalidate();
        break;
      default:
        break;
    }
    return 1;
  }

  // The taskbar's and the window switcher's picture; a missing file only costs the picture.
  void SetIcon(const std::string& file) {
    SurfacePtr icon(IMG_Load(file.c_str()));
    if (!icon) {
      DebugLog("Window: no icon from '" + file + "': " + IMG_GetError());
      return;
    }
    SDL_SetWindowIcon(window_.get(), icon.get());
  }

  bool EnsureTarget(int w, int h) {
    if (w <= 0 || h <= 0 || targetFailed_) return false;
    if (target_ && targetW_ == w && targetH_ == h) return true;
    target_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!target_) {
      // Without target textures frames go straight to the window; screenshots then read the
      // back buffer, which some drivers have already cleared.
      DebugLog(std::string("Window: no target texture (") + SDL_GetError() + ").");
      targetFailed_ = true;
      return false;
    }
    SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
    // A new texture holds no frame yet.
    drawer_->Invalidate();
    targetW_ = w;
    targetH_ = h;
    return true;
  }

  // The pixels of `area` (SDL rows, top first) of the last frame; all of it when null.
  SurfacePtr ReadFrame(const SDL_Rect* area) {
    if (!renderer_) return nullptr;
    int w = targetW_;
    int h = targetH_;
    if (!target_) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    if (area != nullptr) {
      w = area->w;
      h = area->h;
    }
    SurfacePtr s = CreateArgbSurface(w, h);
    if (!s) return nullptr;
    if (target_) SDL_SetRenderTarget(renderer_.get(), target_.get());
    // The exact last frame, where the kept one differs from it by less than shows.
    if (target_ && drawer_) drawer_->DrawLatest();
    const int rc = SDL_RenderReadPixels(renderer_.get(), area, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    if (target_) SDL_SetRenderTarget(renderer_.get(), nullptr);
    if (rc != 0) {
      DebugLog(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
      return nullptr;
    }
    return s;
  }

  // Destroyed bottom-up: drawer (textures), target, renderer, window, then video.
  VideoSubsystem video_;
  SdlWindowPtr window_;
  SdlRendererPtr renderer_;
  SdlTexturePtr target_;
  std::unique_ptr<SceneDrawer> drawer_;
  int targetW_ = 0;
  int targetH_ = 0;
  bool targetFailed_ = false;
  bool keepFrames_ = true;
  bool partial_ = false;
  // This frame went into target_ (set by the drawer's chooser).
  bool toTarget_ = false;
  KeptWindowPixels windowPixels_;
  bool inWindow_ = false;
  bool watching_ = false;
  bool fullscreen_ = false;
};

}  // namespace

std::unique_ptr<RenderBackend> CreateWindowRenderBackend(const WindowOptions& options) {
  auto backend = std::make_unique<WindowRenderBackend>();
  if (!backend->Open(options)) return nullptr;
  return backend;
}

}  // namespace engine
