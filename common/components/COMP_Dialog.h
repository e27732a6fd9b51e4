// The game's modal message box: a text of the game text shown in pages, with accept, refuse, close
// and unlock buttons or page buttons, an optional picture per page and a coloured plate behind it,
// entering and leaving by the transition chosen for the whole game. Its buttons send their commands
// to the dialog, which pages, toggles its lock, or answers its listener and closes.
//
// The dialog's origin is its top-left corner; the text hangs down from it. It is placed on the
// screen like any container.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/components/COMP_Container.h"
#include "common/constants/Enums.h"
#include "common/interfaces/ICommandListener.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class AudioClip;
class GameObject;
class Sprite;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace common {

class COMP_Button;
class COMP_Label;
class COMP_SceneController;
class COMP_Sound;

class COMP_Dialog : public COMP_Container, public ICommandListener {
 public:
  /// Enables and disables the accept and unlock buttons.
  engine::Ref<COMP_SceneController> SceneController;
  /// Receives the dialog's responses (usually the scene script).
  engine::Ref<ABS_GameObjectBase> Listener;
  /// Any may be absent except the accept button.
  engine::Ref<COMP_Button> BTN_Close;
  engine::Ref<COMP_Button> BTN_Accept;
  engine::Ref<COMP_Button> BTN_Refuse;
  engine::Ref<COMP_Button> BTN_Unlock;
  engine::Ref<COMP_Button> BTN_NextPage;
  engine::Ref<COMP_Button> BTN_PrevPage;
  /// Offset of the close button from the top-right corner.
  engine::Vec3 CloseButtonOffset{0.0f};
  /// Shows "page / count".
  engine::Ref<engine::TextMesh> TXT_PageNumber;
  /// Minimum line count of every page, so the dialog keeps one height.
  int LinesPerPage = 0;
  /// The group of the page buttons and the page number.
  engine::Ref<engine::Transform> PageControls;
  /// The plate behind the content.
  engine::Ref<engine::SpriteRenderer> Background;
  /// Play the two override clips instead of the common Session's defaults.
  bool OverrideDefaultSounds = false;
  std::shared_ptr<engine::AudioClip> OpenSoundOverride;
  std::shared_ptr<engine::AudioClip> CloseSoundOverride;
  engine::Ref<COMP_Sound> OpenSound;
  engine::Ref<COMP_Sound> CloseSound;
  /// The dialog opens locked: accept hidden, unlock shown.
  bool Locked = false;
  engine::Ref<COMP_Label> Label;
  /// World units between text, attachment and buttons.
  float VerticalSeparation = 0.0f;
  /// Pictures that can accompany pages.
  std::vector<engine::Ref<engine::Transform>> DialogAttachments;
  /// Offset of each attachment; missing entries mean (0, 0, 0).
  std::vector<engine::Vec3> DialogAttachmentOffsets;
  /// For page i, the index of its attachment; pages past the end keep the previous page's.
  std::vector<int> PageAttachmentIndexes;
  /// Where the accept and refuse buttons sit.
  engine::TextAlignment ButtonsAlignment = engine::TextAlignment::Left;
  /// Leave out the close or refuse button (single-page dialogs).
  bool HideCloseButton = false;
  bool HideRefuseButton = false;
  GameTextGroup TextGroup = GameTextGroup::Dialog;
  int TextId = 0;
  /// The dim drawn over the whole screen behind the open dialog, in BlockerColor. Without it the
  /// blocker is not drawn, but it still keeps touches from what lies behind the dialog.
  std::shared_ptr<engine::Sprite> BlockerSprite;
  engine::Color BlockerColor{0.0f, 0.0f, 0.0f, 0.5f};
  /// Above 0, the open dialog keeps this far inside every edge of the screen, its buttons too, at
  /// every layout (a portrait window, a resize while it is open): on a screen too narrow for Width
  /// its text wraps to a narrower width, down to NarrowestWidth, and where that is not enough (or
  /// the screen is too low) the whole dialog is drawn smaller, about its centre.
  float FitMargin = 0.0f;
  float NarrowestWidth = 0.0f;

