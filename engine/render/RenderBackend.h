// Where frames go: a window, an off-screen image, or nowhere.
#pragma once

#include <memory>
#include <string>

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
};

/// Draws nothing; keeps a screen size so cameras and layouts work in headless tests.
std::unique_ptr<RenderBackend> CreateNullRenderBackend(int width, int height);

}  // namespace engine

namespace engine {

/// Draws off-screen into an image of this size (SDL software renderer); screenshots write PNG.
std::unique_ptr<RenderBackend> CreateSoftwareRenderBackend(int width, int height);

struct WindowOptions {
  std::string title = "Polylink";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};
/// Opens a resizable window with an accelerated renderer (software fallback); nullptr on failure.
std::unique_ptr<RenderBackend> CreateWindowRenderBackend(const WindowOptions& options);

}  // namespace engine
