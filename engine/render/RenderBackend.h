// Where frames go: a window, an off-screen image, or nowhere. Every backend draws the same scene the
// same way (SceneDrawer); they differ in the target and in what they keep of a frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/RenderTypes.h"

namespace engine {

class Scene;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Drawable size in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// Draws every camera of the scene and presents the frame.
  virtual void Render(Scene& scene) = 0;
  /// Writes the last frame as a PNG file; false when this backend keeps no pixels.
  virtual bool SaveScreenshot(const std::string& path) = 0;
  /// The window was resized to this drawable size.
  virtual void Resize(int width, int height) = 0;

  /// A pixel of the last frame, (0, 0) at the bottom-left; nothing when the backend keeps no
  /// pixels or the point is outside.
  virtual std::optional<Pixel> ReadPixel(int /*x*/, int /*y*/) { return std::nullopt; }
  /// Switches a window between fullscreen (desktop size) and windowed; false where there is none.
  virtual bool SetFullscreen(bool /*on*/) { return false; }
  virtual bool fullscreen() const { return false; }
  /// SDL's id of the window, 0 without one (for routing window events).
  virtual unsigned windowId() const { return 0; }
  /// The next Render draws (and presents) its frame even when it shows what the last one showed:
  /// for figures of the drawing itself. Backends that draw nothing ignore it.
  virtual void DrawNextFrame() {}
  /// Frames drawn so far; frames skipped as unchanged do not count (0 for a backend that draws
  /// nothing).
  virtual std::uint64_t drawnFrames() const { return 0; }
  /// Pixels drawn so far over those frames: a whole frame counts every pixel, a frame drawn in part
  /// the pixels of its part (figures).
  virtual std::uint64_t drawnPixels() const { return 0; }
};

/// Draws nothing; keeps a screen size so cameras and layouts work in headless tests.
std::unique_ptr<RenderBackend> CreateNullRenderBackend(int width, int height);

}  // namespace engine

namespace engine {

/// Draws off-screen into an image of this size (SDL software renderer); screenshots write PNG and
/// ReadPixel reads the image. Falls back to a null backend (logged) if SDL cannot make the image.
std::unique_ptr<RenderBackend> CreateSoftwareRenderBackend(int width, int height);

struct WindowOptions {
  std::string title = "Polylink";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  /// Draw every frame into a texture kept for SaveScreenshot and ReadPixel. Off, frames go straight
  /// to the window and neither reads anything, which saves a full-window copy per frame: a game
  /// that writes no screenshot turns it off.
  bool keepFrames = true;
  /// A picture file (PNG) for the window's icon; empty or unreadable: the system's default icon.
  std::string iconFile;
  /// The smallest size the window may be made, in both directions; 0 sets none. One size for both
  /// shapes, as the system takes one: the game's least is 640x480 and its portrait twin 480x640,
  /// so the window keeps at least 480 each way.
  int minimumSide = 0;
};
/// Opens a resizable window with an accelerated renderer (software fallback); nullptr on failure.
std::unique_ptr<RenderBackend> CreateWindowRenderBackend(const WindowOptions& options);

}  // namespace engine
