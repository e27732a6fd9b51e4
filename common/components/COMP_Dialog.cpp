#include "common/components/COMP_Dialog.h"

#include <algorithm>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_Sound.h"
#include "common/devtools/DEV_Log.h"
#include "common/helpers/RecursiveHelper.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace common {

namespace {
constexpr float kInstantSpeed = 1000000.0f;
// Buttons sit a hair in front of the plate and the text.
constexpr float kButtonZ = -0.001f;
// The plate sits behind the content.
constexpr float kBackgroundZ = 0.005f;
constexpr float kCloseButtonTop = -0.5f;
constexpr float kPageControlsLift = 0.2f;
// The least gap between the accept and refuse buttons of a narrowed dialog.
constexpr float kButtonGap = 0.25f;
// The blocker lies between the dialog's buttons and its plane: a touch on a button reaches the
// button, and anywhere else the blocker is nearer the camera than the board or any interface at
// the dialog's depth or behind it, so the touch ends there.
constexpr float kBlockerZ = -0.0005f;
// It covers this many screens around the camera's centre, bars included.
constexpr float kBlockerScreens = 3.0f;

void SetButtonEnabled(const engine::Ref<COMP_Button>& button, bool enabled) {
  if (COMP_Button* b = button.get()) b->SetEnabled(enabled);
}
}  // namespace

// Null when the page has no attachment, and also when the reference no longer yields one.
engine::Transform* COMP_Dialog::CurrentAttachment() const {
  return _currentAttachmentNotNull ? _currentAttachment.get() : nullptr;
}

bool COMP_Dialog::Setup() {
  // A non-scrolling container never counts as set up, so the dialog keeps its own flag: built and
  // laid out again, a custom-placed dialog would take its hidden position for its visible one.
  if (!IsSetup() && !_dialogSetup) {
    if (engine::SpriteRenderer* plate = Background.get()) {
      plate->SetColor(Session::DialogBackgroundColor);
      _backgroundTransform = &plate->transform();
    }
    _dialogText = Methods::GetText(TextGroup, TextId, Session::GameLanguage);

    if (COMP_Label* label = Label.get()) {
      label->SetLineWidth(Width);
      label->SetFont(Session::DialogFont);
      label->CharacterSize = Session::DialogCharacterSize;
      label->LabelFontStyle = Session::DialogFontStyle;
      label->LineSpacing = Session::DialogLineSpacing;
      label->LabelTextAlignment = Session::DialogTextAlignment;
      label->Setup();
      label->SetMaterial(Session::DialogTextMaterial);
      label->SetTextColor(Session::DialogTextColor);
    }

    for (const engine::Ref<engine::Transform>& attachment : DialogAttachments) {
      if (engine::Transform* t = attachment.get()) t->gameObject().SetActive(false);
    }

    if (BTN_Accept) {
      _textIndex = 0;
      ShowPage(0);
    } else {
      DEV_Log::Log("Dialog [" + gameObject().name() + "] cannot exist without an ACCEPT button.");
    }

    if (COMP_Sound* open = OpenSound.get()) open->SetClip(OverrideDefaultSounds ? OpenSoundOverride : Session::DefaultDialogOpenSound);
    if (COMP_Sound* close = CloseSound.get()) {
      close->SetClip(OverrideDefaultSounds ? CloseSoundOverride : Session::DefaultDialogCloseSound);
    }

    if (COMP_Button* accept = BTN_Accept.get()) _acceptSize = accept->transform().localScale();
    SetupButtons();

    FitWidth();
    PositionComponents();
    COMP_Container::Setup();
    AdjustBackgroundSize();
    if (FitMargin > 0.0f) {
      const engine::Vec3 anchored = transform().position();
      transform().SetPosition(FitScaleAndPosition(anchored));
      ApplyFitScale();
    }
    _visiblePosition = transform().localPosition();
    RecalculateHiddenPosition();
    CreateBlocker();
    LayOutBlocker();
    _dialogSetup = true;
  }
  SetOrderInLayer();
  Close(true, true);
  return IsSetup();
}

