/*
 * Records one frame's drawing commands in order, to be replayed whole or compared with the frame
 * already shown and replayed in part. Begin empties the record; ClearTarget, SetClip, Fill and
 * Geometry then append commands, and geometry batches share one vertex and one index array that
 * commands address by offset. Fills and batches are also stamped with the clip in force and a box
 * in target pixels, so each can be judged apart from the clip commands round it. AddChanges aligns
 * two records and collects the boxes that differ; SubmitWithin redraws what touches a given area.
 * Textures are bare pointers and must outlive any replay.
 */
#include "engine/render/FrameRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/DirtyRegion.h"

namespace engine {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Compares by value: 0.0 equals -0.0, and a NaN coordinate equals nothing, itself included.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
         a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// Stricter than SameVertex: 0.0 and -0.0 differ here, which at worst redraws a triangle that looks
// the same. Comparing bytes works because SDL_Vertex is floats and colour bytes without padding.
// The n == 0 test keeps memcmp away from the null pointers empty vectors may give.
bool SameBytes(const SDL_Vertex* a, const SDL_Vertex* b, std::size_t n) { return n == 0 || std::memcmp(a, b, n * sizeof(SDL_Vertex)) == 0; }

// Pairs of frames that differ in more edits than this (an edit adds or removes one command) are
// not aligned further: the commands between the first and the last difference then count as
// changed, pair by pair where both frames have as many of them.
constexpr int kMaxEdits = 64;

// The pixels whose centres a triangle or fill with corners in [lo, hi] can cover, with a pixel to
// spare each way (rasterisers differ in how they round edges).
SDL_Rect Bounds(float minX, float minY, float maxX, float maxY) {
  // Converting a float outside int's range is undefined, so coordinates are clamped first; at this
  // limit the width, about 2.0e8, still fits an int as well.
  constexpr float kLimit = 1.0e8f;
  // Written as negated comparisons so that NaN lands here too. A batch without vertices also does,
  // since its minimum is still the largest float and its maximum the lowest.
  if (!(minX <= maxX) || !(minY <= maxY)) return SDL_Rect{0, 0, 0, 0};
  // For example, x from 10.5 to 20.2 gives x0 = 10 - 1 = 9 and x1 = 21 + 1 = 22, a box 13 pixels
  // wide.
  const int x0 = static_cast<int>(std::floor(std::clamp(minX, -kLimit, kLimit))) - 1;
  const int y0 = static_cast<int>(std::floor(std::clamp(minY, -kLimit, kLimit))) - 1;
  const int x1 = static_cast<int>(std::ceil(std::clamp(maxX, -kLimit, kLimit))) + 1;
  const int y1 = static_cast<int>(std::ceil(std::clamp(maxY, -kLimit, kLimit))) + 1;
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{0, 0, 0, 0};
  // Rectangles that do not meet give one fixed empty rectangle, whose zero size adds nothing to
  // the fill count.
  if (SDL_IntersectRect(&a, &b, &r) == SDL_FALSE) return SDL_Rect{0, 0, 0, 0};
  return r;
}

bool NearVertex(const SDL_Vertex& a, const SDL_Vertex& b, float pixels) {
  return std::abs(a.position.x - b.position.x) <= pixels && std::abs(a.position.y - b.position.y) <= pixels &&
         SameColor(a.color, b.color) && a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

// Clearing the vectors keeps their capacity for the next frame. clip_ may keep its old value,
// because it counts only while clipped_ is true.
void FrameRecord::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  geometryCount_ = 0;
  clipped_ = false;
  fill_ = 0;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void FrameRecord::ClearTarget(SDL_Color color) {
  // A clear ignores the clip.
  commands_.push_back(Command{.kind = Kind::Clear, .color = color, .box = SDL_Rect{0, 0, width_, height_}});
  fill_ += static_cast<long long>(width_) * height_;
}

// The clip is kept twice: as a command, which Submit replays, and as current state, which Stamp
// copies into later commands. The rectangle is copied, so the caller's pointer need only last for
// this call.
void FrameRecord::SetClip(const SDL_Rect* rect) {
  commands_.push_back(rect != nullptr ? Command{.kind = Kind::Clip, .rect = *rect} : Command{.kind = Kind::NoClip});
  clipped_ = rect != nullptr;
  if (rect != nullptr) clip_ = *rect;
}

void FrameRecord::Fill(const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend) {
  commands_.push_back(Command{.kind = Kind::Fill, .rect = rect, .color = color, .blend = blend});
  Stamp(commands_.back(), rect);
  // The fill count sums box areas after clipping, overlaps counted again each time; the cast
  // widens the product before it can overflow.
  fill_ += static_cast<long long>(commands_.back().box.w) * commands_.back().box.h;
}

// A command carries its own clip so that it can be compared and replayed when the commands before
// it are skipped.
void FrameRecord::Stamp(Command& c, const SDL_Rect& bounds) const {
  c.clipped = clipped_;
  c.clip = clip_;
  c.box = Intersection(bounds, ClipOf(c));
}

SDL_Rect FrameRecord::ClipOf(const Command& c) const {
  const SDL_Rect target{0, 0, width_, height_};
  return c.clipped ? Intersection(c.clip, target) : target;
}

void FrameRecord::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                           SDL_BlendMode blend) {
  // The offsets are the array sizes before this batch is appended, so the command has to be built
  // before the two inserts. Indices stay relative to the batch's own first vertex: with 100
  // vertices already stored, index 0 of the new batch still means stored vertex 100. An untextured
  // batch is noted as blended whatever was passed, which is how DrawGeometry draws it.
  commands_.push_back(Command{.kind = Kind::Geometry,
                              .texture = texture,
                              .firstVertex = vertices_.size(),
                              .vertexCount = vertices.size(),
                              .firstIndex = indices_.size(),
                              .indexCount = indices.size(),
                              .blend = texture != nullptr ? blend : SDL_BLENDMODE_BLEND});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  ++geometryCount_;
  float minX = std::numeric_limits<float>::max();
  float minY = std::numeric_limits<float>::max();
  float maxX = std::numeric_limits<float>::lowest();
  float maxY = std::numeric_limits<float>::lowest();
  for (const SDL_Vertex& v : vertices) {
    minX = std::min(minX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxX = std::max(maxX, v.position.x);
    maxY = std::max(maxY, v.position.y);
  }
  Stamp(commands_.back(), Bounds(minX, minY, maxX, maxY));
  fill_ += static_cast<long long>(commands_.back().box.w) * commands_.back().box.h;
}

// Drops earlier fills that the last command hides. The caller vouches that this command paints
// `rect` opaquely; only its kind is checked here.
void FrameRecord::PaintedOver(const SDL_Rect& rect) {
  if (commands_.empty() || (commands_.back().kind != Kind::Geometry && commands_.back().kind != Kind::Fill)) return;
  SDL_Rect painted = rect;
  // Nothing is painted outside the clip, so only the clipped part can hide a fill. With a 100 by
  // 100 rect at the origin and a clip of 50 by 50 there, a fill 60 wide stays.
  if (clipped_ && SDL_IntersectRect(&painted, &clip_, &painted) == SDL_FALSE) return;
  const auto within = [&painted](const SDL_Rect& r) {
    return r.x >= painted.x && r.y >= painted.y && r.x + r.w <= painted.x + painted.w && r.y + r.h <= painted.y + painted.h;
  };
  // Whatever was drawn between a fill and this command lies over the fill and under this one.
  const auto last = commands_.end() - 1;
  // Only fills go, so batch offsets stay valid and the opening clear that AddChanges relies on
  // stays first. The fill's whole rectangle is tested, not its clipped box, which can keep a
  // hidden fill but never drops a visible one.
  const auto kept = std::remove_if(commands_.begin(), last, [&](const Command& c) {
    if (c.kind != Kind::Fill || !within(c.rect)) return false;
    // Takes back exactly what Fill added for this command.
    fill_ -= static_cast<long long>(c.box.w) * c.box.h;
    return true;
  });
  commands_.erase(kept, last);
}

void FrameRecord::DrawGeometry(SDL_Renderer* renderer, const Command& c) const {
  // Untextured triangles blend by the renderer's draw mode; textured ones by their texture's.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // The blend mode is state of the texture itself, and another command may use the same texture
  // with a different one, so it is set before each draw.
  if (c.texture != nullptr) SDL_SetTextureBlendMode(c.texture, c.blend);
  SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex, static_cast<int>(c.vertexCount),
                     indices_.data() + c.firstIndex, static_cast<int>(c.indexCount));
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
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(renderer, &c.rect);
        break;
      case Kind::Geometry:
        DrawGeometry(renderer, c);
        break;
    }
  }
}

