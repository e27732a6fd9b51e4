// Geometry for a MeshRenderer: vertices in local space, optional texture coordinates, colours and
// normals, and triangles as index triples. Drawn from both sides (no face culling).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}

  /// A w x h rectangle centred on the origin with texture coordinates 0..1 (backdrops, marquees).
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  /// Removes every vertex, triangle and attribute.
  void Clear();

  const std::vector<Vec3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vec3> v);
  /// Texture coordinates, one per vertex, (0, 0) at the picture's bottom-left; when empty the
  /// mesh is drawn in its colours only.
  const std::vector<Vec2>& uv() const { return uv_; }
  void SetUV(std::vector<Vec2> uv);
  /// One per vertex, or empty (white).
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> c);
  const std::vector<Vec3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vec3> n);
  /// Index triples into vertices(). Triples naming a missing vertex are skipped when drawing, and
  /// a trailing incomplete triple is ignored.
  const std::vector<int>& triangles() const { return triangles_; }
  void SetTriangles(std::vector<int> t);

  /// Grows on every change.
  std::uint64_t version() const { return version_; }

 private:
  std::string name_;
  std::vector<Vec3> vertices_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<Vec3> normals_;
  std::vector<int> triangles_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
