#include "engine/render/Renderer.h"

#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void Renderer::OnAttached() { scene().renderWorld().AddRenderer(this); }
void Renderer::OnDetached() { scene().renderWorld().RemoveRenderer(this); }

Color Renderer::tint() const { return material_ ? color_ * material_->color() : color_; }

}  // namespace engine
