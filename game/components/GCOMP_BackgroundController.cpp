#include "game/components/GCOMP_BackgroundController.h"

#include <cstddef>

#include "common/components/COMP_View2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "game/components/GCOMP_CameraBackground.h"
#include "game/shared/OptionsRules.h"
#include "game/shared/Session.h"

namespace game {

void GCOMP_BackgroundController::Awake() {
  if (common::COMP_View2D* view = View2D.get()) {
    const DTO_Options* options = OptionsRules::CheckOptions();
    // Without a profile there is no choice to show: the scene keeps the colour it was built with.
    if (options != nullptr && !ShowBackground(*options)) {
      if (engine::Camera* camera = view->MainCamera.get()) camera->SetBackgroundColor(Session::FallbackCameraBGColor);
    }
  }
  SetEnabled(false);
}

// View2D is used here and in ShowPicture without a test, so both rely on Awake having found a view
// first.
bool GCOMP_BackgroundController::ShowBackground(const DTO_Options& options) {
  switch (options.BackgroundType) {
    case BackgroundType::Color: {
      // Valid indices run from 0 to size - 1, so an empty colour list refuses every index.
      if (options.BackgroundIndex < 0 ||
          static_cast<std::size_t>(options.BackgroundIndex) >= Session::BackgroundColors.size()) {
        return false;
      }
      View2D->SetBackground(Session::BackgroundColors[static_cast<std::size_t>(options.BackgroundIndex)]);
      return true;
    }
    case BackgroundType::Background:
      return ShowPicture(options.BackgroundIndex);
    case BackgroundType::RotationBackground: {
      if (Session::CameraBackgrounds.empty()) return false;
      // The range is checked on use, not after the increment: with three pictures, showing the
      // last one leaves 3 here, and the next call wraps it to 0.
      if (Session::BackgroundIndex < 0 ||
          static_cast<std::size_t>(Session::BackgroundIndex) >= Session::CameraBackgrounds.size()) {
        Session::BackgroundIndex = 0;
      }
      if (!ShowPicture(Session::BackgroundIndex)) return false;
      ++Session::BackgroundIndex;
      return true;
    }
  }
  // A type this game does not know: the scene keeps its colour.
  return true;
}

bool GCOMP_BackgroundController::ShowPicture(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Session::CameraBackgrounds.size()) return false;
  const engine::Prefab& prefab = Session::CameraBackgrounds[static_cast<std::size_t>(index)];
  if (!prefab) return false;
  engine::GameObject* copy = scene().Instantiate(prefab);
  GCOMP_CameraBackground* background = copy != nullptr ? copy->GetComponent<GCOMP_CameraBackground>() : nullptr;
  if (background == nullptr) {
    // A template without its background part cannot be placed; do not leave it standing about.
    if (copy != nullptr) engine::Destroy(copy);
    return false;
  }
  View2D->SetBackground(&copy->transform(), background->BackgroundSize, background->BackgroundOffset,
                        background->ThemeColor, background->CoverAspect);
  // The next scene most likely shows the same picture; any other one shown lets this one go.
  Session::ShownBackgroundArt = background->Art;
  return true;
}

}  // namespace game
