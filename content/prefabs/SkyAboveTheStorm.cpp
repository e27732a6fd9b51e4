/*
 * Builds a stormy sky background from grey art coloured at run time. Each copy of the template
 * loads its art, gets the common picture background root, then the drifting cloud layers, and last
 * a storm component. That component shares two materials with the renderers, one for the picture
 * and one for the clouds, and so reaches both through them.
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
#include "game/components/GCOMP_CameraBackground.h"
#include "game/components/GCOMP_BG_AboveTheStorm.h"

namespace content {

namespace {

// A slate dusk over heavy, darker clouds.
constexpr engine::Color kShadeColor = theme::Hex(0x6F7FA3);
constexpr engine::Color kCloudColor = theme::Hex(0x9AA5BF);

const PictureBackgroundDef kStorm{.name = "Above the storm", .picture = "sky_storm_shade.svg",
                                  .thumbnail = "sky_storm_thumb.svg", .themeColor = theme::kThemeColorOnDarkPicture};

// Held as one block, so a single pointer on the background component keeps all three alive.
struct Art {
  std::shared_ptr<engine::Sprite> shade;
  std::shared_ptr<engine::Sprite> thumbnail;
  std::shared_ptr<engine::Texture> clouds;
};

}  // namespace

engine::Prefab SkyAboveTheStormPrefab() {
  return {kStorm.name, [](engine::Scene& scene, engine::Transform* parent) {
            // As a picture background: art still held is answered again, and the copy carries it.
            auto art = std::make_shared<Art>(Art{LoadSprite(scene, kStorm.picture, kBackgroundPicturePixelsPerUnit),
                                                 LoadSprite(scene, kStorm.thumbnail),
                                                 LoadTexture(scene, "sky_storm_clouds.svg", kCloudTextureWidth, kCloudTextureHeight)});
            engine::GameObject* root = MakeBackgroundRoot(scene, parent, kStorm, art->shade, art->thumbnail);
            auto shade = engine::Material::Create(engine::Color::White());
            // The root's renderer must use the very material given to the storm component below,
            // or a tint set there would not reach the picture.
            root->GetComponent<engine::SpriteRenderer>()->SetSharedMaterial(shade);
            // One material serves two components: the drift moves its texture offset, the storm
            // sets its colour.
            auto clouds = engine::Material::Create(engine::Color::White(), art->clouds);
            AddDriftingClouds(scene, root->transform(), clouds);
            auto* storm = root->AddComponent<game::GCOMP_BG_AboveTheStorm>();
            storm->ShadeMaterial = shade;
            storm->ShadeMaterialColor = kShadeColor;
            storm->CloudMaterial = clouds;
            storm->CloudMaterialColor = kCloudColor;
            // Comes last because the move empties art, which the steps above still read.
            root->GetComponent<game::GCOMP_CameraBackground>()->Art = std::move(art);
            return root;
          }};
}

}  // namespace content
