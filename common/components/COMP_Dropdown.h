// A choice among captions: a caption that a tap opens into a list of options below it, which
// closes on a choice. A long list shows a few rows at a time and scrolls by drag and mouse wheel.
// While open it is modal: a backdrop over the whole screen keeps touches from everything behind,
// and a tap on it closes the list without a change.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_InteractiveGameObject3D.h"
#include "common/interfaces/IOverlayObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class Font;
class GameObject;
class Material;
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace common {

class COMP_DropdownOption;

class COMP_Dropdown : public ABS_InteractiveGameObject3D, public IOverlayObject {
 public:
  /// The captions offered, in list order.
  std::vector<std::string> Options;
  /// The option shown in the caption; clamped into the list at the set-up.
  int SelectedIndex = 0;
  /// Told of a choice that changes the selection: Command with the caption and its index.
  engine::Ref<ABS_GameObjectBase> Listener;
  std::string Command;
  /// The listener hears of every choice, the selected option too: a list of things to do (open this
  /// file) rather than a setting.
  bool NotifyEveryChoice = false;
  /// The closed dropdown's plate and caption; either may be absent.
  engine::Ref<engine::SpriteRenderer> FaceSpriteRenderer;
  engine::Ref<engine::TextMesh> TextMesh;
  std::shared_ptr<engine::Font> Font;
  std::shared_ptr<engine::Material> TextMaterial;
  engine::Color TextColor = engine::Color::White();
  float CharacterSize = 0.05f;
  /// Plate of each option row, tinted OptionColor, the selected one SelectedOptionColor.
  std::shared_ptr<engine::Sprite> OptionSprite;
  engine::Color OptionColor{0.2f, 0.2f, 0.2f, 1.0f};
  engine::Color SelectedOptionColor{0.35f, 0.35f, 0.35f, 1.0f};
  /// Size of the caption's touch area and of every row, in the dropdown's local units.
  float Width = 3.0f;
  float RowHeight = 0.6f;
  /// Rows shown at once; a longer list scrolls.
  int MaxVisibleOptions = 5;
  /// How far towards the camera the open list and its backdrop stand, so they take every touch.
  float OpenDepth = 1.0f;
  /// Dims the screen behind the open list when given.
  std::shared_ptr<engine::Sprite> BackdropSprite;
  engine::Color BackdropColor{0.0f, 0.0f, 0.0f, 0.35f};
  /// Sorting order of the caption; the open list draws ListOrderOffset above it.
  int OrderInLayer = 0;
  int ListOrderOffset = 20;

  /// Shows the selected caption, sizes the touch area and builds the rows and the backdrop. Once
  /// only; always true.
  bool Setup() override;
  bool IsSetup() const override { return _isSetup; }
  /// Places the backdrop over the input camera's new screen.
  void Relayout() override;

  /// A new width (a layout that changed with the window): the caption's touch area, its plate and
  /// the rows take it; an open list closes.
  void Resize(float width);
  /// Replaces the options (the rows are built again) and selects `selectedIndex` (clamped).
  void SetOptions(std::vector<std::string> options, int selectedIndex = 0);
  /// Selects an option and shows it in the caption; an index outside the list changes nothing.
  /// Closes the list. The listener hears of a change only when `notify`.
  void Select(int index, bool notify = true);
  /// The caption shown: the selected option, or empty without options.
  std::string CaptionText() const;
  void Open();
  void Close();
  bool IsOpen() const { return _isOpen; }
  /// Moves the visible window of a long list by `rows` (positive shows later options).
  void Scroll(int rows);
  /// Index of the first row shown.
  int FirstVisible() const { return _firstVisible; }
  /// The row of option `index`, or nullptr; the backdrop is Backdrop().
  COMP_DropdownOption* Row(int index) const;
  engine::GameObject* Backdrop() const { return _backdrop.get(); }

  // What the rows and the backdrop report.
  void OnRowTapped(int index);
  void OnRowDragStarted();
  /// The finger has moved `worldDeltaY` (world units, up positive) since the drag started.
  void OnRowDragged(float worldDeltaY);

  void Update() override;
  void OnDestroy() override;

 private:
  void BuildRows();
  void DestroyRows();
  void PlaceRows();
  void ShowCaption();
  void LayOutBackdrop();
  int MaxFirstVisible() const;

  engine::Ref<engine::GameObject> _list;
  std::vector<engine::Ref<COMP_DropdownOption>> _rows;
  engine::Ref<engine::GameObject> _backdrop;
  int _firstVisible = 0;
  int _dragStartFirstVisible = 0;
  bool _isOpen = false;
  /// The current touch has been acted on; cleared by the touch's reset.
  bool _tapHandled = false;
  bool _isSetup = false;
};

}  // namespace common