  /// Builds the pages, picks the buttons, lays out the parts, places the dialog as a container and
  /// computes where it hides; then starts hidden, silently. The building and the layout happen
  /// once: a second call only closes the dialog again, where it hid the first time. Returns the
  /// container's IsSetup (false for a dialog that does not scroll).
  bool Setup() override;
  /// Lays the dialog out again for the input camera's screen (after a resize or a switch to
  /// fullscreen): its visible and hidden positions, its plate and its blocker; an open dialog
  /// stands at the new visible position, a hidden one at the new hidden position.
  void Relayout() override;
  /// Shows page 1 with the lock of `Locked`, raises the blocker that keeps touches from the board
  /// and the interface behind, and glides in.
  void Open();
  void Close() { Close(false, false); }
  /// Disables the buttons, lowers the blocker and glides out; the dialog is hidden once the motion
  /// ends. `noAnimation` hides it at once (the motion still runs, out of sight).
  void Close(bool noAnimation, bool noSound);
  /// Where the dialog waits while hidden, for the input camera's screen and the transition type.
  void RecalculateHiddenPosition();
  /// "dialogresponse" [command [arguments]], "togglelock", "nextpage", "prevpage".
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override;
  void SetOrderInLayer();
  void SetOrderInLayer(int orderInLayer);

  int PageIndex() const { return _textIndex; }
  int PageCount() const { return static_cast<int>(_dialogText.size()); }
  bool IsLocked() const { return _isLocked; }
  const engine::Vec3& VisiblePosition() const { return _visiblePosition; }
  const engine::Vec3& HiddenPosition() const { return _hiddenPosition; }
  /// The scale of the last layout: below 1 where the screen is too small for the dialog even at
  /// NarrowestWidth (FitMargin). Width itself is the width of the last layout.
  float FitScale() const { return _fitScale; }
  /// The buttons in use: page buttons and close for several pages, accept, unlock, refuse and
  /// close for one.
  const std::vector<engine::Ref<COMP_Button>>& Buttons() const { return _buttons; }
  /// The attachment shown with the current page, or nullptr.
  engine::Transform* CurrentAttachment() const;
  /// The full-screen touch catcher behind the dialog: active only while the dialog is open or
  /// opening. Null before the set-up.
  engine::GameObject* Blocker() const { return _blocker.get(); }
  /// True from Open to the next Close.
  bool IsOpen() const { return _isOpen; }

  /// Takes the blocker away with the dialog.
  void OnDestroy() override;

 private:
  void SetText(int pageIndex);
  void SetAttachment(int pageIndex);
  void PlaceAttachment();
  void ShowPage(int pageIndex);
  void PositionComponents();
  /// With FitMargin: Width (and the text's wrap) for the input camera's screen, before the parts
  /// are placed.
  void FitWidth();
  void PlaceLabel();
  /// How far the close button in use reaches out beyond the plate's right side (0 without one).
  float CloseButtonReach() const;
  /// With FitMargin, after the parts are placed: the scale at which the plate and every button fit
  /// the screen, and `anchored` (the container's anchored position) moved so that the scaled
  /// dialog keeps the container's centre.
  engine::Vec3 FitScaleAndPosition(const engine::Vec3& anchored);
  void ApplyFitScale();
  void AdjustBackgroundSize();
  /// The part of the set-up that depends on the page and the screen: the parts, the container's
  /// size and anchor, the plate, the visible and hidden positions, the blocker.
  void LayOut();
  /// After a layout, puts the dialog where its state wants it: visible while open, hidden while
  /// closed (following along when it is on its way).
  void PlaceForState();
  void CreateBlocker();
  void LayOutBlocker();
  void ApplyLockState();
  void SetupButtons();
  engine::Routine WaitToHide();

  engine::Ref<engine::Transform> _backgroundTransform;
  std::vector<engine::Ref<COMP_Button>> _buttons;
  engine::Vec3 _visiblePosition{0.0f};
  engine::Vec3 _hiddenPosition{0.0f};
  engine::Ref<engine::Transform> _currentAttachment;
  engine::Vec3 _currentAttachmentOffset{0.0f};
  int _currentAttachmentIndex = 0;
  bool _currentAttachmentNotNull = false;
  bool _isLocked = false;
  engine::RoutineHandle _waitToHideRoutine;
  std::vector<std::string> _dialogText;
  int _textIndex = 0;
  /// The accept button's size at the set-up: a paged dialog removes the button but keeps its room.
  std::optional<engine::Vec3> _acceptSize;
  engine::Ref<engine::GameObject> _blocker;
  bool _isOpen = false;
  /// The building and the first layout are done.
  bool _dialogSetup = false;
  /// Width as built (the widest the dialog lays out), once the first layout has read it.
  float _widestWidth = 0.0f;
  float _fitScale = 1.0f;
};

}  // namespace common
