#include "game/components/GCOMP_SaveNotice.h"

#include <optional>
#include <string>

#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/helpers/RecursiveHelper.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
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

void GCOMP_SaveNotice::Start() { Hide(); }

void GCOMP_SaveNotice::Update() {
  std::optional<SaveFailure>& failure = Session::LastSaveFailure;
  const common::COMP_SceneController* controller = SceneController.get();
  if (!failure || (controller != nullptr && controller->InTransition())) {
    Hide();
    return;
  }
  if (!_showing || failure->number != _shownNumber) Show(*failure);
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
  std::string message = TextOr(TextGroup, MessageTextId, kMessageFallback);
  const std::size_t at = message.find("{0}");
  if (at == std::string::npos) return message + " " + reason;
  return message.replace(at, 3, reason);
}

void GCOMP_SaveNotice::Show(const SaveFailure& failure) {
  _showing = true;
  _shownNumber = failure.number;
  common::COMP_Label* label = Label.get();
  if (label == nullptr) return;
  label->SetText(MessageFor(failure));
  FitPlate(*label);
  common::RecursiveHelper::SetLayerRecursively(&label->gameObject(), common::LayerIndex(common::Layer::Overlay));
}

void GCOMP_SaveNotice::FitPlate(common::COMP_Label& label) {
  engine::SpriteRenderer* plate = Plate.get();
  if (plate == nullptr || !plate->size()) return;
  engine::Transform& text = label.transform();
  engine::Transform& back = plate->transform();
  if (!_plateMeasured) {
    _plateBottom = text.localPosition().y + back.localPosition().y - plate->size()->y / 2.0f;
    _plateMeasured = true;
  }
  // A translation (Spanish, Chinese) or a long reason may need one more line than the plate was
  // built for: it grows upwards, away from the screen edge it is pinned to.
  const float height = label.Height() + 2.0f * PlateMargin;
  engine::Vec3 at = text.localPosition();
  at.y = _plateBottom + height - PlateMargin;
  text.SetLocalPosition(at);
  engine::Vec3 centre = back.localPosition();
  centre.y = PlateMargin - height / 2.0f;
  back.SetLocalPosition(centre);
  plate->SetSize(engine::Vec2(plate->size()->x, height));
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
