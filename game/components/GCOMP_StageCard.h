// One level's card on the menus: a framed preview of the level's polygon, its node count and stage
// number, up to three medals and a coin for the best result, and a curtain over a locked level. A
// tap on an interactive card sends its command (the level selection's "playlevel") once its click
// has sounded; any card shrinks while pressed, and the next level to play wobbles. In a scrolling
// list a finger that drags away from the card is handed on to the list, which scrolls with it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/RenderTypes.h"
#include "game/constants/Enums.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace common {
class ITouchListener;
class COMP_AnimatedSprite;
class COMP_Label;
class COMP_Sound;
}  // namespace common

namespace game {

/// One value for each of medal A, B, C and the coin, in that order. A single value stands for all
/// four; a list is taken as given, and ShowAccomplishment refuses one that does not hold four.
template <class T>
struct PerMedal {
  static constexpr std::size_t kCount = 4;
  PerMedal(T value) : values(kCount, value) {}  // NOLINT(google-explicit-constructor): a value is the usual form
  PerMedal(std::initializer_list<T> list) : values(list) {}
  PerMedal(std::vector<T> list) : values(std::move(list)) {}  // NOLINT(google-explicit-constructor)
  std::vector<T> values;
};

/// How the level selection shows a level's card.
enum class StageCardState {
  /// A level with a medal: open, its preview and medals shown.
  Won,
  /// The next level to play: open, no medals yet, wobbling.
  Next,
  /// Not reached yet: under the curtain and not interactive.
  Locked,
};

class GCOMP_StageCard : public common::ABS_InteractiveGameObject3D {
 public:
  // --- configuration (the template) ---------------------------------------------------------------
  engine::Ref<common::COMP_Label> NodeCountTextMesh;
  engine::Ref<common::COMP_Label> StageNumberTextMesh;
  /// The level's polygon; it pops in through its grow animation.
  engine::Ref<common::COMP_AnimatedSprite> PreviewSprite;
  engine::Ref<common::COMP_AnimatedSprite> MedalA;
  engine::Ref<common::COMP_AnimatedSprite> MedalB;
  engine::Ref<common::COMP_AnimatedSprite> MedalC;
  /// The coin of medal IV.
  engine::Ref<common::COMP_AnimatedSprite> Coin;
  /// Covers a locked card; the first sprite renderer among its children takes the curtain's look.
  engine::Ref<engine::GameObject> Curtain;
  /// The name of one of the player's own levels, over the top of its preview; hidden until shown.
  /// Optional.
  engine::Ref<common::COMP_Label> TitleTextMesh;
  /// The look of a card whose file does not read as a level (a crack across it), with the one-line
  /// reason in BrokenTextMesh; hidden until shown. Optional.
  engine::Ref<engine::GameObject> Broken;
  engine::Ref<common::COMP_Label> BrokenTextMesh;
  /// Factor on x and y of a pressed card's scale.
  float PressScale = 0.9f;
  /// Seconds of smoothing of the press and the release.
  float PressDuration = 0.05f;
  /// Played on a tap; the command waits for its clip to end. Optional.
  engine::Ref<common::COMP_Sound> SelectedSound;
  /// Played at the turning points of the wobble. Optional.
  engine::Ref<common::COMP_Sound> ShakeSound;
  std::shared_ptr<engine::Font> NodeCountFont;
  std::shared_ptr<engine::Font> StageNumberFont;
  /// The labels' look from the card's creation until SetMaterials gives the session's.
  std::shared_ptr<engine::Material> StageCardNodeCountMaterial;
  std::shared_ptr<engine::Material> StageCardStageNumberMaterial;
  engine::Color StageCardStageNumberColor = engine::Color::White();
  engine::Color StageCardNodeCountColor = engine::Color::White();
  /// Seconds between one medal's animation and the next.
  float MedalShowDelay = 0.25f;

  // --- what a tap sends ----------------------------------------------------------------------------
  engine::Ref<common::ABS_GameObjectBase> Listener;
  std::string Command;
  std::vector<std::string> Arguments;
  /// The scrolling list the card sits in, if any. A touch that moves beyond the hold distance from
  /// where it began is a drag, not a tap: from then on it is the list's, which scrolls with it, and
  /// the card lets go of it without sending.
  engine::Ref<common::ITouchListener> DragListener;

  GCOMP_StageCard();

