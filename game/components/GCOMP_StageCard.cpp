#include "game/components/GCOMP_StageCard.h"

#include <algorithm>
#include <array>

#include "common/components/COMP_AnimatedSprite.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_Sound.h"
#include "common/components/COMP_TouchInput2D.h"
#include "common/devtools/DEV_Log.h"
#include "common/interfaces/ITouchListener.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {
constexpr float kInstantSpeed = 1000000.0f;
// The wobble: degrees per frame, the turning angle, and the rest after each full swing.
constexpr float kWobbleStep = 2.0f;
constexpr float kWobbleLimit = 6.0f;
constexpr float kWobbleRestSeconds = 10.0f;

void GiveLook(common::COMP_Label* label, const std::shared_ptr<engine::Material>& material, const engine::Color& color) {
  if (label == nullptr) return;
  label->SetMaterial(material);
  label->SetTextColor(color);
}
}  // namespace

GCOMP_StageCard::GCOMP_StageCard() { EnableInteractivity = true; }

void GCOMP_StageCard::Awake() {
  ABS_InteractiveGameObject3D::Awake();
  if (common::COMP_Label* label = NodeCountTextMesh.get()) {
    label->Setup();
    label->SetFont(NodeCountFont);
    GiveLook(label, StageCardNodeCountMaterial, StageCardNodeCountColor);
  }
  if (common::COMP_Label* label = StageNumberTextMesh.get()) {
    label->Setup();
    label->SetFont(StageNumberFont);
    GiveLook(label, StageCardStageNumberMaterial, StageCardStageNumberColor);
  }
  // The own levels' labels keep the colours the template gave them.
  for (common::COMP_Label* label : {TitleTextMesh.get(), BrokenTextMesh.get()}) {
    if (label == nullptr) continue;
    label->Setup();
    label->SetFont(NodeCountFont);
  }
}

void GCOMP_StageCard::Start() {
  // Taken here rather than at creation: the scene sets the card's scale after copying it.
  _releasedSize = transform().localScale();
  _pressedSize = engine::Vec3(_releasedSize.x * PressScale, _releasedSize.y * PressScale, 1.0f);
}

void GCOMP_StageCard::Update() {
  const common::InteractionType type = InteractionType();
  if (EnableInteractivity && (type == common::InteractionType::TAP || type == common::InteractionType::SLOWTAP)) {
    SendSelected();
  }
  // A card that is not interactive reads DISABLED from the finger's press to its reset: it is
  // pressed as well, so a locked card still answers the finger without starting anything.
  const bool down = type == common::InteractionType::SELECT || type == common::InteractionType::DISABLED;
  if (down && !_isPressed) {
    // The list may have set the card to another size since (a narrower window): a press at rest
    // shrinks from the size it has now.
    if (!IsMovingOrScaling()) {
      _releasedSize = transform().localScale();
      _pressedSize = engine::Vec3(_releasedSize.x * PressScale, _releasedSize.y * PressScale, 1.0f);
    }
    Scale(_pressedSize, PressDuration, kInstantSpeed);
    _isPressed = true;
  } else if (type == common::InteractionType::NONE && _isPressed) {
    Scale(_releasedSize, PressDuration, kInstantSpeed);
    _isPressed = false;
  }
}

void GCOMP_StageCard::OnSingleTouchDown(const common::Touch& touch) {
  _touchHandedOn = false;
  ABS_InteractiveGameObject3D::OnSingleTouchDown(touch);
}

void GCOMP_StageCard::OnSingleTouchHold(const common::Touch& touch) {
  common::ITouchListener* listener = DragListener.get();
  if (_touchHandedOn) {
    if (listener != nullptr) listener->OnSingleTouchHold(touch);
    return;
  }
  // Beyond the hold distance the touch is a drag, not a tap; the jitter of a finger resting on the
  // card stays within it and still ends in a tap. A locked card hands its drags on as well.
  if (listener != nullptr && touch.Distance() > common::COMP_TouchInput2D::_distanceToHoldPhase) {
    HandTouchOn(*listener, touch);
    return;
  }
  ABS_InteractiveGameObject3D::OnSingleTouchHold(touch);
}

void GCOMP_StageCard::OnSingleTouchUp(const common::Touch& touch) {
  if (!_touchHandedOn) {
    ABS_InteractiveGameObject3D::OnSingleTouchUp(touch);
    return;
  }
  if (common::ITouchListener* listener = DragListener.get()) listener->OnSingleTouchUp(touch);
}

