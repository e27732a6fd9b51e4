#include "engine/physics/TouchTargets.h"

#include <algorithm>
#include <climits>

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The highest order among the enabled renderers on `object` itself; false when it has none.
bool OwnOrder(const GameObject& object, int& order) {
  bool found = false;
  for (const auto& c : object.components()) {
    const auto* r = dynamic_cast<const Renderer*>(c.get());
    if (r == nullptr || !r->enabled()) continue;
    order = found ? std::max(order, r->sortingOrder()) : r->sortingOrder();
    found = true;
  }
  return found;
}

// The lowest order among the enabled renderers of the active descendants of `object`.
void LowestBelow(const GameObject& object, int& lowest, bool& found) {
  for (const Transform* child : object.transform().children()) {
    const GameObject& go = child->gameObject();
    if (!go.activeSelf() || go.destroying()) continue;
    for (const auto& c : go.components()) {
      const auto* r = dynamic_cast<const Renderer*>(c.get());
      if (r == nullptr || !r->enabled()) continue;
      lowest = found ? std::min(lowest, r->sortingOrder()) : r->sortingOrder();
      found = true;
    }
    LowestBelow(go, lowest, found);
  }
}

}  // namespace

int TouchSortingOrder(const GameObject& object) {
  int order = 0;
  if (OwnOrder(object, order)) return order;
  bool found = false;
  LowestBelow(object, order, found);
  return found ? order : 0;
}

void OrderTouchTargets(std::vector<Collider2D*>& hits, Vec2 point) {
  hits.erase(std::remove_if(hits.begin(), hits.end(),
                            [point](const Collider2D* c) {
                              return c == nullptr || !ClipArea2D::Admits(c->gameObject(), point);
                            }),
             hits.end());
  // A handful of hits: the keys are cheap enough to work out in each comparison, and nothing is
  // allocated. Creation order makes the order total, so the sort needs no stability.
  std::sort(hits.begin(), hits.end(), [](const Collider2D* a, const Collider2D* b) {
    const float za = a->transform().position().z;
    const float zb = b->transform().position().z;
    if (za != zb) return za < zb;
    const int oa = TouchSortingOrder(a->gameObject());
    const int ob = TouchSortingOrder(b->gameObject());
    if (oa != ob) return oa > ob;
    return a->creationOrder() > b->creationOrder();
  });
}

}  // namespace engine
