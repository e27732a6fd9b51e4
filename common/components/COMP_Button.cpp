/*
 * Drives a push button from the gesture state its base class reports. Setup must come first: it
 * records the resting scale and picks the click sound, and Update does nothing until it has run.
 * Each frame Update turns a tap into Fire, which sends the command, and the start and end of a
 * gesture into a shrink and a return of the face. Resize replaces both recorded sizes, so later
 * presses start from the new one.
 */
#include "common/components/COMP_Button.h"

#include "common/components/COMP_Sound.h"
#include "common/shared/Session.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace common {

namespace {
constexpr float kInstantSpeed = 1000000.0f;
}  // namespace

bool COMP_Button::Setup() {
  if (_isSetup) return true;
  if (!TextMeshRenderer && TextMesh) TextMeshRenderer = engine::Ref<engine::Renderer>(TextMesh.get());
  // These flags are taken once. Fire relies on the one for the sound, so ButtonSound has to be
  // assigned before Setup runs.
  _textMeshNotNull = static_cast<bool>(TextMesh);
  _textMeshRendererNotNull = static_cast<bool>(TextMeshRenderer);
  _buttonSoundNotNull = static_cast<bool>(ButtonSound);

  _releasedSize = transform().localScale();
  // Derived from the resting scale, so Setup must run while the button is unpressed. With a press
  // scale of 0.9, a 4 x 2 button shrinks to 3.6 x 1.8.
  _pressedSize = engine::Vec3(_releasedSize.x * Session::ButtonPressScale, _releasedSize.y * Session::ButtonPressScale, 1.0f);

  if (COMP_Sound* sound = ButtonSound.get()) {
    if (OverrideDefaultSounds) {
      sound->SetClip(ButtonSoundOverride);
    } else if (IsDialogButton) {
      switch (DialogButtonType) {
        case common::DialogButtonType::Refuse:
          sound->SetClip(Session::DefaultDialogRefuseBtnSound);
          break;
        case common::DialogButtonType::Close:
          sound->SetClip(Session::DefaultDialogCloseBtnSound);
          break;
        default:
          sound->SetClip(Session::DefaultDialogAcceptBtnSound);
          break;
      }
    } else {
      sound->SetClip(Session::DefaultButtonSound);
    }
  }
  SetOrderInLayer();
  _isSetup = true;
  return true;
}

void COMP_Button::Update() {
  if (!_isSetup) return;
  const common::InteractionType type = InteractionType();
  // EnableInteractivity gates only the command; the face still shrinks and returns while it is
  // off.
  if (EnableInteractivity) {
    const bool droppedOnButton =
        type == common::InteractionType::DROP && touchA() && touchA()->Distance() < kDropTapDistance;
    if (type == common::InteractionType::TAP || type == common::InteractionType::SLOWTAP || droppedOnButton) Fire();
  }
  // The face stays small from the press until the gesture's reset.
  if (type == common::InteractionType::SELECT && !_isPressed) {
    Scale(_pressedSize, Session::ButtonPressDuration, kInstantSpeed);
    _isPressed = true;
  } else if (type == common::InteractionType::NONE && _isPressed) {
    Scale(_releasedSize, Session::ButtonPressDuration, kInstantSpeed);
    _isPressed = false;
  }
}

void COMP_Button::Resize(engine::Vec2 size, float captionCharacterSize, float captionShare) {
  _releasedSize = engine::Vec3(size, 1.0f);
  _pressedSize = engine::Vec3(size.x * Session::ButtonPressScale, size.y * Session::ButtonPressScale, 1.0f);
  // Keeps a held button small; the release then eases to the new size. Before Setup this writes
  // the resting scale, which Setup then records.
  transform().SetLocalScale(_isPressed ? _pressedSize : _releasedSize);
  engine::TextMesh* caption = TextMesh.get();
  if (caption == nullptr || size.x <= 0.0f || size.y <= 0.0f) return;
  // The inverse scale cancels the button's own stretch on a caption parented to it. A size of 0
  // has no inverse, hence the return above.
  caption->transform().SetLocalScale(engine::Vec3(1.0f / size.x, 1.0f / size.y, 1.0f));
  caption->SetCharacterSize(captionCharacterSize);
  const float room = size.x * captionShare;
  const float width = caption->MeasureWidth(caption->text());
  // Shrinks in proportion to the excess: with room 4 and a measured width of 5, a character size
  // of 0.1 becomes 0.08.
  if (width > room && width > 0.0f) caption->SetCharacterSize(captionCharacterSize * room / width);
}

void COMP_Button::Fire() {
  COMP_Sound* sound = _buttonSoundNotNull ? ButtonSound.get() : nullptr;
  if (sound == nullptr) {
    SendCommand(Listener, Command, Arguments);
    return;
  }
  // The command waits for the click to finish; a second tap replaces the pending one.
  SendCommand(Listener, Command, Arguments, sound->ClipLength());
  sound->Play();
}

void COMP_Button::SetFace(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::SpriteRenderer* face = FaceSpriteRenderer.get()) face->SetSprite(sprite);
}

void COMP_Button::SetText(const std::string& text) {
  if (engine::TextMesh* caption = TextMesh.get()) caption->SetText(text);
}

void COMP_Button::SetOrderInLayer() {
  if (engine::SpriteRenderer* face = FaceSpriteRenderer.get()) face->SetSortingOrder(OrderInLayer);
  if (engine::Renderer* caption = TextMeshRenderer.get()) caption->SetSortingOrder(OrderInLayer + 1);
}

void COMP_Button::SetOrderInLayer(int orderInLayer) {
  OrderInLayer = orderInLayer;
  if (engine::SpriteRenderer* face = FaceSpriteRenderer.get()) face->SetSortingOrder(OrderInLayer);
}

}  // namespace common