// Compares what the command itself holds; for geometry that is only texture, blend and counts.
// WithinOf compares the vertices and indices afterwards, over the whole arrays.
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
      return SameRect(a.rect, b.rect) && SameColor(a.color, b.color) && a.blend == b.blend;
    case Kind::Geometry:
      return a.texture == b.texture && a.blend == b.blend && a.vertexCount == b.vertexCount && a.indexCount == b.indexCount;
  }
  return false;
}

bool FrameRecord::SameAs(const FrameRecord& other) const { return WithinOf(other, 0.0f); }

// Batches are appended in command order, so once the counts of each pair of commands agree, the
// same array position belongs to the same batch in both records. The cheap size tests come first
// and also keep the three-iterator std::equal calls within the other record. A texture whose
// pixels changed behind the same pointer is not noticed here.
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

// True when `a` of this record and `b` of `other` would draw the same pixels over the same
// background. The order of arguments matters, as each command's offsets belong to its own record's
// arrays. Offsets are not compared, so a batch that merely moved within the arrays still matches.
bool FrameRecord::Identical(const Command& a, const FrameRecord& other, const Command& b,
                            const std::vector<SDL_Texture*>& newPixels) const {
  if (a.kind != b.kind) return false;
  if (a.kind != Kind::Clear && (a.clipped != b.clipped || (a.clipped && !SameRect(a.clip, b.clip)))) return false;
  switch (a.kind) {
    case Kind::Clear:
      return SameColor(a.color, b.color);
    case Kind::Fill:
      return SameRect(a.rect, b.rect) && SameColor(a.color, b.color) && a.blend == b.blend;
    case Kind::Geometry:
      if (a.texture != b.texture || a.blend != b.blend || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) {
        return false;
      }
      // The same pointer with new pixels in the texture shows something else, so the batch counts
      // as changed even if its geometry is equal.
      if (a.texture != nullptr && std::find(newPixels.begin(), newPixels.end(), a.texture) != newPixels.end()) return false;
      return SameBytes(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex, a.vertexCount) &&
             std::equal(indices_.begin() + static_cast<std::ptrdiff_t>(a.firstIndex),
                        indices_.begin() + static_cast<std::ptrdiff_t>(a.firstIndex + a.indexCount),
                        other.indices_.begin() + static_cast<std::ptrdiff_t>(b.firstIndex));
    // AddChanges filters clip commands out before comparing; their effect is covered by the clip
    // stamped on each drawing command.
    case Kind::Clip:
    case Kind::NoClip:
      return true;
  }
  return false;
}

