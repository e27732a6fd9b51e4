// The sky background above the clouds: a bright sky with layers of cloud along its bottom that
// drift by moving their shared material's texture offset (GCOMP_BG_AboveTheClouds), so the motion
// costs no mesh change and no new pixels. The stormy sky uses the same layers.
#pragma once

#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Prefab.h"

namespace engine {
class Material;
class MeshRenderer;
class Scene;
class Transform;
}  // namespace engine
namespace game {
class GCOMP_BG_AboveTheClouds;
}

namespace content {

/// The cloud art repeats left to right; it is rasterised once, large enough for the nearest layer
/// on a 1080-line screen.
inline constexpr int kCloudTextureWidth = 2048;
inline constexpr int kCloudTextureHeight = 1024;

/// The pictures are loaded by the first copy made, then shared by every copy; each copy has its
/// own cloud material, so one scene's drift never moves another's.
engine::Prefab SkyAboveTheCloudsPrefab();

/// Adds the cloud layers, far to near, under `root` and the drift that moves `material` on it. The
/// near layers repeat the texture larger, so they drift faster and the sky has depth.
game::GCOMP_BG_AboveTheClouds* AddDriftingClouds(engine::Scene& scene, engine::Transform& root,
                                                 std::shared_ptr<engine::Material> material);

}  // namespace content