void COMP_Dialog::SetupButtons() {
  _buttons.clear();
  // _buttons holds just the buttons this kind of dialog uses; Open, Close and SetOrderInLayer work
  // through that list.
  const auto use = [this](const engine::Ref<COMP_Button>& button) {
    if (button) _buttons.push_back(button);
  };
  // Removed buttons are destroyed at the end of the frame, so the layout below still finds them: a
  // paged dialog's height includes the accept button's.
  const auto remove = [](const engine::Ref<COMP_Button>& button) {
    if (COMP_Button* b = button.get()) b->Remove();
  };
  if (PageCount() > 1) {
    use(BTN_NextPage);
    use(BTN_PrevPage);
    use(BTN_Close);
    remove(BTN_Accept);
    remove(BTN_Refuse);
    // A paged dialog loses its accept and refuse buttons, so the close button must stay.
    // PositionComponents reads this flag as well and would otherwise leave the button unplaced.
    HideCloseButton = false;
  } else {
    use(BTN_Accept);
    use(BTN_Unlock);
    if (engine::TextMesh* number = TXT_PageNumber.get()) number->gameObject().SetActive(false);
    remove(BTN_NextPage);
    remove(BTN_PrevPage);
    if (HideRefuseButton) {
      remove(BTN_Refuse);
    } else {
      use(BTN_Refuse);
    }
    if (HideCloseButton) {
      remove(BTN_Close);
    } else {
      use(BTN_Close);
    }
  }
  for (const engine::Ref<COMP_Button>& button : _buttons) button->Listener = engine::Ref<ABS_GameObjectBase>(this);
}

void COMP_Dialog::ShowPage(int pageIndex) {
  // The text comes first because the attachment is placed below the label and needs its new
  // height.
  SetText(pageIndex);
  SetAttachment(pageIndex);
  // Each page is laid out for its own text and attachment, so a taller picture gets its room.
  if (_dialogSetup) {
    LayOut();
    PlaceForState();
  }
}

void COMP_Dialog::LayOut() {
  FitWidth();
  PositionComponents();
  if (!CalculateLayout()) return;
  AdjustBackgroundSize();
  const engine::Vec3 anchored = FitMargin > 0.0f ? FitScaleAndPosition(AnchoredPosition()) : AnchoredPosition();
  ApplyFitScale();
  const engine::Transform* parent = transform().parent();
  _visiblePosition = parent != nullptr ? parent->InverseTransformPoint(anchored) : anchored;
  RecalculateHiddenPosition();
  LayOutBlocker();
}

void COMP_Dialog::PlaceForState() {
  if (Session::DialogTransitionType == DialogTransitionType::None) {
    // It never moves: open or not, it stands where it shows.
    transform().SetLocalPosition(_visiblePosition);
    return;
  }
  const engine::Vec3& target = _isOpen ? _visiblePosition : _hiddenPosition;
  // A motion under way is sent to the new target instead of being cut short; a dialog at rest is
  // put there directly.
  if (IsMovingOrScaling()) {
    Move(target, true, Session::DialogTransitionSmoothTime, kInstantSpeed);
  } else {
    transform().SetLocalPosition(target);
  }
}

void COMP_Dialog::Relayout() {
  if (!_dialogSetup) return;
  LayOut();
  PlaceForState();
  RelayoutOverlayObjects(OverlayObjects);
}

void COMP_Dialog::CreateBlocker() {
  // Created without the dialog as its parent, so it does not glide or shrink along with it. For
  // the same reason it needs its own layer, and OnDestroy has to destroy it.
  engine::GameObject* blocker = scene().CreateObject(gameObject().name() + " Blocker");
  blocker->SetLayer(LayerIndex(Layer::Overlay));
  auto* box = blocker->AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  // Without a sprite the blocker still catches touches but dims nothing.
  if (BlockerSprite) {
    auto* dim = blocker->AddComponent<engine::SpriteRenderer>();
    dim->SetSprite(BlockerSprite);
    dim->SetColor(BlockerColor);
  }
  blocker->SetActive(false);
  _blocker = blocker;
}

