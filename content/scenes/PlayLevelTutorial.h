// The pictures of the play scene's tutorial dialog, one per page of its text.
#pragma once

namespace common {
class COMP_Dialog;
}
namespace engine {
class Scene;
}

namespace content {

/// Makes the nine page pictures under `dialog` and gives it them, one per page in order.
void AddPlayLevelTutorialPictures(engine::Scene& scene, common::COMP_Dialog& dialog);

}  // namespace content
