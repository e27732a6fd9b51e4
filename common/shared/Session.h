// Process-wide state of the common layer: the presentation settings that start-up copies from the
// configuration, the game text and the language every text is shown in. Static; the game reload
// calls Clear() before start-up runs again.
#pragma once

#include <memory>
#include <optional>

#include "common/constants/Enums.h"
#include "common/records/DTO_GameText.h"
#include "engine/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class AudioClip;
}

namespace common {

class Session {
 public:
  /// Resets what start-up sets again; keeps GameLanguage, DialogTextMaterial, DialogTextColor and
  /// the two fade durations as they are.
  static void Clear();

  // --- dialogs and buttons -----------------------------------------------------------------------
  static common::DialogTransitionType DialogTransitionType;
  /// Seconds.
  static float DialogTransitionSmoothTime;
  static std::shared_ptr<engine::Font> DialogFont;
  static std::shared_ptr<engine::Material> DialogTextMaterial;
  static engine::Color DialogTextColor;
  static float DialogLineSpacing;
  static engine::FontStyle DialogFontStyle;
  static float DialogCharacterSize;
  static std::shared_ptr<engine::Material> DialogBackgroundMaterial;
  static engine::Color DialogBackgroundColor;
  static engine::TextAlignment DialogTextAlignment;
  /// Margin of the dialog background around its content.
  static float DialogBackgroundEdge;
  static float ButtonPressScale;
  /// Seconds.
  static float ButtonPressDuration;

  // --- text ----------------------------------------------------------------------------------------
  /// The parsed game text; absent until it loads.
  static std::optional<DTO_GameText> dto_GameText;
  /// The language every text is shown in.
  static Language GameLanguage;

  // --- sounds --------------------------------------------------------------------------------------
  static std::shared_ptr<engine::AudioClip> DefaultButtonSound;
  static std::shared_ptr<engine::AudioClip> DefaultDialogOpenSound;
  static std::shared_ptr<engine::AudioClip> DefaultDialogCloseSound;
  static std::shared_ptr<engine::AudioClip> DefaultDialogAcceptBtnSound;
  static std::shared_ptr<engine::AudioClip> DefaultDialogRefuseBtnSound;
  static std::shared_ptr<engine::AudioClip> DefaultDialogCloseBtnSound;

  // --- scenes --------------------------------------------------------------------------------------
  /// Curtain fade durations in seconds when a scene opens and closes.
  static float DefaultSceneFadeInDuration;
  static float DefaultSceneFadeOutDuration;
  /// Frame rate asked of the engine at each scene set-up; -1 is the platform default.
  static int TargetFrameRate;
};

}  // namespace common