SDL_Rect FrameRecord::TriangleBox(const Command& c, const SDL_Vertex& p, const SDL_Vertex& q, const SDL_Vertex& r) const {
  const SDL_Rect bounds = Bounds(std::min({p.position.x, q.position.x, r.position.x}), std::min({p.position.y, q.position.y, r.position.y}),
                                 std::max({p.position.x, q.position.x, r.position.x}), std::max({p.position.y, q.position.y, r.position.y}));
  return Intersection(bounds, ClipOf(c));
}

// Narrows a changed batch to the triangles that differ. The caller has made sure that texture,
// blend, clip and both counts agree, so one offset `t` is valid in both batches.
void FrameRecord::AddChangedTriangles(const Command& a, const FrameRecord& other, const Command& b, DirtyRegion& region) const {
  const int* ia = indices_.data() + a.firstIndex;
  const int* ib = other.indices_.data() + b.firstIndex;
  const SDL_Vertex* va = vertices_.data() + a.firstVertex;
  const SDL_Vertex* vb = other.vertices_.data() + b.firstVertex;
  const auto inRange = [](const int* tri, std::size_t count) {
    return tri[0] >= 0 && tri[1] >= 0 && tri[2] >= 0 && static_cast<std::size_t>(std::max({tri[0], tri[1], tri[2]})) < count;
  };
  for (std::size_t t = 0; t + 2 < a.indexCount; t += 3) {
    // A triangle with an index outside its batch cannot be looked up, so both whole boxes are
    // marked, which covers the remaining triangles too.
    if (!inRange(ia + t, a.vertexCount) || !inRange(ib + t, b.vertexCount)) {
      region.Add(a.box);
      region.Add(b.box);
      return;
    }
    const SDL_Vertex& a0 = va[ia[t]];
    const SDL_Vertex& a1 = va[ia[t + 1]];
    const SDL_Vertex& a2 = va[ia[t + 2]];
    const SDL_Vertex& b0 = vb[ib[t]];
    const SDL_Vertex& b1 = vb[ib[t + 1]];
    const SDL_Vertex& b2 = vb[ib[t + 2]];
    // Corners are compared through the indices, so a triangle whose vertices were only renumbered
    // counts as unchanged.
    if (SameBytes(&a0, &b0, 1) && SameBytes(&a1, &b1, 1) && SameBytes(&a2, &b2, 1)) continue;
    // Both places are needed: the new one to draw the triangle, the old one to uncover what lay
    // beneath it.
    region.Add(TriangleBox(a, a0, a1, a2));
    region.Add(other.TriangleBox(b, b0, b1, b2));
  }
}

