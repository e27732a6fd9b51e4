// Names shared by every layer that configures drawing: the resource classes and the text enums.
// Resources (textures, sprites, atlases, materials, fonts, meshes) are shared: held by
// std::shared_ptr, configured once in scene data and read by many renderers.
#pragma once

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

}  // namespace engine
