// Draws a polyline through its positions as a strip whose width runs from startWidth to endWidth
// along its length, in the material's texture (stretched along the line) and colours.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer() = default;

  const std::vector<Vec3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  /// Sets one point; ignored outside 0..positionCount()-1.
  void SetPosition(int index, const Vec3& p);
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  /// Sets both widths.
  void SetWidth(float w) {
    startWidth_ = w;
    endWidth_ = w;
  }
  /// Colours at the two ends, multiplied with the renderer's tint (white by default).
  const Color& startColor() const { return startColor_; }
  void SetStartColor(const Color& c) { startColor_ = c; }
  const Color& endColor() const { return endColor_; }
  void SetEndColor(const Color& c) { endColor_ = c; }
  /// True: positions are world points; false: points in the object's local space.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool v) { useWorldSpace_ = v; }

 protected:
  void Draw(DrawContext& context) override;

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec2> projected_;  // reused every frame
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  bool useWorldSpace_ = true;
};

}  // namespace engine