// `shown` is the frame whose pixels the target holds, and `region` receives what must be redrawn
// to turn it into this one. The working vectors are members reused between calls, so despite
// const, one record must not run this on two threads at once.
void FrameRecord::AddChanges(const FrameRecord& shown, const std::vector<SDL_Texture*>& newPixels, DirtyRegion& region) const {
  // A frame drawn in part keeps the target's pixels elsewhere, so both frames must cover the same
  // target from the same clear.
  if (width_ != shown.width_ || height_ != shown.height_ || !opensWithClear() || !shown.opensWithClear() ||
      !Identical(commands_.front(), shown, shown.commands_.front(), newPixels)) {
    region.MarkWhole();
    return;
  }
  // The commands that draw, after the opening clear; a clip belongs to each command it applies to.
  const auto drawing = [](const std::vector<Command>& commands, std::vector<std::size_t>& out) {
    out.clear();
    for (std::size_t i = 1; i < commands.size(); ++i) {
      if (commands[i].kind != Kind::Clip && commands[i].kind != Kind::NoClip) out.push_back(i);
    }
  };
  drawing(commands_, mine_);
  drawing(shown.commands_, theirs_);
  const auto same = [&](std::size_t theirs, std::size_t mine) {
    return Identical(commands_[mine_[mine]], shown, shown.commands_[theirs_[theirs]], newPixels);
  };

  // The same commands at the start and at the end are left out of the alignment.
  std::size_t lo = 0;
  while (lo < theirs_.size() && lo < mine_.size() && same(lo, lo)) ++lo;
  std::size_t endTheirs = theirs_.size();
  std::size_t endMine = mine_.size();
  while (endTheirs > lo && endMine > lo && same(endTheirs - 1, endMine - 1)) {
    --endTheirs;
    --endMine;
  }
  const int n = static_cast<int>(endTheirs - lo);
  const int m = static_cast<int>(endMine - lo);

  // Commands of both frames between two that stayed the same: paired in order where the counts
  // match (a command changed in place), all of them changed otherwise.
  const auto addGap = [&](std::size_t theirsBegin, std::size_t theirsEnd, std::size_t mineBegin, std::size_t mineEnd) {
    const bool paired = theirsEnd - theirsBegin == mineEnd - mineBegin;
    for (std::size_t i = 0; paired && i < theirsEnd - theirsBegin; ++i) {
      const Command& a = commands_[mine_[mineBegin + i]];
      const Command& b = shown.commands_[theirs_[theirsBegin + i]];
      const bool inPlace = a.kind == Kind::Geometry && b.kind == Kind::Geometry && a.texture == b.texture && a.blend == b.blend &&
                           a.clipped == b.clipped && (!a.clipped || SameRect(a.clip, b.clip)) && a.vertexCount == b.vertexCount &&
                           a.indexCount == b.indexCount &&
                           (a.texture == nullptr || std::find(newPixels.begin(), newPixels.end(), a.texture) == newPixels.end());
      if (inPlace) {
        AddChangedTriangles(a, shown, b, region);
      } else {
        region.Add(a.box);
        region.Add(b.box);
      }
    }
    if (paired) return;
    for (std::size_t i = theirsBegin; i < theirsEnd; ++i) region.Add(shown.commands_[theirs_[i]].box);
    for (std::size_t i = mineBegin; i < mineEnd; ++i) region.Add(commands_[mine_[i]].box);
  };

  // The shortest edit script between the two middles (Myers' greedy diff), up to kMaxEdits edits.
  const int maxD = std::min(n + m, kMaxEdits);
  // Diagonal k is x - y, where x counts commands passed in `shown` and y those passed here. It
  // runs from -maxD to maxD, and one spare slot at each end lets k - 1 and k + 1 be read without a
  // bounds test.
  const int width = 2 * maxD + 3;
  const int offset = maxD + 1;
  trace_.assign(static_cast<std::size_t>(width), 0);
  int found = -1;
  for (int d = 0; d <= maxD && found < 0; ++d) {
    // Row d of the trace holds the furthest x on each diagonal after d edits.
    if (d > 0) {
      // Every row is kept for the walk back; at 64 edits that is 65 rows of 131 ints. The resize
      // may move the storage, so the row pointers are taken only after it.
      trace_.resize(trace_.size() + static_cast<std::size_t>(width));
      std::copy(trace_.end() - 2 * width, trace_.end() - width, trace_.end() - width);
    }
    int* v = trace_.data() + static_cast<std::ptrdiff_t>(d) * width;
    const int* prev = d > 0 ? v - width : v;
    for (int k = -d; k <= d; k += 2) {
      // Reaches diagonal k from whichever neighbour got further: from k + 1 by adding a command of
      // this frame (x stays), or from k - 1 by dropping one of `shown` (x grows by one).
      int x = (k == -d || (k != d && prev[offset + k - 1] < prev[offset + k + 1])) ? prev[offset + k + 1] : prev[offset + k - 1] + 1;
      if (d == 0) x = 0;
      int y = x - k;
      while (x < n && y < m && same(lo + static_cast<std::size_t>(x), lo + static_cast<std::size_t>(y))) {
        ++x;
        ++y;
      }
      v[offset + k] = x;
      if (x >= n && y >= m) {
        found = d;
        break;
      }
    }
  }
  // Too many edits for an alignment: the whole middle is treated as one gap, which may mark more
  // than needed but misses no change.
  if (found < 0) {
    addGap(lo, endTheirs, lo, endMine);
    return;
  }
  // Walk back from the end, collecting the commands that stayed the same.
  pairs_.clear();
  int x = n;
  int y = m;
  for (int d = found; d >= 0; --d) {
    const int k = x - y;
    int prevX = 0;
    int prevY = 0;
    if (d > 0) {
      const int* prev = trace_.data() + static_cast<std::ptrdiff_t>(d - 1) * width;
      // Must choose by the same rule as the forward pass, or the walk would leave the path that
      // was found. For A B C against A X C the middle is B against X: two edits, no pairs, and so
      // one gap with one command on each side.
      const int prevK = (k == -d || (k != d && prev[offset + k - 1] < prev[offset + k + 1])) ? k + 1 : k - 1;
      prevX = prev[offset + prevK];
      prevY = prevX - prevK;
    }
    // The diagonal run that follows the edit: commands that stayed the same.
    while (x > prevX && y > prevY) {
      --x;
      --y;
      pairs_.emplace_back(lo + static_cast<std::size_t>(x), lo + static_cast<std::size_t>(y));
    }
    x = prevX;
    y = prevY;
  }
  // The walk collected the pairs from last to first, while the gaps are taken from front to back.
  std::reverse(pairs_.begin(), pairs_.end());
  std::size_t theirsAt = lo;
  std::size_t mineAt = lo;
  for (const auto& [theirs, mine] : pairs_) {
    addGap(theirsAt, theirs, mineAt, mine);
    theirsAt = theirs + 1;
    mineAt = mine + 1;
  }
  addGap(theirsAt, endTheirs, mineAt, endMine);
}

