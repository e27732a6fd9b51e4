// How a renderer colours what it draws: a tint, an optional main texture (meshes and lines), and the
// texture's offset and scale. Shared: changing a material changes every renderer that uses it.
#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Material {
 public:
  explicit Material(Color color = Color::White(), std::shared_ptr<Texture> mainTexture = nullptr, std::string name = {})
      : color_(color), mainTexture_(std::move(mainTexture)), name_(std::move(name)) {}
  static std::shared_ptr<Material> Create(Color color = Color::White(), std::shared_ptr<Texture> mainTexture = nullptr,
                                          std::string name = {}) {
    return std::make_shared<Material>(color, std::move(mainTexture), std::move(name));
  }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Multiplied with the renderer's own colour and the pixels.
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Drawn by mesh, line and particle renderers; sprites and text draw their own pixels.
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }
  /// Texture coordinates become uv * scale + offset and wrap around (the texture repeats), so a
  /// growing offset scrolls the picture.
  Vec2 mainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(Vec2 offset) { mainTextureOffset_ = offset; }
  Vec2 mainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(Vec2 scale) { mainTextureScale_ = scale; }

 private:
  Color color_;
  std::shared_ptr<Texture> mainTexture_;
  Vec2 mainTextureOffset_{0.0f, 0.0f};
  Vec2 mainTextureScale_{1.0f, 1.0f};
  std::string name_;
};

}  // namespace engine
