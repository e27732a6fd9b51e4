// Puts parts of the interface where the screen's shape wants them: a wide screen spreads the
// controls along its sides, a tall one stacks them along its top and bottom edges. Each
// arrangement says, from which aspect on it holds, where its anchors are pinned and where the
// objects under them stand; on every new screen the one for its aspect is put in place. It comes
// before the anchors it moves in its overlay list, so they lay themselves out after it.
#pragma once

#include <functional>
#include <vector>

#include "common/abstracts/ABS_BasicGameObject3D.h"
#include "common/components/COMP_Container.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace common {

class COMP_ShapeLayout : public ABS_BasicGameObject3D, public IOverlayObject {
 public:
  /// An anchor's pin: its corner, its size (world units) and its offset from the corner.
  struct AnchorPlace {
    engine::Ref<COMP_Container> anchor;
    ContainerAlignment alignment = ContainerAlignment::TopLeft;
    engine::Vec2 size{1.0f};
    engine::Vec2 offset{0.0f};
  };
  /// An object's place under its parent (local position), and that parent when it changes.
  struct ItemPlace {
    engine::Ref<engine::Transform> item;
    engine::Vec3 position{0.0f};
    engine::Ref<engine::Transform> parent;
  };
  struct Arrangement {
    /// The screen's width over its height from which on this arrangement holds.
    float fromAspect = 0.0f;
    std::vector<AnchorPlace> anchors;
    std::vector<ItemPlace> items;
  };
  /// The arrangement with the largest fromAspect up to the screen's aspect is the one in place
  /// (the first when the screen is narrower than all of them).
  std::vector<Arrangement> Arrangements;
  /// Called with the screen's aspect after every relayout has put its arrangement in place (what
  /// depends on where the anchors stand: the board's framing).
  std::function<void(float aspect)> Arranged;

  bool IsSetup() const override { return _isSetup; }
  /// Puts the arrangement for the input camera's screen in place.
  bool Setup() override;
  void Relayout() override;
  /// Puts the arrangement for a screen of `aspect` in place (a builder that must know where the
  /// anchors stand before the scene starts, the board's framing, calls it for the window).
  void ApplyFor(float aspect);
  /// The index in Arrangements for a screen of `aspect`; -1 without arrangements.
  int ArrangementFor(float aspect) const;

 private:
  bool _isSetup = false;
};

}  // namespace common