void COMP_Dialog::LayOutBlocker() {
  engine::GameObject* blocker = _blocker.get();
  const engine::Camera* camera = InputCamera().get();
  if (blocker == nullptr || camera == nullptr) return;
  const engine::Vec3 centre = camera->transform().position();
  // Centred on the camera but at the dialog's depth, so it covers the view wherever the dialog is
  // at that moment.
  blocker->transform().SetPosition(engine::Vec3(centre.x, centre.y, AnchoredPosition().z + kBlockerZ));
  // A screen of 16 by 10 gives 48 by 30, which reaches 24 units to either side of the centre.
  const engine::Vec2 size = InputCameraScreenSize() * kBlockerScreens;
  if (auto* box = blocker->GetComponent<engine::BoxCollider2D>()) box->SetSize(size);
  if (auto* dim = blocker->GetComponent<engine::SpriteRenderer>()) dim->SetSize(size);
}

void COMP_Dialog::OnDestroy() {
  if (engine::GameObject* blocker = _blocker.get()) engine::Destroy(blocker);
}

void COMP_Dialog::SetText(int pageIndex) {
  if (pageIndex < 0 || pageIndex >= PageCount()) return;
  if (COMP_Label* label = Label.get()) label->SetText(_dialogText[static_cast<std::size_t>(pageIndex)], LinesPerPage);
  if (engine::TextMesh* number = TXT_PageNumber.get()) {
    // Page numbers are shown from 1: index 0 of three pages reads "1 / 3".
    number->SetText(std::to_string(pageIndex + 1) + " / " + std::to_string(PageCount()));
  }
}

void COMP_Dialog::SetAttachment(int pageIndex) {
  // A page without an entry in the list keeps the attachment that is already there.
  if (pageIndex < 0 || static_cast<std::size_t>(pageIndex) >= PageAttachmentIndexes.size()) return;
  const int k = PageAttachmentIndexes[static_cast<std::size_t>(pageIndex)];
  engine::Transform* shown = CurrentAttachment();
  // Consecutive pages that share an attachment leave it switched on.
  if (k == _currentAttachmentIndex && shown != nullptr) return;
  if (shown != nullptr) shown->gameObject().SetActive(false);
  _currentAttachment.reset();
  _currentAttachmentNotNull = false;

  _currentAttachmentIndex = k;
  // By now the old attachment is hidden, so an index of -1 simply means a page without one:
  // indexes 0, -1, 0 show the first attachment on the first and third page.
  if (k < 0 || static_cast<std::size_t>(k) >= DialogAttachments.size() || !DialogAttachments[static_cast<std::size_t>(k)]) {
    return;
  }
  const auto index = static_cast<std::size_t>(k);
  _currentAttachment = DialogAttachments[index];
  _currentAttachmentNotNull = true;
  // The offset list may be shorter than the attachment list; the rest get no offset.
  _currentAttachmentOffset = index < DialogAttachmentOffsets.size() ? DialogAttachmentOffsets[index] : engine::Vec3(0.0f);
  PlaceAttachment();
  _currentAttachment->gameObject().SetActive(true);
}

void COMP_Dialog::PlaceAttachment() {
  engine::Transform* attachment = CurrentAttachment();
  if (attachment == nullptr) return;
  const float labelHeight = Label ? Label->Height() : 0.0f;
  // The attachment's vertical scale counts as its height and its origin as its centre. With a
  // label height of 2, a separation of 0.5 and a scale of 3, y is -(2 + 0.5 + 1.5) = -4.
  attachment->SetLocalPosition(
      engine::Vec3(Width / 2.0f, -(labelHeight + VerticalSeparation + attachment->localScale().y / 2.0f), 0.0f) +
      _currentAttachmentOffset);
}