void GCOMP_StageCard::OnTouchReset() {
  if (_touchHandedOn) {
    if (common::ITouchListener* listener = DragListener.get()) listener->OnTouchReset();
    _touchHandedOn = false;
  }
  ABS_InteractiveGameObject3D::OnTouchReset();
}

void GCOMP_StageCard::HandTouchOn(common::ITouchListener& listener, const common::Touch& touch) {
  _touchHandedOn = true;
  // The card is let go as at the end of a gesture: it springs back and has nothing to send.
  ABS_InteractiveGameObject3D::OnTouchReset();
  // The touch is already a drag on the list's side: held, so its next movement drags it.
  listener.OnSingleTouchDown(touch);
  listener.OnSingleTouchHold(touch);
}

void GCOMP_StageCard::SendSelected() {
  common::COMP_Sound* sound = SelectedSound.get();
  // The scene reacts once the click has finished; without a sound that is the next frame.
  SendCommand(Listener, Command, Arguments, sound != nullptr ? sound->ClipLength() : 0.0f);
  if (sound != nullptr) sound->Play();
}

void GCOMP_StageCard::SetMaterials(std::shared_ptr<engine::Material> starMaterial,
                                   std::shared_ptr<engine::Material> previewMaterial,
                                   const std::shared_ptr<engine::Material>& curtainMaterial,
                                   const std::shared_ptr<engine::Material>& /*backgroundMaterial*/,
                                   const std::shared_ptr<engine::Material>& nodeCountMaterial,
                                   const std::shared_ptr<engine::Material>& stageNumberMaterial,
                                   const engine::Color& curtainColor, const engine::Color& previewColor,
                                   const engine::Color& nodeCountColor, const engine::Color& stageNumberColor) {
  _starMaterial = std::move(starMaterial);
  _previewMaterial = std::move(previewMaterial);
  if (common::COMP_AnimatedSprite* preview = PreviewSprite.get()) {
    if (engine::SpriteRenderer* renderer = preview->Sprite.get()) renderer->SetColor(previewColor);
  }
  GiveLook(NodeCountTextMesh.get(), nodeCountMaterial, nodeCountColor);
  GiveLook(StageNumberTextMesh.get(), stageNumberMaterial, stageNumberColor);
  if (engine::GameObject* curtain = Curtain.get()) {
    if (auto* renderer = curtain->GetComponentInChildren<engine::SpriteRenderer>(true)) {
      renderer->SetSharedMaterial(curtainMaterial);
      renderer->SetColor(curtainColor);
    }
  }
}

void GCOMP_StageCard::SetNodeCountText(const std::string& text) {
  if (common::COMP_Label* label = NodeCountTextMesh.get()) label->SetText(text);
}

void GCOMP_StageCard::SetStageNumberText(const std::string& text) {
  if (common::COMP_Label* label = StageNumberTextMesh.get()) label->SetText(text);
}

void GCOMP_StageCard::ShowNodeCount(bool value) {
  if (common::COMP_Label* label = NodeCountTextMesh.get()) label->gameObject().SetActive(value);
}

void GCOMP_StageCard::ShowStageNumber(bool value) {
  if (common::COMP_Label* label = StageNumberTextMesh.get()) label->gameObject().SetActive(value);
}

void GCOMP_StageCard::SetPreviewImage(const std::shared_ptr<engine::SpriteAtlas>& spriteAtlas,
                                      const std::string& previewImage, float scale) {
  common::COMP_AnimatedSprite* preview = PreviewSprite.get();
  if (preview == nullptr) return;
  std::shared_ptr<engine::Sprite> sprite = spriteAtlas ? spriteAtlas->GetSprite(previewImage) : nullptr;
  engine::SpriteRenderer* renderer = preview->Sprite.get();
  if (renderer == nullptr) return;
  renderer->SetSprite(sprite);
  if (!sprite) return;
  renderer->SetSharedMaterial(_previewMaterial);
  const engine::Vec2 drawn = renderer->drawnSize();
  const float longer = std::max(drawn.x, drawn.y);
  // A picture without size cannot be fitted; it keeps the scale it has.
  if (longer <= 0.0f) return;
  const engine::Vec3& card = transform().localScale();
  preview->transform().SetLocalScale(engine::Vec3(scale / longer * card.x, scale / longer * card.y, 0.0f));
}

