// The picture background templates (the session's CameraBackgrounds): a still picture behind the
// board, with its thumbnail for the options scene and the colour that lines drawn over it take.
// The skies (SkyAboveTheClouds, SkyAboveTheStorm) are built on the same root.
#pragma once

#include <memory>
#include <string>

#include "content/Theme.h"
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace engine {
class GameObject;
class Scene;
class Sprite;
class Transform;
}  // namespace engine

namespace content {

/// Every background draws from here up, below the barrier and the board.
inline constexpr int kBackgroundOrder = theme::kBarrierOrder - 100;
/// A background picture's own units: one unit high, this much wide (the art is 1920 x 1080).
inline constexpr float kBackgroundPictureAspect = 16.0f / 9.0f;
/// The art's own pixels per unit at that size.
inline constexpr float kBackgroundPicturePixelsPerUnit = 1080.0f;

struct PictureBackgroundDef {
  /// The template's name and the picture's DisplayName.
  std::string name;
  /// Pictures of assets/art: the whole background and its square thumbnail.
  std::string picture;
  std::string thumbnail;
  /// What lines drawn over the picture are tinted with: light on dark pictures, dark on light ones.
  engine::Color themeColor = theme::kThemeColorOnPlainBackground;
};

/// The pictures are loaded (content/Assets) by the first copy made, then shared by every copy.
engine::Prefab PictureBackgroundPrefab(PictureBackgroundDef def);

/// The root of every picture background: its GCOMP_CameraBackground, sized to cover the scene's
/// main view at its widest zoom, with `picture` drawn over the whole of it at kBackgroundOrder.
engine::GameObject* MakeBackgroundRoot(engine::Scene& scene, engine::Transform* parent, const PictureBackgroundDef& def,
                                       std::shared_ptr<engine::Sprite> picture, std::shared_ptr<engine::Sprite> thumbnail);

}  // namespace content
