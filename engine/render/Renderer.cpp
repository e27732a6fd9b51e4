/*
 * Keeps the renderer listed in its scene's render world while attached, and computes its tint and
 * clip area on request.
 */
#include "engine/render/Renderer.h"

#include "engine/Scene.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Renderer::OnAttached() { scene().renderWorld().AddRenderer(this); }
void Renderer::OnDetached() { scene().renderWorld().RemoveRenderer(this); }

const ClipArea2D* Renderer::clipArea() const {
  const std::uint64_t version = scene().hierarchyVersion();
  // A null result is cached too, so unclipped objects also skip the search until the version
  // changes.
  if (clipAreaVersion_ != version) {
    clipArea_ = ClipArea2D::Above(gameObject());
    clipAreaVersion_ = version;
  }
  return clipArea_;
}

Color Renderer::tint() const { return material_ ? color_ * material_->color() : color_; }

}  // namespace engine
