// The enumerations of the common layer, with the stored names of those that files or logs name.
// Values are the stored numbers; never renumber them.
#pragma once

#include <array>
#include <string_view>

#include "common/constants/EnumNames.h"

namespace common {

/// The languages of the game text; files name them "en", "es", "zh".
enum class Language : int { en = 0, es = 1, zh = 2 };

/// Which list of the game text a text id refers to.
enum class GameTextGroup : int { Dialog = 0, Button = 1, Tip = 2, Praise = 3, Title = 4, Label = 5, CreditTitle = 6 };

/// How a dialog enters and leaves the screen.
enum class DialogTransitionType : int { None = 0, GlideUp = 1, GlideDown = 2, GlideLeft = 3, GlideRight = 4, Zoom = 5 };

/// The role of a dialog button, which picks its default press sound.
enum class DialogButtonType : int { Accept = 0, Refuse = 1, Close = 2 };

/// Units of overlay layout values: world units or fractions of the screen size.
enum class UnitType : int { WorldUnits = 0, Percent = 1 };

/// What a touchable object made of its touch this frame.
enum class InteractionType : int {
  NONE = 0,
  DISABLED = 1,
  SELECT = 2,
  HOLD = 3,
  TAP = 4,
  SWIPE = 5,
  DRAG = 6,
  DROP = 7,
  SLOWTAP = 8,
  MOUSE_SCROLL = 9,
};

/// Direction of a camera curtain fade: In closes the curtain, Out opens it.
enum class FadeDirection : int { In = 0, Out = 1 };

enum class SwipeDirection : int { NONE = 0, UP = 1, RIGHT = 2, DOWN = 3, LEFT = 4 };
enum class Alignment : int { NONE = 0, TOP = 1, RIGHT = 2, BOTTOM = 3, LEFT = 4, CENTER = 5 };
enum class TextSize : int { XS = 0, S = 1, M = 2, L = 3, XL = 4 };

/// The build indices of the scenes.
enum class GameScenes : int {
  SCN_Game = 0,
  SCN_Welcome = 1,
  SCN_LevelSelection = 2,
  SCN_PlayLevel = 3,
  SCN_LevelCompletion = 4,
  SCN_GameOptions = 5,
  SCN_LevelEditor = 6,
};

/// Rendering and physics layers by number. Hiding a group of objects moves it to Invisible.
enum class Layer : int {
  Default = 0,
  TransparentFX = 1,
  IgnoreRaycast = 2,
  Water = 4,
  Overlay = 8,
  Nodes = 9,
  LineHandles = 10,
  Lines = 11,
  Markers = 24,
  CameraHandle = 25,
  CollisionBarrier = 29,
  CameraCurtain = 30,
  Invisible = 31,
};

/// The layer number an engine object takes.
constexpr int LayerIndex(Layer layer) { return static_cast<int>(layer); }

template <>
struct EnumNames<Language> {
  static constexpr std::array<std::string_view, 3> names{"en", "es", "zh"};
};
static_assert(EnumNames<Language>::names.size() == static_cast<std::size_t>(Language::zh) + 1);

template <>
struct EnumNames<GameTextGroup> {
  static constexpr std::array<std::string_view, 7> names{"Dialog", "Button", "Tip", "Praise", "Title", "Label", "CreditTitle"};
};
static_assert(EnumNames<GameTextGroup>::names.size() == static_cast<std::size_t>(GameTextGroup::CreditTitle) + 1);

template <>
struct EnumNames<DialogTransitionType> {
  static constexpr std::array<std::string_view, 6> names{"None", "GlideUp", "GlideDown", "GlideLeft", "GlideRight", "Zoom"};
};
static_assert(EnumNames<DialogTransitionType>::names.size() == static_cast<std::size_t>(DialogTransitionType::Zoom) + 1);

template <>
struct EnumNames<InteractionType> {
  static constexpr std::array<std::string_view, 10> names{"NONE", "DISABLED", "SELECT", "HOLD", "TAP",
                                                          "SWIPE", "DRAG", "DROP", "SLOWTAP", "MOUSE_SCROLL"};
};
static_assert(EnumNames<InteractionType>::names.size() == static_cast<std::size_t>(InteractionType::MOUSE_SCROLL) + 1);

template <>
struct EnumNames<GameScenes> {
  static constexpr std::array<std::string_view, 7> names{"SCN_Game", "SCN_Welcome", "SCN_LevelSelection", "SCN_PlayLevel",
                                                         "SCN_LevelCompletion", "SCN_GameOptions", "SCN_LevelEditor"};
};
static_assert(EnumNames<GameScenes>::names.size() == static_cast<std::size_t>(GameScenes::SCN_LevelEditor) + 1);

}  // namespace common
