/*
 * Publishes one component's settings through the shared Session, so that code such as COMP_Label
 * can read them without a reference to this component.
 */
#include "common/components/COMP_GameController.h"

#include "common/devtools/DEV_Log.h"
#include "common/shared/Session.h"

namespace common {

// The copy is made once: changing a field here after Start does not reach Session.
void COMP_GameController::Start() {
  DEV_Log::Enabled = EnableDevLog;
  // Passed on unchanged, so a -1 reaches Session as -1.
  Session::TargetFrameRate = TargetFrameRate;
  Session::DialogTransitionType = DialogTransitionType;
  Session::DialogTransitionSmoothTime = DialogTransitionSmoothTime;
  Session::DialogFont = DialogFont;
  Session::DialogTextMaterial = DialogTextMaterial;
  Session::DialogTextColor = DialogTextColor;
  Session::DialogLineSpacing = DialogLineSpacing;
  Session::DialogFontStyle = DialogFontStyle;
  Session::DialogCharacterSize = DialogCharSize;
  Session::DialogTextAlignment = DialogTextAlignment;
  Session::DialogBackgroundMaterial = DialogBackgroundMaterial;
  Session::DialogBackgroundColor = DialogBackgroundColor;
  Session::DialogBackgroundEdge = DialogBackgroundEdge;
  Session::ButtonPressScale = ButtonPressScale;
  Session::ButtonPressDuration = ButtonPressDuration;
  // COMP_Label::Setup reads this to choose its wrap mode and keeps the choice: zh breaks between
  // characters, other languages between words. A label set up before this line uses whatever
  // language Session held until then.
  Session::GameLanguage = DefaultGameLanguage;
  Session::DefaultButtonSound = DefaultButtonSound;
  Session::DefaultDialogOpenSound = DefaultDialogOpenSound;
  Session::DefaultDialogCloseSound = DefaultDialogCloseSound;
  Session::DefaultDialogAcceptBtnSound = DefaultDialogAcceptBtnSound;
  Session::DefaultDialogRefuseBtnSound = DefaultDialogRefuseBtnSound;
  Session::DefaultDialogCloseBtnSound = DefaultDialogCloseBtnSound;
  Session::DefaultSceneFadeInDuration = DefaultSceneFadeInDuration;
  Session::DefaultSceneFadeOutDuration = DefaultSceneFadeOutDuration;
}

}  // namespace common
