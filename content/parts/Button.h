// A push button of the interface: a face picture, an optional caption from the game text, a touch
// area of the button's size and its click sound. Its size is the object's scale, which the press
// shrinks, so the face and the touch area are one unit square.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/constants/Enums.h"
#include "content/Theme.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace common {
class ABS_BasicGameObject3D;
class ABS_GameObjectBase;
class COMP_Button;
}  // namespace common
namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace content {

/// An interface object list that sets its entries up: a view's, a container's or a dialog's
/// OverlayObjects.
using OverlayList = std::vector<engine::Ref<common::ABS_BasicGameObject3D>>;

struct ButtonDef {
  /// "BTN_<field>" for a scene's button, "<dialog>/Accept" for a dialog's.
  std::string name;
  /// Appended to it, so its owner sets the button up; nullptr leaves that to the caller.
  OverlayList* setUpBy = nullptr;
  engine::Transform* parent = nullptr;
  engine::Vec3 position{0.0f};
  /// World units; also the touch area.
  engine::Vec2 size{theme::kButtonSize, theme::kButtonSize};
  /// A picture of assets/art.
  std::string face = "btn_wide_slate.svg";
  engine::Ref<common::ABS_GameObjectBase> listener;
  std::string command;
  std::vector<std::string> arguments;
  /// A caption: the first text of this Button text id in the player's language.
  std::optional<int> captionTextId;
  /// A caption of this text instead, for a caption that code writes (the sound switch's label).
  std::optional<std::string> captionText;
  float captionCharacterSize = theme::kBodyCharacterSize;
  engine::Color captionColor = engine::Color::White();
  int order = theme::kOverlayOrder;
  /// The click sound of a dialog button of this kind instead of the default one.
  std::optional<common::DialogButtonType> dialogButton;
  /// The click plays before the command is sent; without it the command goes at once.
  bool sound = true;
};

common::COMP_Button* AddButton(engine::Scene& scene, const ButtonDef& def);

/// A button made by AddButton at a new size (a layout that changed with the window): its face and
/// touch area take it, its caption keeps its letters' shape at `captionCharacterSize`, or smaller
/// where it would run too near the ends, as AddButton sets it.
void ResizeButton(common::COMP_Button& button, engine::Vec2 size, float captionCharacterSize);

}  // namespace content
