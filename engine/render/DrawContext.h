// What a renderer draws into while one camera renders: the camera's world-to-pixel mapping and a
// batch of textured triangles that goes to SDL_RenderGeometry whenever the texture changes.
// Buffers are kept between frames, so a steady scene allocates nothing. Internal to engine/render.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class FrameRecord;
class Texture;
class TextureCache;

class DrawContext {
 public:
  /// A corner of a triangle whose texture repeats: uv may lie anywhere (v up, as in meshes).
  struct WrapVertex {
    Vec2 pixel{0.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
  };

  DrawContext(SDL_Renderer* renderer, TextureCache& cache) : renderer_(renderer), cache_(&cache) {}

  /// Starts a camera: `worldToPixel` maps world points to target pixels (y down) and keeps the
  /// distance in front of the camera in z; `pixelsPerUnit` is the screen pixels per world unit;
  /// `viewport` is the camera's area in target pixels (y down): textured pieces wholly outside it
  /// are not drawn.
  void BeginCamera(const Mat4& worldToPixel, float pixelsPerUnit, const SDL_FRect& viewport);
  const Mat4& worldToPixel() const { return worldToPixel_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  /// The texture of the triangles that follow (null: untextured); flushes the batch on a change.
  void SetTexture(const std::shared_ptr<Texture>& texture);
  /// Appends a vertex to the batch (uv in 0..1 of the current texture, y down) and returns its index.
  int AddVertex(Vec2 pixel, SDL_Color color, Vec2 uv);
  void AddTriangle(int a, int b, int c);
  /// Two triangles over corners given in order round the quad.
  void AddQuad(const Vec2 (&pixels)[4], const Vec2 (&uv)[4], SDL_Color color);
  /// A triangle whose texture repeats: split along the texture's edges so every piece has
  /// coordinates within 0..1 (SDL has no wrap mode). Untextured triangles pass through whole.
  void AddWrappedTriangle(const WrapVertex& a, const WrapVertex& b, const WrapVertex& c);
  /// Draws and empties the batch (into the record when one is set).
  void Flush();
  /// Batches go into `record` instead of straight to SDL (null: straight to SDL again).
  void SetRecord(FrameRecord* record) { record_ = record; }

  static SDL_Color ToSdl(const Color& c);
  static SDL_Color ToSdl(const Vec4& c);

  /// Number of SDL_RenderGeometry calls since BeginFrame (figures and tests).
  int drawCalls() const { return drawCalls_; }
  /// Frames begun so far, from 1: caches of rasterised pixels use it to tell what is still drawn.
  std::uint64_t frame() const { return frame_; }
  void BeginFrame() {
    drawCalls_ = 0;
    ++frame_;
  }

 private:
  /// Triangles fanned round the first of `count` corners appended from index `first` on.
  void AddFan(int first, int count);
  /// True when the quad a-b-c-d (target pixels) lies wholly outside the camera's viewport.
  bool OutsideViewport(Vec2 a, Vec2 b, Vec2 c, Vec2 d) const;
  /// True when the quad (corners in order round it) is a rectangle on the pixel grid that covers
  /// the camera's viewport.
  bool CoversViewport(const Vec2 (&pixels)[4]) const;
  void EmitClipped(const WrapVertex* poly, int count, float cellU, float cellV);
  /// Texture coordinates as AddVertex keeps them: half a texel inside the texture.
  Vec2 Inset(Vec2 uv) const;
  /// Before a textured piece with these texture coordinates (0..1, y down) is added: false when
  /// the texels it shows are all clear, so that it would leave the target as it is and is left out.
  /// Otherwise the batch is drawn before the piece when the piece's texels and colours are opaque
  /// and the batch's are not, or the other way round: an opaque run is drawn without blending, and
  /// the order of what is drawn stays.
  bool BeginPiece(const Vec2* uv, int count, bool opaqueColours);

  SDL_Renderer* renderer_;
  TextureCache* cache_;
  FrameRecord* record_ = nullptr;
  Mat4 worldToPixel_{1.0f};
  float pixelsPerUnit_ = 1.0f;
  SDL_FRect viewport_{0.0f, 0.0f, 0.0f, 0.0f};
  std::shared_ptr<Texture> texture_;
  // What the current texture's pixels are (TextureCache), read when it is set.
  bool textureOpaque_ = false;
  bool textureWhite_ = false;
  // The batch holds an opaque quad over the whole viewport: what lies under it does not show.
  bool paintsViewport_ = false;
  // Every piece in the batch shows opaque texels under opaque colours.
  bool batchOpaque_ = false;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
