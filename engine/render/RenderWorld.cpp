#include "engine/render/RenderWorld.h"

#include <algorithm>

namespace engine {

namespace {
template <class T>
void Remove(std::vector<T*>& list, T* item, std::size_t& holes) {
  // Removal during a frame leaves a hole instead of shifting the list, so the draw loop's indices
  // stay valid; the next Compact closes it. Searched from the back: the newest go first most often.
  auto it = std::find(list.rbegin(), list.rend(), item);
  if (it == list.rend()) return;
  *it = nullptr;
  ++holes;
}
}  // namespace

void RenderWorld::AddCamera(Camera* camera) { cameras_.push_back(camera); }
void RenderWorld::RemoveCamera(Camera* camera) { Remove(cameras_, camera, cameraHoles_); }
void RenderWorld::AddRenderer(Renderer* renderer) { renderers_.push_back(renderer); }
void RenderWorld::RemoveRenderer(Renderer* renderer) { Remove(renderers_, renderer, rendererHoles_); }

void RenderWorld::Compact() {
  if (cameraHoles_ > 0) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), nullptr), cameras_.end());
    cameraHoles_ = 0;
  }
  if (rendererHoles_ > 0) {
    renderers_.erase(std::remove(renderers_.begin(), renderers_.end(), nullptr), renderers_.end());
    rendererHoles_ = 0;
  }
}

}  // namespace engine
