// An orthographic camera: looks along +z from its object's position, shows orthographicSize world
// units above and below its centre, and draws the renderers of the layers in its culling mask into
// its viewport. Screen points are pixels with the origin at the bottom-left and y up.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera : public Component {
 public:
  Camera() = default;

  /// Half the visible height in world units (default 5).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  /// Width / height of the view: the viewport's pixel proportions unless set with SetAspect.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  /// Back to following the viewport's proportions.
  void ResetAspect() { aspect_ = 0.0f; }

  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  /// One bit per layer (bit n draws layer n); all layers by default.
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask_ >> layer) & 1u) != 0; }
  /// Cameras draw in increasing depth (later ones on top); equal depths in creation order.
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  /// The part of the screen drawn into, normalised 0..1 from the bottom-left (whole screen by
  /// default); the window manager narrows it to keep the aspect within bounds.
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }

  /// The viewport in screen pixels (origin bottom-left).
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  /// The whole screen (render backend) size in pixels.
  int screenWidth() const;
  int screenHeight() const;

  /// A screen pixel (z = distance in front of the camera) to a world point.
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  /// A world point to screen pixels; z is its distance in front of the camera.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// A screen pixel to 0..1 across the viewport (z kept).
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;

  /// World to camera space: x right, y up, z forward (distance in front of the camera).
  Mat4 worldToCameraMatrix() const;

 protected:
  void OnAttached() override;
  void OnDetached() override;

 private:
  float orthographicSize_ = 5.0f;
  float aspect_ = 0.0f;  // 0: from the viewport
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  std::uint32_t cullingMask_ = 0xFFFFFFFFu;
  float depth_ = 0.0f;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
