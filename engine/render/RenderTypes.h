// Names shared by every layer that configures drawing: the resource classes, the text enums and the
// small value types of rectangles and pixels.
// Resources (textures, sprites, atlases, materials, fonts, meshes) are shared: held by
// std::shared_ptr, configured once in scene data and read by many renderers.
#pragma once

#include <cstdint>

namespace engine {

class Texture;
class Sprite;
class SpriteAtlas;
class Material;
class Font;
class Mesh;

enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };
enum class TextAnchor : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

/// What a camera does to its viewport before drawing. DepthOnly and Nothing both keep what earlier
/// cameras drew (2D has no depth buffer to clear).
enum class CameraClearFlags : int { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

/// An axis-aligned rectangle: a corner (x, y) and a size. Which corner depends on the user: sprite
/// rects are in texture pixels from the top-left, camera viewports are normalised from the
/// bottom-left.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr bool operator==(const Rect&) const = default;
};

/// One 8-bit RGBA pixel as a frame holds it (screenshots and pixel probes).
struct Pixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr bool operator==(const Pixel&) const = default;
};

}  // namespace engine