void COMP_Dialog::FitWidth() {
  if (_widestWidth <= 0.0f) _widestWidth = Width;
  if (FitMargin > 0.0f) {
    const engine::Vec2 screen = InputCameraScreenSize();
    if (screen.x > 0.0f) {
      // The dialog stands centred: the side that reaches out furthest (the close button's, or the
      // plate's edge) sets the room on both.
      const float side = std::max(Session::DialogBackgroundEdge / 2.0f, CloseButtonReach());
      const float room = screen.x - 2.0f * (FitMargin + side);
      Width = std::clamp(room, std::min(NarrowestWidth, _widestWidth), _widestWidth);
    }
  }
  if (COMP_Label* label = Label.get()) label->Rewrap(Width);
  PlaceLabel();
}

float COMP_Dialog::CloseButtonReach() const {
  const COMP_Button* close = HideCloseButton ? nullptr : BTN_Close.get();
  if (close == nullptr) return 0.0f;
  return CloseButtonOffset.x + close->transform().localScale().x / 2.0f;
}

void COMP_Dialog::PlaceLabel() {
  COMP_Label* label = Label.get();
  if (label == nullptr) return;
  float x = 0.0f;
  if (Session::DialogTextAlignment == engine::TextAlignment::Center) x = Width / 2.0f;
  if (Session::DialogTextAlignment == engine::TextAlignment::Right) x = Width;
  label->transform().SetLocalPosition(engine::Vec3(x, 0.0f, 0.0f));
}

engine::Vec3 COMP_Dialog::FitScaleAndPosition(const engine::Vec3& anchored) {
  _fitScale = 1.0f;
  const engine::Vec2 screen = InputCameraScreenSize();
  if (FitMargin <= 0.0f || screen.x <= 0.0f) return anchored;
  // What the dialog draws and takes touches on, in its own units: the plate, every button in use
  // and every button on the attachment shown (a row of answers), each where it stands.
  const float edge = Session::DialogBackgroundEdge / 2.0f;
  engine::Vec2 low(-edge, -Height - edge);
  engine::Vec2 high(Width + edge, edge);
  const auto include = [&](const COMP_Button& b) {
    engine::Vec3 at(0.0f);
    engine::Vec3 half(0.5f);
    for (const engine::Transform* t = &b.transform(); t != nullptr && t != &transform(); t = t->parent()) {
      at = t->localPosition() + t->localScale() * at;
      half *= t->localScale();
    }
    half = glm::abs(half);
    low = glm::min(low, engine::Vec2(at.x - half.x, at.y - half.y));
    high = glm::max(high, engine::Vec2(at.x + half.x, at.y + half.y));
  };
  for (const engine::Ref<COMP_Button>& button : _buttons) {
    if (const COMP_Button* b = button.get()) include(*b);
  }
  if (const engine::Transform* attachment = CurrentAttachment()) {
    for (const COMP_Button* b : attachment->gameObject().GetComponentsInChildren<COMP_Button>(true)) include(*b);
  }
  // Scaled about the container's centre, which stays where the anchor put it.
  const engine::Vec2 centre(Width / 2.0f, -Height / 2.0f);
  const engine::Vec2 reach = glm::max(centre - low, high - centre);
  const engine::Vec2 room = screen / 2.0f - engine::Vec2(FitMargin);
  if (reach.x > 0.0f && reach.y > 0.0f && room.x > 0.0f && room.y > 0.0f) {
    _fitScale = std::min({1.0f, room.x / reach.x, room.y / reach.y});
  }
  return anchored + engine::Vec3((1.0f - _fitScale) * centre, 0.0f);
}

void COMP_Dialog::ApplyFitScale() {
  if (FitMargin <= 0.0f) return;
  const engine::Vec3 scale(_fitScale, _fitScale, 1.0f);
  // A zooming dialog takes its scale from its motion; one that stands still takes it now.
  if (Session::DialogTransitionType == DialogTransitionType::Zoom) {
    if (!_isOpen) return;
    if (IsMovingOrScaling()) {
      Scale(scale, Session::DialogTransitionSmoothTime, kInstantSpeed);
      return;
    }
  }
  transform().SetLocalScale(scale);
}