// Replays the commands that touch `area` in their recorded order, so blending builds up there as
// in a full replay. Pixels outside the area stay as they are.
void FrameRecord::SubmitWithin(SDL_Renderer* renderer, const SDL_Rect& area) const {
  for (const Command& c : commands_) {
    if (c.kind == Kind::Clip || c.kind == Kind::NoClip) continue;
    if (SDL_HasIntersection(&c.box, &area) == SDL_FALSE) continue;
    // The command's own clip within the area; a clear covers the area whatever the clip.
    const SDL_Rect clip = c.kind == Kind::Clear ? area : Intersection(ClipOf(c), area);
    // A batch is submitted with all its triangles; this clip is what confines it to the area.
    SDL_RenderSetClipRect(renderer, &clip);
    switch (c.kind) {
      case Kind::Clear:
      case Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer, c.kind == Kind::Clear ? SDL_BLENDMODE_NONE : c.blend);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        // SDL_RenderClear ignores the clip and would wipe the whole target, so the clear is done
        // as an unblended fill of the area.
        SDL_RenderFillRect(renderer, c.kind == Kind::Clear ? &area : &c.rect);
        break;
      case Kind::Geometry:
        DrawGeometry(renderer, c);
        break;
      case Kind::Clip:
      case Kind::NoClip:
        break;
    }
  }
  // Lifts the clip so that later drawing is not confined to the last command's area.
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
