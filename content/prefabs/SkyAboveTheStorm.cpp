/*
 * Builds the stormy sky from the common background root and the drifting cloud layers, then adds a
 * storm component that holds both materials and their colours. The pictures are shared by all
 * copies of the template, while each copy gets two new materials, so a colour or offset changed in
 * one leaves the others alone. The root must come first, since its sprite renderer is the one that
 * takes the shade material.
 */
#include "content/prefabs/SkyAboveTheStorm.h"

#include <memory>

#include "content/Assets.h"
#include "content/Theme.h"
#include "content/prefabs/PictureBackground.h"
#include "content/prefabs/SkyAboveTheClouds.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/components/GCOMP_BG_AboveTheStorm.h"

namespace content {

namespace {

// A slate dusk over heavy, darker clouds.
constexpr engine::Color kShadeColor = theme::Hex(0x6F7FA3);
constexpr engine::Color kCloudColor = theme::Hex(0x9AA5BF);

const PictureBackgroundDef kStorm{.name = "Above the storm", .picture = "sky_storm_shade.svg",
                                  .thumbnail = "sky_storm_thumb.svg", .themeColor = theme::kThemeColorOnDarkPicture};

struct Art {
  std::shared_ptr<engine::Sprite> shade;
  std::shared_ptr<engine::Sprite> thumbnail;
  std::shared_ptr<engine::Texture> clouds;
  bool loaded = false;
};

}  // namespace

engine::Prefab SkyAboveTheStormPrefab() {
  auto art = std::make_shared<Art>();
  return {kStorm.name, [art](engine::Scene& scene, engine::Transform* parent) {
            if (!art->loaded) {
              art->loaded = true;
              art->shade = LoadSprite(scene, kStorm.picture, kBackgroundPicturePixelsPerUnit);
              art->thumbnail = LoadSprite(scene, kStorm.thumbnail);
              art->clouds = LoadTexture(scene, "sky_storm_clouds.svg", kCloudTextureWidth, kCloudTextureHeight);
            }
            engine::GameObject* root = MakeBackgroundRoot(scene, parent, kStorm, art->shade, art->thumbnail);
            auto shade = engine::Material::Create(engine::Color::White());
            // The renderer and the storm component hold this same material, so a change made
            // through one shows in the other.
            root->GetComponent<engine::SpriteRenderer>()->SetSharedMaterial(shade);
            auto clouds = engine::Material::Create(engine::Color::White(), art->clouds);
            // Passed by copy, not moved, because the storm component below needs the same
            // material: the drift shifts its texture while the storm holds its colour.
            AddDriftingClouds(scene, root->transform(), clouds);
            auto* storm = root->AddComponent<game::GCOMP_BG_AboveTheStorm>();
            storm->ShadeMaterial = shade;
            storm->ShadeMaterialColor = kShadeColor;
            storm->CloudMaterial = clouds;
            storm->CloudMaterialColor = kCloudColor;
            return root;
          }};
}

}  // namespace content
