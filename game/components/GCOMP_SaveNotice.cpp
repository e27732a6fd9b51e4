#include "game/components/GCOMP_SaveNotice.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/helpers/RecursiveHelper.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Time.h"
#include "game/shared/Session.h"

namespace game {

namespace {
// For a game text without these entries: the player is told in some language rather than not at all.
constexpr const char* kMessageFallback = "Your progress could not be saved. {0}";
constexpr const char* kDiskFullFallback = "The disk is full.";
constexpr const char* kNoPermissionFallback = "The game may not write to its data folder.";
constexpr const char* kOtherReasonFallback = "The progress file could not be written.";

std::string TextOr(common::GameTextGroup group, int id, const char* fallback) {
  std::string text = common::Methods::GetText(group, id, common::Session::GameLanguage).front();
  return text.empty() ? std::string(fallback) : text;
}
}  // namespace

void GCOMP_SaveNotice::Start() {
  // The plate as built: its bottom edge, its left edge and its room beside the lines stay.
  const common::COMP_Label* label = Label.get();
  const engine::SpriteRenderer* plate = Plate.get();
  if (label != nullptr && plate != nullptr && plate->size()) {
    const engine::Vec3 text = label->transform().localPosition();
    const engine::Vec3 back = plate->transform().localPosition();
    _plateBottom = text.y + back.y - plate->size()->y / 2.0f;
    _labelX = text.x;
    _plateLeft = _labelX - plate->size()->x / 2.0f;
    _plateExtra = plate->size()->x - LineWidth;
    _plateMeasured = true;
  }
  Hide();
}

void GCOMP_SaveNotice::Update() {
  std::optional<SaveFailure>& failure = Session::LastSaveFailure;
  const common::COMP_SceneController* controller = SceneController.get();
  if (!failure || (controller != nullptr && controller->InTransition())) {
    Hide();
    return;
  }
  // A resize that changes the room (portrait and back) lays the message out again.
  if (!_showing || failure->number != _shownNumber || LineWidthNow() != _shownLineWidth) Show(*failure);
  failure->shownSeconds += time().deltaTime;
  if (failure->shownSeconds >= Seconds) {
    // Seen: the next scene does not bring it back.
    failure.reset();
    Hide();
  }
}

std::string GCOMP_SaveNotice::MessageFor(const SaveFailure& failure) const {
  std::string reason;
  switch (failure.reason()) {
    case SaveFailureReason::DiskFull:
      reason = TextOr(TextGroup, DiskFullTextId, kDiskFullFallback);
      break;
    case SaveFailureReason::NoPermission:
      reason = TextOr(TextGroup, NoPermissionTextId, kNoPermissionFallback);
      break;
    case SaveFailureReason::Other:
      reason = TextOr(TextGroup, OtherReasonTextId, kOtherReasonFallback);
      break;
  }
  const std::string message = TextOr(TextGroup, MessageTextId, kMessageFallback);
  // A message without a place for the reason is followed by it.
  if (message.find("{0}") == std::string::npos) return message + " " + reason;
  return common::Methods::FillPlaceholder(message, reason);
}

void GCOMP_SaveNotice::Show(const SaveFailure& failure) {
  _showing = true;
  _shownNumber = failure.number;
  common::COMP_Label* label = Label.get();
  if (label == nullptr) return;
  _shownLineWidth = LineWidthNow();
  // Set on the field: SetLineWidth refuses a label that is set up, and the wrap reads the field
  // each time the text is set.
  label->LineWidth = _shownLineWidth;
  label->SetText(MessageFor(failure));
  FitPlate(*label);
  common::RecursiveHelper::SetLayerRecursively(&label->gameObject(), common::LayerIndex(common::Layer::Overlay));
}

void GCOMP_SaveNotice::FitPlate(common::COMP_Label& label) {
  engine::SpriteRenderer* plate = Plate.get();
  if (plate == nullptr || !_plateMeasured) return;
  engine::Transform& text = label.transform();
  engine::Transform& back = plate->transform();
  const float plateWidth = _shownLineWidth + _plateExtra;
  // A translation (Spanish, Chinese) or a long reason may need one more line than the plate was
  // built for: it grows upwards, away from the screen edge it is pinned to.
  const float height = label.Height() + 2.0f * PlateMargin;
  engine::Vec3 at = text.localPosition();
  at.x = PinnedLeft ? _plateLeft + plateWidth / 2.0f : _labelX;
  const bool narrow = _shownLineWidth < LineWidth;
  at.y = _plateBottom + (narrow ? NarrowLift : 0.0f) + height - PlateMargin;
  text.SetLocalPosition(at);
  engine::Vec3 centre = back.localPosition();
  centre.y = PlateMargin - height / 2.0f;
  back.SetLocalPosition(centre);
  plate->SetSize(engine::Vec2(plateWidth, height));
}

float GCOMP_SaveNotice::LineWidthNow() const {
  const engine::Camera* camera = OverlayCamera.get();
  if (camera == nullptr) return LineWidth;
  const float screen = camera->orthographicSize() * camera->aspect() * 2.0f;
  const float extra = _plateMeasured ? _plateExtra : 0.0f;
  return std::max(1.0f, std::min(LineWidth, screen - 2.0f * ScreenMargin - extra));
}

void GCOMP_SaveNotice::Hide() {
  _showing = false;
  common::COMP_Label* label = Label.get();
  constexpr int kInvisible = common::LayerIndex(common::Layer::Invisible);
  // The overlay's set-up puts the message on the overlay layer whenever it lays the screen out
  // (at the start, after a resize): empty, its plate would stand there.
  if (label != nullptr && label->gameObject().layer() != kInvisible) {
    common::RecursiveHelper::SetLayerRecursively(&label->gameObject(), kInvisible);
  }
}

}  // namespace game
