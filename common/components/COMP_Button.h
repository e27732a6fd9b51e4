// The game's push button: a sprite face and an optional caption that shrink while pressed and spring
// back when released, and that send a textual command to a listener when tapped. With a click sound
// the command arrives only after the sound has played out.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "common/constants/Enums.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class AudioClip;
class Renderer;
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace common {

class COMP_Sound;

class COMP_Button : public ABS_InteractiveGameObject3D, public IOverlayObject {
 public:
  /// Receives the command (a dialog sets itself here for its own buttons).
  engine::Ref<ABS_GameObjectBase> Listener;
  std::string Command;
  std::vector<std::string> Arguments;
  /// Play ButtonSoundOverride instead of a default sound of the common Session.
  bool OverrideDefaultSounds = false;
  std::shared_ptr<engine::AudioClip> ButtonSoundOverride;
  /// The click sound player; without it the button is silent and sends at once.
  engine::Ref<COMP_Sound> ButtonSound;
  engine::Ref<engine::SpriteRenderer> FaceSpriteRenderer;
  /// Take the click sound by DialogButtonType.
  bool IsDialogButton = false;
  common::DialogButtonType DialogButtonType = common::DialogButtonType::Accept;
  /// Sorting order of the face; the caption is drawn one above.
  int OrderInLayer = 0;
  engine::Ref<engine::TextMesh> TextMesh;
  /// The caption's renderer (the text mesh itself when not given).
  engine::Ref<engine::Renderer> TextMeshRenderer;

  /// Records the optional parts, the released and pressed sizes and the click sound. Once only.
  bool Setup() override;
  bool IsSetup() const override { return _isSetup; }
  void SetFace(const std::shared_ptr<engine::Sprite>& sprite);
  void SetText(const std::string& text);
  /// Face at OrderInLayer, caption one above.
  void SetOrderInLayer();
  /// Stores OrderInLayer and moves the face only; the caption keeps its order.
  void SetOrderInLayer(int orderInLayer);
  bool IsPressed() const { return _isPressed; }
  const engine::Vec3& PressedSize() const { return _pressedSize; }
  const engine::Vec3& ReleasedSize() const { return _releasedSize; }
  /// A new size (world units, the object's scale) for a layout that changed with the window: the
  /// press keeps shrinking it by the same share, the caption keeps its letters' shape and is set at
  /// `captionCharacterSize`, or smaller when it would take more than `captionShare` of the width.
  void Resize(engine::Vec2 size, float captionCharacterSize, float captionShare);

  void Update() override;

 private:
  void Fire();

  // A drag that ends farther than this many pixels from where it began is not a press.
  static constexpr float kDropTapDistance = 10.0f;

  bool _textMeshNotNull = false;
  bool _textMeshRendererNotNull = false;
  bool _buttonSoundNotNull = false;
  bool _isPressed = false;
  engine::Vec3 _pressedSize{0.0f};
  engine::Vec3 _releasedSize{0.0f};
  bool _isSetup = false;
};

}  // namespace common
