// Asks EGL to keep a window's pixels across presents (EGL_SWAP_BEHAVIOR = EGL_BUFFER_PRESERVED), so
// that a frame can be drawn over the last one in the window itself: no texture to keep it in, and no
// full-window copy, which a software rasteriser (Mesa's llvmpipe under Xvfb) pays for at every pixel.
// Only for a renderer whose context is EGL's (SDL on X11 with the EGL hint, Wayland); with GLX, whose
// back buffer holds nothing certain after a swap, kept() stays false. Internal to engine/render.
#pragma once

#include <memory>

namespace engine {

class KeptWindowPixels {
 public:
  /// Asks SDL to make its OpenGL contexts through EGL on X11 where the system has EGL, unless the
  /// environment says otherwise (SDL_VIDEO_X11_FORCE_EGL=0). Before the window and its renderer
  /// are made.
  static void PreferEgl();

  KeptWindowPixels();
  ~KeptWindowPixels();
  KeptWindowPixels(const KeptWindowPixels&) = delete;
  KeptWindowPixels& operator=(const KeptWindowPixels&) = delete;

  /// True when the window of the renderer's current context keeps its pixels after a present;
  /// asks for it on a surface not seen before. Called with the renderer's context current.
  bool Kept();
  /// Whether the present that follows keeps the pixels (where Kept()): a window drawn whole frame
  /// after frame need not, which saves a software rasteriser reading the window back.
  void Keep(bool keep);

 private:
  struct Egl;
  bool Load();

  std::unique_ptr<Egl> egl_;
  bool loaded_ = false;
  void* surface_ = nullptr;
  bool kept_ = false;
  bool keeping_ = false;
};

}  // namespace engine
