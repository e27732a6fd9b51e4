#include "content/prefabs/SkyAboveTheClouds.h"

#include <array>
#include <string>
#include <utility>

#include "content/Assets.h"
#include "content/Theme.h"
#include "content/prefabs/PictureBackground.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/components/GCOMP_CameraBackground.h"
#include "game/components/GCOMP_BG_AboveTheClouds.h"

namespace content {

namespace {

constexpr float kCloudTextureAspect = static_cast<float>(kCloudTextureWidth) / kCloudTextureHeight;

// A layer, in the picture's units (one high, centred): where its bottom edge sits and how many
// copies of the cloud art span the picture's width. Its height keeps the art's shape.
struct CloudLayer {
  float bottom;
  float repeats;
};
constexpr std::array kLayers{
    CloudLayer{-0.14f, 2.8f},
    CloudLayer{-0.32f, 2.0f},
    CloudLayer{-0.5f, 1.4f},
};

// Texture widths per step of the drift (about fifteen a second): the nearest layer crosses the
// screen in about a minute.
const engine::Vec2 kCloudSpeed{0.0015f, 0.0f};

const PictureBackgroundDef kSky{.name = "Above the clouds", .picture = "sky_clouds_base.svg",
                                .thumbnail = "sky_clouds_thumb.svg", .themeColor = theme::kThemeColorOnLightPicture};

struct Art {
  std::shared_ptr<engine::Sprite> picture;
  std::shared_ptr<engine::Sprite> thumbnail;
  std::shared_ptr<engine::Texture> clouds;
};

float LayerHeight(const CloudLayer& layer) { return kBackgroundPictureAspect / layer.repeats / kCloudTextureAspect; }

std::shared_ptr<engine::Mesh> LayerMesh(const CloudLayer& layer) {
  auto mesh = engine::Mesh::Quad(kBackgroundPictureAspect, LayerHeight(layer));
  // Quad's corners in its order, with u running over the layer's repeats.
  std::vector<engine::Vec2> uv = mesh->uv();
  for (engine::Vec2& corner : uv) corner.x *= layer.repeats;
  mesh->SetUV(std::move(uv));
  return mesh;
}

}  // namespace

game::GCOMP_BG_AboveTheClouds* AddDriftingClouds(engine::Scene& scene, engine::Transform& root,
                                                 std::shared_ptr<engine::Material> material) {
  auto* drift = root.gameObject().AddComponent<game::GCOMP_BG_AboveTheClouds>();
  for (std::size_t i = 0; i < kLayers.size(); ++i) {
    const CloudLayer& layer = kLayers[i];
    engine::GameObject* go = scene.CreateObject("Clouds " + std::to_string(i + 1), &root);
    // Each layer a hair nearer than the one behind it.
    go->transform().SetLocalPosition(
        engine::Vec3(0.0f, layer.bottom + LayerHeight(layer) / 2.0f, -0.01f * static_cast<float>(i + 1)));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(LayerMesh(layer));
    drift->CloudMeshRenderers.push_back(renderer);
  }
  drift->CloudMaterial = std::move(material);
  drift->CloudSpeed = kCloudSpeed;
  drift->AnimationSpeed = 1.0f;
  drift->OrderInLayer = kBackgroundOrder + 1;
  return drift;
}

engine::Prefab SkyAboveTheCloudsPrefab() {
  return {kSky.name, [](engine::Scene& scene, engine::Transform* parent) {
            // As a picture background: art still held is answered again, and the copy carries it.
            auto art = std::make_shared<Art>(Art{LoadSprite(scene, kSky.picture, kBackgroundPicturePixelsPerUnit),
                                                 LoadSprite(scene, kSky.thumbnail),
                                                 LoadTexture(scene, "sky_clouds_layer.svg", kCloudTextureWidth, kCloudTextureHeight)});
            engine::GameObject* root = MakeBackgroundRoot(scene, parent, kSky, art->picture, art->thumbnail);
            AddDriftingClouds(scene, root->transform(), engine::Material::Create(engine::Color::White(), art->clouds));
            root->GetComponent<game::GCOMP_CameraBackground>()->Art = std::move(art);
            return root;
          }};
}

}  // namespace content
