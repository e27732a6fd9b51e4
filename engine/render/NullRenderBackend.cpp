/*
 * Remembers a size and nothing else: rendering leaves the scene untouched, and resizing only
 * changes what width and height report.
 */
#include "engine/render/RenderBackend.h"

namespace engine {

namespace {
class NullRenderBackend final : public RenderBackend {
 public:
  NullRenderBackend(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  void Render(Scene&) override {}
  // No file is made; ReadPixel likewise keeps the base class's empty answer.
  bool SaveScreenshot(const std::string&) override { return false; }
  void Resize(int w, int h) override {
    w_ = w;
    h_ = h;
  }

 private:
  int w_;
  int h_;
};
}  // namespace

std::unique_ptr<RenderBackend> CreateNullRenderBackend(int width, int height) {
  return std::make_unique<NullRenderBackend>(width, height);
}

}  // namespace engine
