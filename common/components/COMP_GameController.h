// The common layer's start-up configuration: the look of dialogs and buttons, the default sounds,
// the scene fade durations, the frame rate, the default language and the development log switch.
// Before the first frame it copies them into the common Session.
#pragma once

#include <memory>

#include "common/constants/Enums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class AudioClip;
}

namespace common {

class COMP_GameController : public engine::Behaviour {
 public:
  bool EnableDevLog = false;
  /// -1 asks for the platform default.
  int TargetFrameRate = -1;
  common::DialogTransitionType DialogTransitionType = common::DialogTransitionType::None;
  /// Seconds.
  float DialogTransitionSmoothTime = 0.0f;
  std::shared_ptr<engine::Font> DialogFont;
  std::shared_ptr<engine::Material> DialogTextMaterial;
  engine::Color DialogTextColor = engine::Color::Clear();
  float DialogLineSpacing = 0.0f;
  engine::FontStyle DialogFontStyle = engine::FontStyle::Normal;
  float DialogCharSize = 0.0f;
  engine::TextAlignment DialogTextAlignment = engine::TextAlignment::Left;
  std::shared_ptr<engine::Material> DialogBackgroundMaterial;
  engine::Color DialogBackgroundColor = engine::Color::Clear();
  float DialogBackgroundEdge = 0.0f;
  float ButtonPressScale = 0.0f;
  /// Seconds.
  float ButtonPressDuration = 0.0f;
  Language DefaultGameLanguage = Language::en;
  std::shared_ptr<engine::AudioClip> DefaultButtonSound;
  std::shared_ptr<engine::AudioClip> DefaultDialogOpenSound;
  std::shared_ptr<engine::AudioClip> DefaultDialogCloseSound;
  std::shared_ptr<engine::AudioClip> DefaultDialogAcceptBtnSound;
  std::shared_ptr<engine::AudioClip> DefaultDialogRefuseBtnSound;
  std::shared_ptr<engine::AudioClip> DefaultDialogCloseBtnSound;
  /// Seconds.
  float DefaultSceneFadeInDuration = 0.0f;
  float DefaultSceneFadeOutDuration = 0.0f;

  /// Copies the configuration into the common Session and switches the development log. The
  /// game controller's load reads the language set here, so this component must be created
  /// (and therefore started) before it.
  void Start() override;
};

}  // namespace common