  // --- touch events --------------------------------------------------------------------------------
  /// A new touch is the card's own until it is dragged.
  void OnSingleTouchDown(const common::Touch& touch) override;
  /// Hands the touch on to DragListener once it is dragged beyond the hold distance; the holds after
  /// that are the listener's.
  void OnSingleTouchHold(const common::Touch& touch) override;
  void OnSingleTouchUp(const common::Touch& touch) override;
  void OnTouchReset() override;

  // --- frame steps ---------------------------------------------------------------------------------
  /// The base's creation step, then the labels: set up, with their font, material and colour.
  void Awake() override;
  /// Takes the released and pressed scales from the card's scale as its owner left it.
  void Start() override;
  /// A tap on an interactive card plays the click and sends the command after it; the press
  /// animation runs whether the card is interactive or not.
  void Update() override;

  // --- configuration by the scene ------------------------------------------------------------------
  /// Keeps the star and preview materials for later; tints the preview, gives both labels and the
  /// curtain their look. `backgroundMaterial` is accepted for the card's frame but not applied.
  void SetMaterials(std::shared_ptr<engine::Material> starMaterial, std::shared_ptr<engine::Material> previewMaterial,
                    const std::shared_ptr<engine::Material>& curtainMaterial,
                    const std::shared_ptr<engine::Material>& backgroundMaterial,
                    const std::shared_ptr<engine::Material>& nodeCountMaterial,
                    const std::shared_ptr<engine::Material>& stageNumberMaterial, const engine::Color& curtainColor,
                    const engine::Color& previewColor, const engine::Color& nodeCountColor,
                    const engine::Color& stageNumberColor);
  void SetNodeCountText(const std::string& text);
  void SetStageNumberText(const std::string& text);
  void ShowNodeCount(bool value);
  void ShowStageNumber(bool value);
  /// Sets and shows the title (an empty text hides it).
  void SetTitleText(const std::string& text);
  /// Shows the broken look with `reason`, or hides it.
  void ShowBroken(bool value, const std::string& reason = {});
  /// Shows `previewImage` of `spriteAtlas` (nothing when the atlas lacks it) with its longer side
  /// `scale` times the card's scale; a missing sprite leaves the preview's scale as it was.
  void SetPreviewImage(const std::shared_ptr<engine::SpriteAtlas>& spriteAtlas, const std::string& previewImage,
                       float scale);
  /// Gives the medals of `level` the star material and plays each one's pop-in after its delay plus
  /// its place times MedalShowDelay; deactivates the medals above the level. Lists of a length other
  /// than four write a log line and change nothing; a level outside None to IV changes nothing.
  void ShowAccomplishment(AccomplishmentLevel level, const PerMedal<bool>& showParticles,
                          const PerMedal<bool>& playSound, const PerMedal<float>& delay);
  /// The card in `state`. Won and Next show the node count and the preview (its grow animation
  /// playing), lift the curtain and make the card interactive; Locked does the opposite. Won shows
  /// `medal`'s medals after `medalDelay`, the others none; only Next wobbles.
  void ShowState(StageCardState state, AccomplishmentLevel medal = AccomplishmentLevel::None, float medalDelay = 0.0f);
  void ShowCurtain(bool value);
  void ShowPreview(bool value);
  /// Plays the preview's grow animation now.
  void PlayPreviewAnimation(bool showParticles, bool playSound);
  /// True starts the wobble (a running one is replaced); false stops it.
  void AnimateCard(bool value);

  // --- read by tests -------------------------------------------------------------------------------
  bool IsPressed() const { return _isPressed; }
  const engine::Vec3& PressedSize() const { return _pressedSize; }
  const engine::Vec3& ReleasedSize() const { return _releasedSize; }
  /// True while the wobble runs.
  bool IsWobbling() const;
  /// True while the current touch has been handed on to DragListener.
  bool HandedTouchOn() const { return _touchHandedOn; }

 private:
  void SendSelected();
  void HandTouchOn(common::ITouchListener& listener, const common::Touch& touch);
  engine::Routine CurtainAnimation();

  std::shared_ptr<engine::Material> _starMaterial;
  std::shared_ptr<engine::Material> _previewMaterial;
  bool _isPressed = false;
  engine::Vec3 _pressedSize{0.0f};
  engine::Vec3 _releasedSize{0.0f};
  engine::RoutineHandle _curtainAnimation;
  bool _touchHandedOn = false;
};

}  // namespace game
