/*
 * Defines the process-wide settings and the reset that runs before start-up fills them again. The
 * values given here hold only until the first write, and Clear() does not return to all of them:
 * the transition type goes from None to GlideDown, for instance, and line spacing from 0 to 1.
 * Clear() drops just this class's share of fonts, materials and sounds, so an object that still
 * holds one keeps it alive.
 */
#include "common/shared/Session.h"

namespace common {

// Static defaults: zero, false or absent until start-up copies the configuration.
common::DialogTransitionType Session::DialogTransitionType = common::DialogTransitionType::None;
float Session::DialogTransitionSmoothTime = 0.0f;
std::shared_ptr<engine::Font> Session::DialogFont;
std::shared_ptr<engine::Material> Session::DialogTextMaterial;
engine::Color Session::DialogTextColor = engine::Color::Clear();
float Session::DialogLineSpacing = 0.0f;
engine::FontStyle Session::DialogFontStyle = engine::FontStyle::Normal;
float Session::DialogCharacterSize = 0.0f;
std::shared_ptr<engine::Material> Session::DialogBackgroundMaterial;
engine::Color Session::DialogBackgroundColor = engine::Color::Clear();
engine::TextAlignment Session::DialogTextAlignment = engine::TextAlignment::Left;
float Session::DialogBackgroundEdge = 0.0f;
float Session::ButtonPressScale = 0.0f;
float Session::ButtonPressDuration = 0.0f;
std::optional<DTO_GameText> Session::dto_GameText;
Language Session::GameLanguage = Language::en;
std::shared_ptr<engine::AudioClip> Session::DefaultButtonSound;
std::shared_ptr<engine::AudioClip> Session::DefaultDialogOpenSound;
std::shared_ptr<engine::AudioClip> Session::DefaultDialogCloseSound;
std::shared_ptr<engine::AudioClip> Session::DefaultDialogAcceptBtnSound;
std::shared_ptr<engine::AudioClip> Session::DefaultDialogRefuseBtnSound;
std::shared_ptr<engine::AudioClip> Session::DefaultDialogCloseBtnSound;
float Session::DefaultSceneFadeInDuration = 0.0f;
float Session::DefaultSceneFadeOutDuration = 0.0f;
int Session::TargetFrameRate = 0;

// Fields are reset one by one, so a new setting without a line here carries its old value into the
// next start-up.
void Session::Clear() {
  DialogTransitionType = common::DialogTransitionType::GlideDown;
  DialogTransitionSmoothTime = 0.1f;
  DialogCharacterSize = 0.0f;
  DialogFontStyle = engine::FontStyle::Normal;
  DialogFont.reset();
  DialogLineSpacing = 1.0f;
  DialogBackgroundMaterial.reset();
  DialogBackgroundColor = engine::Color::Black();
  DialogTextAlignment = engine::TextAlignment::Left;
  DialogBackgroundEdge = 0.0f;
  ButtonPressScale = 0.0f;
  ButtonPressDuration = 0.0f;
  // From here until a text is set again, Methods::GetText gives one empty string for any request.
  dto_GameText.reset();
  DefaultButtonSound.reset();
  DefaultDialogOpenSound.reset();
  DefaultDialogCloseSound.reset();
  DefaultDialogAcceptBtnSound.reset();
  DefaultDialogRefuseBtnSound.reset();
  DefaultDialogCloseBtnSound.reset();
  TargetFrameRate = -1;
}

}  // namespace common
