// Draws a Mesh on its object, both faces, with the material's main texture (repeating, moved by the
// material's texture offset and scale) and colour, the renderer's colour and the vertex colours.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  /// Null draws nothing. The mesh may be shared and changed at any time.
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 protected:
  void Draw(DrawContext& context) override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<Vec2> projected_;  // reused every frame
};

}  // namespace engine
