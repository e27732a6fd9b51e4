// Which of the colliders under a touch is its target, in an order that never depends on Box2D's
// tree: what a clip area hides is dropped, and the rest go nearest the camera first, then the one
// drawn on top.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class GameObject;

/// The sorting order an object has as a touch target: the highest among the enabled renderers on
/// it. An object without one (an invisible touch area such as a scrolling list's) lies under what
/// it holds, so it takes the lowest order among the enabled renderers of its active descendants,
/// and 0 when it holds none either.
int TouchSortingOrder(const GameObject& object);

/// Orders the hits of a point query at `point` (world units) as touch targets: hits whose object
/// lies under a clip area that leaves the point outside are dropped; the rest go nearest the camera
/// first (smaller world z), then higher TouchSortingOrder, then later-made collider. Apply any limit
/// on the number of hits after this.
void OrderTouchTargets(std::vector<Collider2D*>& hits, Vec2 point);

}  // namespace engine