void COMP_Dialog::PositionComponents() {
  const float labelHeight = Label ? Label->Height() : 0.0f;
  COMP_Button* accept = BTN_Accept.get();
  // A paged dialog has removed its accept button by the time it lays out a later page, yet keeps
  // the button's room below the text.
  const std::optional<engine::Vec3> acceptSize = accept != nullptr ? accept->transform().localScale() : _acceptSize;
  if (!acceptSize) {
    Height = labelHeight + VerticalSeparation;
  } else {
    const engine::Vec3& size = *acceptSize;
    Height = labelHeight + size.y + VerticalSeparation;
    if (engine::Transform* attachment = CurrentAttachment()) {
      Height += attachment->localScale().y + VerticalSeparation;
      PlaceAttachment();
    }

    float acceptX = 0.0f;
    switch (ButtonsAlignment) {
      case engine::TextAlignment::Left: acceptX = size.x / 2.0f; break;
      case engine::TextAlignment::Right: acceptX = Width - size.x / 2.0f; break;
      case engine::TextAlignment::Center: acceptX = Width / 2.0f; break;
    }
    engine::Vec3 acceptPosition(acceptX, size.y / 2.0f - Height, kButtonZ);

    COMP_Button* refuse = HideRefuseButton ? nullptr : BTN_Refuse.get();
    if (refuse != nullptr) {
      const engine::Vec3 refuseSize = refuse->transform().localScale();
      const float refuseY = refuseSize.y / 2.0f - Height;
      switch (ButtonsAlignment) {
        case engine::TextAlignment::Left:
          refuse->transform().SetLocalPosition(engine::Vec3(acceptX + 2.0f * size.x, refuseY, kButtonZ));
          break;
        case engine::TextAlignment::Right:
          // The refuse button takes the accept button's place; accept moves to its left.
          refuse->transform().SetLocalPosition(acceptPosition);
          acceptPosition = engine::Vec3(acceptPosition.x - 2.0f * size.x, refuseY, kButtonZ);
          break;
        case engine::TextAlignment::Center: {
          // A button width apart, or closer on a narrowed dialog: no wider than the text, a gap
          // between them at the least.
          const float spread = std::min(size.x, std::max((size.x + kButtonGap) / 2.0f, (Width - size.x) / 2.0f));
          refuse->transform().SetLocalPosition(
              engine::Vec3(Width / 2.0f + spread * refuseSize.x / size.x, refuseY, kButtonZ));
          acceptPosition.x -= spread;
          break;
        }
      }
    }
    if (accept != nullptr) accept->transform().SetLocalPosition(acceptPosition);
    if (COMP_Button* unlock = BTN_Unlock.get()) unlock->transform().SetLocalPosition(acceptPosition);
  }

  if (COMP_Button* close = HideCloseButton ? nullptr : BTN_Close.get()) {
    close->transform().SetLocalPosition(engine::Vec3(Width, kCloseButtonTop, kButtonZ) + CloseButtonOffset);
  }
  if (engine::Transform* controls = PageControls.get()) {
    controls->SetLocalPosition(
        engine::Vec3(Width / 2.0f, -Height - Session::DialogBackgroundEdge / 2.0f + kPageControlsLift, kButtonZ));
  }
}

void COMP_Dialog::AdjustBackgroundSize() {
  engine::Transform* plate = _backgroundTransform.get();
  if (plate == nullptr) return;
  const engine::Vec3 size = ContainerSize();
  const float edge = Session::DialogBackgroundEdge;
  // The dialog's origin is its top-left corner, while the plate is placed by its centre. An edge
  // of 1 makes the plate of a 6 by 4 dialog 7 by 5, overhanging by 0.5 on each side.
  plate->SetLocalPosition(engine::Vec3(size.x / 2.0f, -size.y / 2.0f, kBackgroundZ));
  // A flat plate keeps a depth scale of 1: a zero would make its matrix singular.
  plate->SetLocalScale(engine::Vec3(size.x + edge, size.y + edge, 1.0f));
  if (engine::SpriteRenderer* renderer = Background.get()) renderer->SetSharedMaterial(Session::DialogBackgroundMaterial);
}

