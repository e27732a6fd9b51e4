// The background controller of a scene with a main view: before the first frame it shows the
// player's chosen background on that view (a colour, a picture, or the next of the rotation).
#pragma once

namespace engine {
class Scene;
}
namespace game {
class GCOMP_BackgroundController;
}

namespace content {

struct Views;

/// Makes "Background Controller" for the main view of `views`; without a main view it does
/// nothing when the scene starts.
game::GCOMP_BackgroundController* AddBackgroundController(engine::Scene& scene, const Views& views);

}  // namespace content
