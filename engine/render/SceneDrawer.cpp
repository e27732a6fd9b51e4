#include "engine/render/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// GPU copies of textures that are gone are freed this often (frames); a scene load frees them too.
constexpr std::uint64_t kPurgePeriod = 120;

bool Drawable(const Renderer& r, const Camera& cam) {
  const GameObject& go = r.gameObject();
  return r.enabled() && !go.destroying() && cam.DrawsLayer(go.layer()) && go.activeInHierarchy();
}
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer) : renderer_(renderer), cache_(renderer), context_(renderer, cache_) {
  context_.SetRecord(&record_);
}

bool SceneDrawer::Draw(Scene& scene, int width, int height) {
  ++frames_;
  if (frames_ % kPurgePeriod == 0) cache_.Purge();
  context_.BeginFrame();
  items_.clear();
  // The frame is recorded first and drawn only when it differs from the last one drawn.
  const std::uint64_t uploadsBefore = cache_.uploads();
  cache_.ForgetNewPixels();
  record_.Begin(width, height);
  record_.ClearTarget(SDL_Color{0, 0, 0, 255});
  if (width > 0 && height > 0) RecordCameras(scene, height);
  if (valid_ && cache_.uploads() == uploadsBefore && record_.WithinOf(drawn_, kStillPixels)) {
    stale_ = !record_.SameAs(drawn_);
    return false;
  }
  // Over the frame it holds, the target needs only the part where the two differ.
  change_.Reset(width, height);
  if (keepsPixels_ && valid_) {
    record_.AddChanges(drawn_, cache_.newPixels(), change_);
  } else {
    change_.MarkWhole();
  }
  if (change_.empty()) {
    // What changed lies outside the target: the picture is the same.
    std::swap(record_, drawn_);
    stale_ = false;
    return false;
  }
  bool part = !change_.whole();
  if (part && chooser_ && !keepAlways_) {
    // Drawn in part, the frame is copied whole to the other target afterwards, which costs about
    // a target's fill: only a part small enough against the whole frame's fill pays for that.
    const double fill = record_.fillScreens();
    const double share = static_cast<double>(change_.area()) / (static_cast<double>(width) * static_cast<double>(height));
    part = share * fill + kCopyScreens < fill;
  }
  const bool toKept = chooser_ ? part || keepAlways_ : true;
  if (chooser_) chooser_(toKept);
  if (part && kept_) {
    for (int i = 0; i < change_.count(); ++i) record_.SubmitWithin(renderer_, change_.rect(i));
  } else {
    change_.MarkWhole();
    record_.Submit(renderer_);
  }
  kept_ = toKept;
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::swap(record_, drawn_);
  valid_ = true;
  stale_ = false;
  ++drawnFrames_;
  drawnPixels_ += static_cast<std::uint64_t>(change_.area());
  return true;
}

bool SceneDrawer::DrawLatest() {
  if (!stale_) return false;
  record_.Submit(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  std::swap(record_, drawn_);
  stale_ = false;
  ++drawnFrames_;
  change_.Reset(drawn_.width(), drawn_.height());
  change_.MarkWhole();
  drawnPixels_ += static_cast<std::uint64_t>(change_.area());
  return true;
}

void SceneDrawer::RecordCameras(Scene& scene, int height) {

  RenderWorld& world = scene.renderWorld();
  world.Compact();
  cameras_.clear();
  for (Camera* c : world.cameras()) {
    if (c != nullptr && c->isActiveAndEnabled() && !c->gameObject().destroying()) cameras_.push_back(c);
  }
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  for (Camera* c : cameras_) DrawCamera(*c, world.renderers(), height);
  record_.SetClip(nullptr);
}

void SceneDrawer::DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers, int height) {
  const Rect r = camera.pixelRect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  // The viewport in SDL's rows, which run down from the top.
  const SDL_Rect clip{static_cast<int>(r.x), height - static_cast<int>(r.y + r.height), static_cast<int>(r.width),
                      static_cast<int>(r.height)};
  record_.SetClip(&clip);
  if (camera.clearFlags() == CameraClearFlags::SolidColor) record_.Fill(clip, DrawContext::ToSdl(camera.backgroundColor()));

  const float size = camera.orthographicSize();
  const float halfH = size != 0.0f ? size : 1.0f;
  const float halfW = halfH * camera.aspect();
  // Camera space to target pixels: x across the viewport, y flipped once here, z kept as depth.
  Mat4 toPixel(1.0f);
  toPixel[0][0] = r.width / (2.0f * halfW);
  toPixel[1][1] = -r.height / (2.0f * halfH);
  toPixel[3][0] = r.x + r.width * 0.5f;
  toPixel[3][1] = static_cast<float>(height) - (r.y + r.height * 0.5f);
  const Mat4 worldToPixel = toPixel * camera.worldToCameraMatrix();
  const SDL_FRect viewport{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                           static_cast<float>(clip.h)};
  context_.BeginCamera(worldToPixel, r.height / (2.0f * halfH), viewport);

  const std::size_t first = items_.size();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    Renderer* rd = renderers[i];
    if (rd == nullptr || !Drawable(*rd, camera)) continue;
    const Vec3 p = rd->transform().position();
    const float depth = worldToPixel[0][2] * p.x + worldToPixel[1][2] * p.y + worldToPixel[2][2] * p.z +
                        worldToPixel[3][2] + rd->depthOffset();
    items_.push_back(Item{rd->sortingOrder(), depth, i, rd, rd->clipArea()});
  }
  std::sort(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // farther first
    return a.index < b.index;
  });
  // The clip rectangle changes only between runs of renderers under different clip areas; the batch
  // is drawn before each change, since SDL applies the rectangle when a batch is drawn.
  const ClipArea2D* applied = nullptr;
  bool visible = true;
  for (std::size_t i = first; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (item.clip != applied) {
      context_.Flush();
      applied = item.clip;
      visible = ApplyClip(applied, clip, worldToPixel);
    }
    if (visible) item.renderer->Draw(context_);
  }
  context_.Flush();
  if (applied != nullptr) record_.SetClip(&clip);
}

bool SceneDrawer::ApplyClip(const ClipArea2D* clip, const SDL_Rect& viewport, const Mat4& worldToPixel) {
  SDL_Rect result = viewport;
  for (const ClipArea2D* c = clip; c != nullptr; c = c->enclosing()) {
    if (!c->enabled()) continue;
    const Rect w = c->worldRect();
    const float z = c->transform().position().z;
    // All four corners: a turned camera turns the rectangle, and the clip is the box round it.
    Vec2 lo(std::numeric_limits<float>::max());
    Vec2 hi(std::numeric_limits<float>::lowest());
    for (const Vec2 corner : {Vec2(w.x, w.y), Vec2(w.x + w.width, w.y), Vec2(w.x, w.y + w.height),
                              Vec2(w.x + w.width, w.y + w.height)}) {
      const Vec2 px(worldToPixel * Vec4(corner, z, 1.0f));
      lo = glm::min(lo, px);
      hi = glm::max(hi, px);
    }
    // Pixel edges rounded to the nearest pixel boundary, so abutting areas share their edge.
    const int left = static_cast<int>(std::lround(lo.x));
    const int right = static_cast<int>(std::lround(hi.x));
    const int top = static_cast<int>(std::lround(lo.y));
    const int bottom = static_cast<int>(std::lround(hi.y));
    const SDL_Rect area{left, top, right - left, bottom - top};
    if (SDL_IntersectRect(&result, &area, &result) == SDL_FALSE) return false;
  }
  record_.SetClip(&result);
  return true;
}

}  // namespace engine
