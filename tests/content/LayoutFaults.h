// What is wrong with the layout a scene has drawn, seen on its geometry in the overlay camera's world
// units: a touchable object (a button, card, slider, dropdown, list: whatever takes a touch on the
// interface, dimmed ones too) reaching out of the window, two touchable objects over each other (an object and its own
// children excepted: a card in its list, a handle on its track), a text reaching out of its plate, and
// a text drawn over a touchable object that is not its own (a label over a button: the player reads one
// and taps the other; a button's caption, a card's title and a text on a touchable plate are their own).
// While a dialog is open only the dialog counts, as its blocker takes every touch around it; closed
// dialogs (parked off the screen) never count. What a clip area hides (cards scrolled out of their
// list) counts only as far as it shows.
#pragma once

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "common/components/COMP_CreditsRoll.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_View2D.h"
#include "content/OverlayBoxes.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace contenttest {

// Rounding slack: a box may reach this far (overlay units, a few hundredths of a pixel) past a limit.
constexpr float kLayoutSlack = 0.002f;

inline std::optional<Box> Intersection(const Box& a, const Box& b) {
  const Box c{std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
  if (c.left >= c.right || c.bottom >= c.top) return std::nullopt;
  return c;
}

inline bool Inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left - kLayoutSlack && inner.right <= outer.right + kLayoutSlack &&
         inner.bottom >= outer.bottom - kLayoutSlack && inner.top <= outer.top + kLayoutSlack;
}

// Overlapping by more than the slack each way (two buttons may touch edge to edge).
inline bool OverlapsBeyondSlack(const Box& a, const Box& b) {
  return a.left + kLayoutSlack < b.right && b.left + kLayoutSlack < a.right && a.bottom + kLayoutSlack < b.top &&
         b.bottom + kLayoutSlack < a.top;
}

/// The box that takes the object's touches: its collider's, else what it draws.
inline std::optional<Box> TouchBox(const engine::GameObject& object) {
  const engine::Vec3 p = object.transform().position();
  const engine::Vec3 s = object.transform().lossyScale();
  if (const auto* box = object.GetComponent<engine::BoxCollider2D>(); box != nullptr && box->enabled()) {
    const engine::Vec2 c(p.x + box->offset().x * s.x, p.y + box->offset().y * s.y);
    const engine::Vec2 half(std::abs(box->size().x * s.x) / 2.0f, std::abs(box->size().y * s.y) / 2.0f);
    return Box{c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
  }
  if (const auto* circle = object.GetComponent<engine::CircleCollider2D>(); circle != nullptr && circle->enabled()) {
    const float r = circle->radius() * std::max(std::abs(s.x), std::abs(s.y));
    const engine::Vec2 c(p.x + circle->offset().x * s.x, p.y + circle->offset().y * s.y);
    return Box{c.x - r, c.y - r, c.x + r, c.y + r};
  }
  return std::nullopt;
}

/// The part of `box` that the clip areas round the object let show, or nothing when they hide it all.
inline std::optional<Box> Clipped(const engine::GameObject& object, Box box) {
  for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    const auto* clip = t->gameObject().GetComponent<engine::ClipArea2D>();
    if (clip == nullptr || !clip->enabled()) continue;
    const engine::Rect r = clip->worldRect();
    const std::optional<Box> shown = Intersection(box, Box{r.x, r.y, r.x + r.width, r.y + r.height});
    if (!shown) return std::nullopt;
    box = *shown;
  }
  return box;
}

inline bool IsAncestorOf(const engine::GameObject& ancestor, const engine::GameObject& object) {
  for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    if (&t->gameObject() == &ancestor) return true;
  }
  return false;
}

/// The dialog the object belongs to (itself or an ancestor), if any.
inline const common::COMP_Dialog* DialogOf(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (const auto* dialog = t->gameObject().GetComponent<common::COMP_Dialog>()) return dialog;
  }
  return nullptr;
}

/// True when the object is part of the credits roll.
inline bool InCreditsRoll(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (t->gameObject().GetComponent<common::COMP_CreditsRoll>() != nullptr) return true;
  }
  return false;
}

/// True when the object takes touches on the interface now, or shows dimmed where it will take them
/// once enabled (undo before the first move, a hint not for sale yet); a hidden one does not count.
inline bool IsTouchable(const engine::GameObject& object) {
  if (!object.activeInHierarchy() || object.layer() != common::LayerIndex(common::Layer::Overlay)) return false;
  const auto* listener = object.GetComponent<common::ABS_InteractiveGameObject3D>();
  if (listener == nullptr || object.GetComponent<common::COMP_View2D>() != nullptr) return false;
  return TouchBox(object).has_value();
}

/// A text's or a plate's name in a fault: with its parent's, as many share a name ("Caption", "Face"),
/// unless the name holds its owner's already.
inline std::string PathName(const engine::GameObject& object) {
  const engine::Transform* parent = object.transform().parent();
  const bool named = object.name().find('/') != std::string::npos;  // "ExitDialog/Text" says it already
  return parent != nullptr && !named ? parent->gameObject().name() + "/" + object.name() : object.name();
}