void COMP_Dialog::RecalculateHiddenPosition() {
  const engine::Vec2 screen = InputCameraScreenSize();
  const float edge = Session::DialogBackgroundEdge;
  const engine::Vec3& v = _visiblePosition;
  // The type names the direction of opening, so GlideUp waits below the view and GlideLeft to its
  // right. Positions assume a view centred on the parent's origin and place the plate's border
  // just on the screen edge. With a screen height of 10, an edge of 1 and a Height of 4, GlideUp
  // gives y = -5.5, the plate's top at -5; GlideDown gives 9.5, its bottom at 5.
  switch (Session::DialogTransitionType) {
    case DialogTransitionType::None: break;
    case DialogTransitionType::GlideUp:
      _hiddenPosition = engine::Vec3(v.x, -(screen.y / 2.0f + edge / 2.0f), v.z);
      break;
    case DialogTransitionType::GlideDown:
      _hiddenPosition = engine::Vec3(v.x, screen.y / 2.0f + Height + edge / 2.0f, v.z);
      break;
    case DialogTransitionType::GlideLeft:
      _hiddenPosition = engine::Vec3(screen.x / 2.0f + edge / 2.0f, v.y, v.z);
      break;
    case DialogTransitionType::GlideRight:
      _hiddenPosition = engine::Vec3(-(screen.x / 2.0f + Width + edge / 2.0f), v.y, v.z);
      break;
    // A zooming dialog shrinks towards its parent's origin, not towards its own top-left corner.
    case DialogTransitionType::Zoom: _hiddenPosition = engine::Vec3(0.0f); break;
  }
}

void COMP_Dialog::Open() {
  StopRoutine(_waitToHideRoutine);
  _waitToHideRoutine = {};
  _isOpen = true;
  // Modal from the first frame: what lies behind stops reacting while the dialog glides in.
  if (engine::GameObject* blocker = _blocker.get()) blocker->SetActive(true);
  if (_textIndex != 0) {
    _textIndex = 0;
    ShowPage(0);
  }
  if (engine::Transform* attachment = CurrentAttachment()) attachment->gameObject().SetActive(true);
  if (COMP_Sound* open = OpenSound.get()) open->Play();
  RecursiveHelper::SetLayerRecursively(&gameObject(), LayerIndex(Layer::Overlay));
  _isLocked = Locked;
  ApplyLockState();
  for (const engine::Ref<COMP_Button>& button : _buttons) SetButtonEnabled(button, true);

  const float smoothTime = Session::DialogTransitionSmoothTime;
  switch (Session::DialogTransitionType) {
    case DialogTransitionType::None: break;
    case DialogTransitionType::Zoom:
      Move(_visiblePosition, true, smoothTime, kInstantSpeed);
      Scale(engine::Vec3(_fitScale, _fitScale, 1.0f), smoothTime, kInstantSpeed);
      break;
    default:
      Move(_visiblePosition, true, smoothTime, kInstantSpeed);
      break;
  }
}

void COMP_Dialog::Close(bool noAnimation, bool noSound) {
  // The buttons stop reacting at once, before the dialog has left, and what lies behind it reacts
  // again.
  for (const engine::Ref<COMP_Button>& button : _buttons) SetButtonEnabled(button, false);
  _isOpen = false;
  if (engine::GameObject* blocker = _blocker.get()) blocker->SetActive(false);
  // The motion below still runs, but unseen, since the dialog leaves the visible layer first.
  if (noAnimation) RecursiveHelper::SetLayerRecursively(&gameObject(), LayerIndex(Layer::Invisible));
  if (!noSound) {
    if (COMP_Sound* close = CloseSound.get()) close->Play();
  }
  const float smoothTime = Session::DialogTransitionSmoothTime;
  switch (Session::DialogTransitionType) {
    case DialogTransitionType::None: break;
    case DialogTransitionType::Zoom:
      Move(_hiddenPosition, true, smoothTime, kInstantSpeed);
      Scale(engine::Vec3(0.0f, 0.0f, 1.0f), smoothTime, kInstantSpeed);
      break;
    default:
      Move(_hiddenPosition, true, smoothTime, kInstantSpeed);
      break;
  }
  // An earlier WaitToHide may have disabled the component; it stays enabled until this closing has
  // finished.
  SetEnabled(true);
  // A second Close replaces the first one's wait, so a single routine is left to hide the dialog.
  StopRoutine(_waitToHideRoutine);
  _waitToHideRoutine = StartRoutine(WaitToHide());
}

