#include "content/parts/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_View2DOverlay.h"
#include "content/Theme.h"
#include "game/records/DTO_Level.h"

namespace content {

using namespace theme;
using common::ContainerAlignment;

ScreenBox AnchorBox(const common::COMP_Container& anchor, float screenWidth, float screenHeight) {
  const float sw = screenWidth / 2.0f;
  const float sh = screenHeight / 2.0f;
  const float cw = anchor.Width;
  const float ch = anchor.Height;
  const engine::Vec2 o = anchor.PositionOffset;
  float left = o.x - cw / 2.0f;
  float top = ch / 2.0f + o.y;
  switch (anchor.Alignment) {
    case ContainerAlignment::TopLeft: left = o.x - sw; top = sh + o.y; break;
    case ContainerAlignment::TopCenter: top = sh + o.y; break;
    case ContainerAlignment::TopRight: left = sw - cw + o.x; top = sh + o.y; break;
    case ContainerAlignment::LeftCenter: left = o.x - sw; break;
    case ContainerAlignment::RightCenter: left = sw - cw + o.x; break;
    case ContainerAlignment::BottomLeft: left = o.x - sw; top = ch - sh + o.y; break;
    case ContainerAlignment::BottomCenter: top = ch - sh + o.y; break;
    case ContainerAlignment::BottomRight: left = sw - cw + o.x; top = ch - sh + o.y; break;
    default: break;
  }
  return {left, top - ch, left + cw, top};
}

ScreenBox FreeMiddle(float aspect, const std::vector<ScreenBox>& interface) {
  const float halfWidth = kOverlayCameraSize * aspect - kEdge;
  const float halfHeight = kOverlayCameraSize - kEdge;
  // The box t (halfWidth, halfHeight) clears an interface box once one side parts them.
  float t = 1.0f;
  for (const ScreenBox& box : interface) {
    float clear = 0.0f;
    if (box.left > 0.0f) clear = std::max(clear, box.left / halfWidth);
    if (box.right < 0.0f) clear = std::max(clear, -box.right / halfWidth);
    if (box.bottom > 0.0f) clear = std::max(clear, box.bottom / halfHeight);
    if (box.top < 0.0f) clear = std::max(clear, -box.top / halfHeight);
    t = std::min(t, clear);
  }
  return {-t * halfWidth, -t * halfHeight, t * halfWidth, t * halfHeight};
}

std::vector<ScreenBox> InterfaceBoxes(const common::COMP_View2DOverlay& overlay, float aspect) {
  std::vector<ScreenBox> interface;
  for (const auto& object : overlay.OverlayObjects) {
    const auto* anchor = dynamic_cast<const common::COMP_Container*>(object.get());
    if (anchor == nullptr || dynamic_cast<const common::COMP_Dialog*>(anchor) != nullptr) continue;
    interface.push_back(AnchorBox(*anchor, 2.0f * kOverlayCameraSize * aspect, 2.0f * kOverlayCameraSize));
  }
  return interface;
}

float BoardCameraSizeFor(const std::vector<engine::Vec2>& nodes, float aspect, const std::vector<ScreenBox>& interface,
                         engine::Vec2 centre) {
  if (nodes.empty()) return kBoardCameraSize;
  // The board's centre shows at `centre` and the board camera looks at it, so a world point p
  // (about the board's centre) shows at centre + k p in overlay units, k = kOverlayCameraSize /
  // camera size. The closest zoom is the largest k.
  const float reach = kFramedNodeRadius + kFrameMargin;
  const float halfWidth = kOverlayCameraSize * aspect - kEdge;
  const float halfHeight = kOverlayCameraSize - kEdge;
  // The safe margin's sides as seen from the centre.
  const float right = halfWidth - centre.x;
  const float left = halfWidth + centre.x;
  const float top = halfHeight - centre.y;
  const float bottom = halfHeight + centre.y;
  float inWindow = kOverlayCameraSize / kBoardCameraSize;
  for (const engine::Vec2& node : nodes) {
    // The far side of the node on each side of the centre; only a side the node reaches bounds k.
    const float east = node.x + reach;
    const float west = reach - node.x;
    const float north = node.y + reach;
    const float south = reach - node.y;
    if (east > 0.0f) inWindow = std::min(inWindow, right / east);
    if (west > 0.0f) inWindow = std::min(inWindow, left / west);
    if (north > 0.0f) inWindow = std::min(inWindow, top / north);
    if (south > 0.0f) inWindow = std::min(inWindow, bottom / south);
  }
  // Each node lies over each box for the k of one open interval (the four sides' conditions are
  // each linear in k); the start zoom is the largest k up to inWindow outside all of them.
  struct Interval {
    float low, high;
  };
  std::vector<Interval> over;
  for (const engine::Vec2& node : nodes) {
    for (const ScreenBox& box : interface) {
      Interval k{0.0f, std::numeric_limits<float>::infinity()};
      // a k < b: the node's near edge short of the box's far one, on each of the four sides.
      const auto below = [&k](float a, float b) {
        if (a > 0.0f) {
          k.high = std::min(k.high, b / a);
        } else if (a < 0.0f) {
          k.low = std::max(k.low, b / a);
        } else if (b <= 0.0f) {
          k.high = 0.0f;
        }
      };
      below(node.x - reach, box.right - centre.x);
      below(-(node.x + reach), -(box.left - centre.x));
      below(node.y - reach, box.top - centre.y);
      below(-(node.y + reach), -(box.bottom - centre.y));
      if (k.low < k.high) over.push_back(k);
    }
  }
  float k = inWindow;
  for (bool moved = true; moved;) {
    moved = false;
    for (const Interval& i : over) {
      if (i.low < k && k <= i.high) {
        k = i.low;
        moved = true;
      }
    }
  }
  // A box over the board's centre leaves no zoom clear of it: then the window alone decides.
  if (k <= inWindow * 0.01f) k = inWindow;
  return kOverlayCameraSize / k;
}

float BoardCameraSizeFor(const game::DTO_Level* level, float aspect, const std::vector<ScreenBox>& interface) {
  if (level == nullptr || level->Nodes.empty()) return kBoardCameraSize;
  std::vector<engine::Vec2> nodes;
  nodes.reserve(level->Nodes.size());
  for (const game::DTO_Node& node : level->Nodes) nodes.emplace_back(node.PosX, node.PosY);
  return BoardCameraSizeFor(nodes, aspect, interface);
}

}  // namespace content