/// A text's plate: the nearest picture round it, going out from the text's own object: the object's
/// own picture, a child or sibling named as a plate (or a button's "Face") that the text's origin
/// lies on, the picture of the parent (a card), and so on outwards. Nothing when no object round the text draws one (the window is then
/// its plate).
struct Plate {
  const engine::GameObject* object;
  Box box;
};
inline std::optional<Plate> PlateOf(const engine::GameObject& text) {
  const auto pictureBox = [](const engine::GameObject& o) -> std::optional<Box> {
    const auto* sprite = o.GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr || !sprite->enabled() || !sprite->sprite() || sprite->color().a <= 0.0f) return std::nullopt;
    return DrawnBox(o);
  };
  if (const auto own = pictureBox(text)) return Plate{&text, *own};
  for (const engine::Transform* t = &text.transform(); t != nullptr; t = t->parent()) {
    const engine::GameObject& level = t->gameObject();
    if (&level != &text) {
      if (const auto own = pictureBox(level)) return Plate{&level, *own};
    }
    for (const engine::Transform* child : level.transform().children()) {
      const engine::GameObject& c = child->gameObject();
      if (&c == &text || (c.name().find("Plate") == std::string::npos && c.name() != "Face")) continue;
      // A plate (or a button's face) beside the text is its plate when the text sits on it (a panel
      // may hold the plate of another of its texts).
      const auto box = pictureBox(c);
      const engine::Vec3 at = text.transform().position();
      if (box && at.x >= box->left && at.x <= box->right && at.y >= box->bottom && at.y <= box->top) {
        return Plate{&c, *box};
      }
    }
  }
  return std::nullopt;
}

/// Every layout fault of the active scene as it stands, one line each naming the objects.
inline std::vector<std::string> LayoutFaults(const engine::Scene& scene) {
  const Box window = OverlayScreen(scene);
  const common::COMP_Dialog* open = nullptr;
  for (const common::COMP_Dialog* dialog : scene.FindObjectsOfType<common::COMP_Dialog>()) {
    if (dialog->IsOpen()) open = dialog;
  }
  const auto counts = [&](const engine::GameObject& o) {
    const common::COMP_Dialog* dialog = DialogOf(o);
    if (open != nullptr) return dialog == open;
    return dialog == nullptr || dialog->IsOpen();
  };
  std::vector<std::string> faults;
  const auto fault = [&](const std::string& line) { faults.push_back(line); };
  const auto describe = [](const std::string& name, const Box& box) {
    std::ostringstream s;
    s << "'" << name << "' (" << box << ")";
    return s.str();
  };

  struct Touchable {
    const engine::GameObject* object;
    Box box;
  };
  std::vector<Touchable> touchables;
  for (const auto& object : scene.objects()) {
    if (!IsTouchable(*object) || !counts(*object)) continue;
    const std::optional<Box> box = Clipped(*object, *TouchBox(*object));
    if (!box) continue;
    touchables.push_back({object.get(), *box});
    if (!Inside(*box, window)) fault(describe(object->name(), *box) + " reaches out of the window (" + [&] {
      std::ostringstream s;
      s << window;
      return s.str();
    }() + ")");
  }
  for (std::size_t i = 0; i < touchables.size(); ++i) {
    for (std::size_t j = i + 1; j < touchables.size(); ++j) {
      const Touchable& a = touchables[i];
      const Touchable& b = touchables[j];
      if (IsAncestorOf(*a.object, *b.object) || IsAncestorOf(*b.object, *a.object)) continue;
      if (OverlapsBeyondSlack(a.box, b.box)) fault(describe(a.object->name(), a.box) + " overlaps " + describe(b.object->name(), b.box));
    }
  }

  for (const auto& object : scene.objects()) {
    const auto* mesh = object->GetComponent<engine::TextMesh>();
    // The credits roll rises through the window from below it on purpose.
    if (mesh == nullptr || !counts(*object) || InCreditsRoll(*object)) continue;
    if (!object->activeInHierarchy() || object->layer() != common::LayerIndex(common::Layer::Overlay) || !mesh->enabled() ||
        mesh->text().empty()) {
      continue;
    }
    const engine::Vec3 p = object->transform().position();
    const engine::Vec3 s = object->transform().lossyScale();
    const engine::Rect r = mesh->localBounds();
    const std::optional<Box> text =
        Clipped(*object, Box{p.x + r.x * s.x, p.y + r.y * s.y, p.x + (r.x + r.width) * s.x, p.y + (r.y + r.height) * s.y});
    if (!text) continue;
    const auto plate = PlateOf(*object);
    const std::optional<Box> plateBox = plate ? Clipped(*object, plate->box) : std::optional<Box>(window);
    const bool onPlate = plateBox && Inside(*text, *plateBox);
    if (!onPlate || !Inside(*text, window)) {
      fault("the text of " + describe(PathName(*object), *text) + " reaches out of " +
            (plate && !onPlate ? describe(PathName(*plate->object), plate->box) : "the window") + ": '" + mesh->text() + "'");
    }
    for (const Touchable& t : touchables) {
      // Its own: the text on the object or under it (a caption), or its plate (or the plate's owner).
      if (t.object == object.get() || IsAncestorOf(*t.object, *object)) continue;
      if (plate && (plate->object == t.object || IsAncestorOf(*t.object, *plate->object))) continue;
      if (OverlapsBeyondSlack(*text, t.box)) {
        fault("the text of " + describe(PathName(*object), *text) + " lies over " + describe(t.object->name(), t.box) + ": '" +
              mesh->text() + "'");
      }
    }
  }
  return faults;
}

}  // namespace contenttest
