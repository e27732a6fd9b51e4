/*
 * Fits the camera once at creation and again whenever the renderer's size differs from the one
 * recorded at the last fit. Each fit clamps the window's aspect between the two bounds, then
 * derives a centred viewport in fractions of the window.
 */
#include "common/components/COMP_UWPWindowManager.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace common {

namespace {
float Ratio(engine::Vec2 r) { return r.y != 0.0f ? r.x / r.y : 0.0f; }
}  // namespace

void COMP_UWPWindowManager::Awake() { CalculateAspectRatio(); }

void COMP_UWPWindowManager::Update() {
  const engine::RenderBackend& screen = engine().renderer();
  if (screen.width() != _screenWidth || screen.height() != _screenHeight) CalculateAspectRatio();
}

float COMP_UWPWindowManager::CalculateAspectRatio() {
  const engine::RenderBackend& screen = engine().renderer();
  _screenWidth = screen.width();
  _screenHeight = screen.height();
  engine::Camera* camera = TargetCamera.get();
  // Without a positive window size there is no ratio to compute, so the camera keeps its present
  // aspect and viewport.
  if (camera == nullptr || _screenWidth <= 0 || _screenHeight <= 0) return camera != nullptr ? camera->aspect() : 0.0f;

  const float a = static_cast<float>(_screenWidth) / static_cast<float>(_screenHeight);
  const float widest = Ratio(WidestAspectRatio);
  const float narrowest = Ratio(NarrowestAspectRatio);
  // A bound of no width or height keeps nothing.
  float aspect = a;
  if (widest > 0.0f && a > widest) {
    aspect = widest;
  } else if (narrowest > 0.0f && a < narrowest) {
    aspect = narrowest;
  }
  camera->SetAspect(aspect);
  // The camera draws into the centred part of the window that has its aspect.
  if (aspect < a) {
    // At 2100x900 with a 16:9 bound, w = 1.778 / 2.333 = 0.762, leaving a bar of 0.119 on each
    // side.
    const float w = aspect / a;
    camera->SetRect(engine::Rect{(1.0f - w) * 0.5f, 0.0f, w, 1.0f});
  } else if (aspect > a) {
    const float h = a / aspect;
    camera->SetRect(engine::Rect{0.0f, (1.0f - h) * 0.5f, 1.0f, h});
  } else {
    camera->SetRect(engine::Rect{0.0f, 0.0f, 1.0f, 1.0f});
  }
  return camera->aspect();
}

}  // namespace common
