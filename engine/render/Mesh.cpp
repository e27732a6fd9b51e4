/*
 * Each setter replaces a whole array and raises version_, so code that remembers an older number
 * can tell the geometry changed. Array lengths are not compared here; MeshRenderer ignores
 * coordinates or colours whose count differs from the vertices.
 */
#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
  auto m = std::make_shared<Mesh>("Quad");
  const float hw = width * 0.5f;
  const float hh = height * 0.5f;
  m->SetVertices({{-hw, -hh, 0.0f}, {hw, -hh, 0.0f}, {hw, hh, 0.0f}, {-hw, hh, 0.0f}});
  // v grows upwards, as texture coordinates do in scene data; the renderer flips to image rows.
  m->SetUV({{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
  m->SetNormals({{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}});
  // Both triangles share the diagonal from corner 0 to corner 2 and wind clockwise with x right
  // and y up.
  m->SetTriangles({0, 2, 1, 0, 3, 2});
  return m;
}

// The name stays, and the version keeps counting up rather than restarting.
void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  normals_.clear();
  triangles_.clear();
  ++version_;
}

void Mesh::SetVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  ++version_;
}
void Mesh::SetUV(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  ++version_;
}
void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++version_;
}
void Mesh::SetNormals(std::vector<Vec3> n) {
  normals_ = std::move(n);
  ++version_;
}
void Mesh::SetTriangles(std::vector<int> t) {
  triangles_ = std::move(t);
  ++version_;
}

}  // namespace engine
