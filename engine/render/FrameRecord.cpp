#include "engine/render/FrameRecord.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

bool NearVertex(const SDL_Vertex& a, const SDL_Vertex& b, float pixels) {
  return std::abs(a.position.x - b.position.x) <= pixels && std::abs(a.position.y - b.position.y) <= pixels &&
         SameColor(a.color, b.color) && a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

void FrameRecord::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  geometryCount_ = 0;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void FrameRecord::ClearTarget(SDL_Color color) { commands_.push_back(Command{.kind = Kind::Clear, .color = color}); }

void FrameRecord::SetClip(const SDL_Rect* rect) {
  commands_.push_back(rect != nullptr ? Command{.kind = Kind::Clip, .rect = *rect} : Command{.kind = Kind::NoClip});
}

void FrameRecord::Fill(const SDL_Rect& rect, SDL_Color color) {
  commands_.push_back(Command{.kind = Kind::Fill, .rect = rect, .color = color});
}

void FrameRecord::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
  commands_.push_back(Command{.kind = Kind::Geometry,
                              .texture = texture,
                              .firstVertex = vertices_.size(),
                              .vertexCount = vertices.size(),
                              .firstIndex = indices_.size(),
                              .indexCount = indices.size()});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  ++geometryCount_;
}

void FrameRecord::Submit(SDL_Renderer* renderer) const {
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Clear:
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(renderer);
        break;
      case Kind::Clip:
        SDL_RenderSetClipRect(renderer, &c.rect);
        break;
      case Kind::NoClip:
        SDL_RenderSetClipRect(renderer, nullptr);
        break;
      case Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(renderer, &c.rect);
        break;
      case Kind::Geometry:
        // Untextured triangles blend by the renderer's draw mode; textured ones by their texture's.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                           indices_.data() + c.firstIndex, static_cast<int>(c.indexCount));
        break;
    }
  }
}

bool FrameRecord::Same(const Command& a, const Command& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Clear:
      return SameColor(a.color, b.color);
    case Kind::Clip:
      return SameRect(a.rect, b.rect);
    case Kind::NoClip:
      return true;
    case Kind::Fill:
      return SameRect(a.rect, b.rect) && SameColor(a.color, b.color);
    case Kind::Geometry:
      return a.texture == b.texture && a.vertexCount == b.vertexCount && a.indexCount == b.indexCount;
  }
  return false;
}

bool FrameRecord::SameAs(const FrameRecord& other) const { return WithinOf(other, 0.0f); }

bool FrameRecord::WithinOf(const FrameRecord& other, float pixels) const {
  if (width_ != other.width_ || height_ != other.height_ || commands_.size() != other.commands_.size() ||
      vertices_.size() != other.vertices_.size() || indices_.size() != other.indices_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    if (!Same(commands_[i], other.commands_[i])) return false;
  }
  if (!std::equal(indices_.begin(), indices_.end(), other.indices_.begin())) return false;
  if (pixels <= 0.0f) return std::equal(vertices_.begin(), vertices_.end(), other.vertices_.begin(), SameVertex);
  return std::equal(vertices_.begin(), vertices_.end(), other.vertices_.begin(),
                    [pixels](const SDL_Vertex& a, const SDL_Vertex& b) { return NearVertex(a, b, pixels); });
}

}  // namespace engine
