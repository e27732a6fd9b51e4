#include "content/prefabs/PictureBackground.h"

#include <utility>

#include "common/components/COMP_View2D.h"
#include "content/Assets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_CameraBackground.h"

namespace content {

namespace {

// The picture covers windows up to this shape (width over height) at the view's widest zoom; a
// 16:9 window sees nine tenths of its height, a 4:3 one two thirds of its width. A wider window
// (21:9) draws it larger by the ratio (the view does, at every resize).
constexpr float kCoverAspect = 2.0f;
// Behind the board, seen from the camera in front of it.
constexpr float kBackgroundZ = 5.0f;

// The scale at which a one-unit-high picture covers the view that carries it. The play scene's
// widest zoom follows the level, so the template asks the scene it is copied into.
engine::Vec3 CoverScale(const engine::Scene& scene) {
  const common::COMP_View2D* view = scene.FindObjectOfType<common::COMP_View2D>(true);
  const float widest = view != nullptr && view->MaxCameraSize > 0.0f ? view->MaxCameraSize : theme::kBoardCameraSize;
  const float height = 2.0f * widest * kCoverAspect / kBackgroundPictureAspect;
  return {height, height, 1.0f};
}

struct Art {
  std::shared_ptr<engine::Sprite> picture;
  std::shared_ptr<engine::Sprite> thumbnail;
};

}  // namespace

engine::GameObject* MakeBackgroundRoot(engine::Scene& scene, engine::Transform* parent, const PictureBackgroundDef& def,
                                       std::shared_ptr<engine::Sprite> picture, std::shared_ptr<engine::Sprite> thumbnail) {
  engine::GameObject* root = scene.CreateObject(def.name + " Background", parent);
  auto* renderer = root->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::move(picture));
  renderer->SetSize(engine::Vec2(kBackgroundPictureAspect, 1.0f));
  renderer->SetSortingOrder(kBackgroundOrder);
  auto* background = root->AddComponent<game::GCOMP_CameraBackground>();
  background->BackgroundSize = CoverScale(scene);
  background->CoverAspect = kCoverAspect;
  background->BackgroundOffset = engine::Vec3(0.0f, 0.0f, kBackgroundZ);
  background->ThemeColor = def.themeColor;
  background->DisplayName = def.name;
  background->ThumbnailSprite = std::move(thumbnail);
  return root;
}

engine::Prefab PictureBackgroundPrefab(PictureBackgroundDef def) {
  std::string name = def.name;
  return {std::move(name), [def = std::move(def)](engine::Scene& scene, engine::Transform* parent) {
            // The loaders answer the art still held (by the last shown background) without reading
            // it again; the template itself holds none, so art no scene shows is let go.
            auto art = std::make_shared<Art>(Art{LoadSprite(scene, def.picture, kBackgroundPicturePixelsPerUnit),
                                                 LoadSprite(scene, def.thumbnail)});
            engine::GameObject* root = MakeBackgroundRoot(scene, parent, def, art->picture, art->thumbnail);
            root->GetComponent<game::GCOMP_CameraBackground>()->Art = std::move(art);
            return root;
          }};
}

}  // namespace content