void GCOMP_StageCard::ShowAccomplishment(AccomplishmentLevel level, const PerMedal<bool>& showParticles,
                                         const PerMedal<bool>& playSound, const PerMedal<float>& delay) {
  constexpr std::size_t kCount = PerMedal<bool>::kCount;
  if (showParticles.values.size() != kCount || playSound.values.size() != kCount || delay.values.size() != kCount) {
    common::DEV_Log::Log(gameObject().name(),
                         "ShowAccomplishment needs one entry per medal and the coin (four) in each list; nothing shown.");
    return;
  }
  const int count = static_cast<int>(level);
  if (count < static_cast<int>(AccomplishmentLevel::None) || count > static_cast<int>(AccomplishmentLevel::IV)) return;

  // Medal A, B, C and the coin; the first `count` of them show, except that III gives the coin its
  // material without playing it.
  const std::array<common::COMP_AnimatedSprite*, kCount> medals{MedalA.get(), MedalB.get(), MedalC.get(), Coin.get()};
  const std::size_t shown = static_cast<std::size_t>(count);
  const std::size_t starred = level == AccomplishmentLevel::III ? kCount : shown;
  for (std::size_t i = 0; i < kCount; ++i) {
    common::COMP_AnimatedSprite* medal = medals[i];
    if (medal == nullptr) continue;
    if (i < starred) {
      if (engine::SpriteRenderer* renderer = medal->Sprite.get()) renderer->SetSharedMaterial(_starMaterial);
    }
    if (i < shown) {
      medal->PlayAnimation(showParticles.values[i], playSound.values[i], false,
                           delay.values[i] + static_cast<float>(i) * MedalShowDelay);
    } else {
      medal->gameObject().SetActive(false);
    }
  }
}

void GCOMP_StageCard::ShowState(StageCardState state, AccomplishmentLevel medal, float medalDelay) {
  const bool open = state != StageCardState::Locked;
  const bool won = state == StageCardState::Won;
  ShowNodeCount(open);
  ShowCurtain(!open);
  ShowPreview(open);
  if (open) PlayPreviewAnimation(false, false);
  EnableInteractivity = open;
  ShowAccomplishment(won ? medal : AccomplishmentLevel::None, false, false, won ? medalDelay : 0.0f);
  AnimateCard(state == StageCardState::Next);
}

void GCOMP_StageCard::SetTitleText(const std::string& text) {
  common::COMP_Label* label = TitleTextMesh.get();
  if (label == nullptr) return;
  label->SetText(text);
  label->gameObject().SetActive(!text.empty());
}

void GCOMP_StageCard::ShowBroken(bool value, const std::string& reason) {
  if (engine::GameObject* broken = Broken.get()) broken->SetActive(value);
  if (common::COMP_Label* label = BrokenTextMesh.get()) {
    label->SetText(value ? reason : std::string());
    label->gameObject().SetActive(value);
  }
}

void GCOMP_StageCard::ShowCurtain(bool value) {
  if (engine::GameObject* curtain = Curtain.get()) curtain->SetActive(value);
}

void GCOMP_StageCard::ShowPreview(bool value) {
  if (common::COMP_AnimatedSprite* preview = PreviewSprite.get()) preview->ShowSprite(value);
}

void GCOMP_StageCard::PlayPreviewAnimation(bool showParticles, bool playSound) {
  if (common::COMP_AnimatedSprite* preview = PreviewSprite.get()) preview->PlayAnimation(showParticles, playSound, false);
}

void GCOMP_StageCard::AnimateCard(bool value) {
  // One wobble at a time: a second start would swing the card twice as fast.
  StopRoutine(_curtainAnimation);
  _curtainAnimation = {};
  if (value) _curtainAnimation = StartRoutine(CurtainAnimation());
}

bool GCOMP_StageCard::IsWobbling() const {
  return _curtainAnimation && gameObject().scene().routines().IsRunning(_curtainAnimation);
}

engine::Routine GCOMP_StageCard::CurtainAnimation() {
  float angle = 0.0f;
  bool downward = true;
  bool pausePending = false;
  while (true) {
    if (downward) {
      const float next = angle - kWobbleStep;
      if (next > -kWobbleLimit) {
        angle = next;
      } else {
        angle = -kWobbleLimit;
        downward = false;
        if (common::COMP_Sound* sound = ShakeSound.get()) sound->Play();
      }
    } else {
      const float next = angle + kWobbleStep;
      if (next < kWobbleLimit) {
        angle = next;
      } else {
        angle = kWobbleLimit;
        downward = true;
        if (common::COMP_Sound* sound = ShakeSound.get(); sound != nullptr && !sound->IsPlaying()) sound->Play();
        pausePending = true;
      }
    }
    transform().SetLocalEulerAngles(engine::Vec3(0.0f, 0.0f, angle));
    if (pausePending && angle == 0.0f) {
      pausePending = false;
      co_await engine::WaitSeconds{kWobbleRestSeconds};
    } else {
      co_await engine::EndOfFrame{};
    }
  }
}

}  // namespace game