engine::Routine COMP_Dialog::WaitToHide() {
  while (IsMovingOrScaling()) co_await engine::EndOfFrame{};
  // Hiding waits for the motion, so the dialog and its attachment stay visible on the way out;
  // with no motion under way the loop does not wait at all.
  RecursiveHelper::SetLayerRecursively(&gameObject(), LayerIndex(Layer::Invisible));
  if (engine::Transform* attachment = CurrentAttachment()) attachment->gameObject().SetActive(false);
  SetEnabled(false);
}

void COMP_Dialog::ApplyLockState() {
  COMP_SceneController* controller = SceneController.get();
  // Without a scene controller neither button is switched.
  if (controller == nullptr) return;
  COMP_Button* shown = _isLocked ? BTN_Unlock.get() : BTN_Accept.get();
  COMP_Button* hidden = _isLocked ? BTN_Accept.get() : BTN_Unlock.get();
  controller->EnableOverlayObject(shown);
  controller->DisableOverlayObject(hidden, false);
}

void COMP_Dialog::ReceiveCommand(const std::string& command, const std::vector<std::string>& args) {
  const std::string word = ToLowerCommand(command);
  if (word == "dialogresponse") {
    if (!args.empty()) {
      // One argument is the bare response; with more, the listener gets them all, the first too.
      SendCommand(Listener, args.front(), args.size() == 1 ? std::vector<std::string>{} : args);
    }
    // Closes even when the response came without arguments and nothing was sent.
    Close();
  } else if (word == "togglelock") {
    _isLocked = !_isLocked;
    ApplyLockState();
  } else if (word == "nextpage") {
    if (PageCount() == 0) return;
    _textIndex = (_textIndex + 1) % PageCount();
    ShowPage(_textIndex);
  } else if (word == "prevpage") {
    if (PageCount() == 0) return;
    // Adding the page count keeps the dividend from going negative: from index 0 of three pages,
    // (0 - 1 + 3) % 3 is 2, the last page.
    _textIndex = (_textIndex - 1 + PageCount()) % PageCount();
    ShowPage(_textIndex);
  } else {
    LogNotExpectedCommand(command);
  }
}

void COMP_Dialog::SetOrderInLayer() {
  // The dim under the plate, the plate at the dialog's order, everything on it one above.
  if (engine::GameObject* blocker = _blocker.get()) {
    if (auto* dim = blocker->GetComponent<engine::SpriteRenderer>()) dim->SetSortingOrder(OrderInLayer - 1);
  }
  if (engine::SpriteRenderer* plate = Background.get()) plate->SetSortingOrder(OrderInLayer);
  if (COMP_Label* label = Label.get()) label->SetOrderInLayer(OrderInLayer + 1);
  if (engine::TextMesh* number = TXT_PageNumber.get()) number->SetSortingOrder(OrderInLayer + 1);
  for (const engine::Ref<COMP_Button>& button : _buttons) {
    if (COMP_Button* b = button.get()) {
      // A button keeps its own order, so the value is stored first and then applied by the
      // button's method.
      b->OrderInLayer = OrderInLayer + 1;
      b->SetOrderInLayer();
    }
  }
}

void COMP_Dialog::SetOrderInLayer(int orderInLayer) {
  OrderInLayer = orderInLayer;
  SetOrderInLayer();
}

}  // namespace common
