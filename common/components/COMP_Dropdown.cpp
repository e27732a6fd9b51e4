/*
 * Runs a drop-down list: a caption that opens or closes on a tap, a clipped window of option rows,
 * and a screen-covering backdrop that closes the list when tapped. Setup must run before the list
 * can open; it creates the backdrop and hands the stored options to SetOptions, which builds the
 * rows. Rows and backdrop use the same component and are told apart by its index. A chosen row
 * goes through Select, which updates the caption, closes the list and sends the command. Opening,
 * dragging and the wheel meet in _firstVisible, the first option in the window, from which
 * PlaceRows derives the row positions.
 */
#include "common/components/COMP_Dropdown.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/components/COMP_DropdownOption.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace common {

namespace {
// The backdrop stands a hair behind the open rows, so a touch on a row reaches the row.
constexpr float kBackdropBehindRows = 0.0005f;
// It covers this many screens around the camera's centre, bars included.
constexpr float kBackdropScreens = 3.0f;
// Row captions are drawn in front of their plates.
constexpr float kCaptionZ = -0.0001f;

// A null font or material leaves the mesh's own in place. The font size set here must stay equal
// to the one ShowText requests glyphs for.
void ConfigureText(engine::TextMesh& mesh, const std::shared_ptr<engine::Font>& font,
                   const std::shared_ptr<engine::Material>& material, const engine::Color& color, float characterSize,
                   int order) {
  if (font) mesh.SetFont(font);
  if (material) mesh.SetSharedMaterial(material);
  mesh.SetFontSize(engine::Font::kFontSize);
  mesh.SetCharacterSize(characterSize);
  mesh.SetAlignment(engine::TextAlignment::Center);
  mesh.SetAnchor(engine::TextAnchor::MiddleCenter);
  mesh.SetColor(color);
  mesh.SetSortingOrder(order);
}

// The glyphs are requested before the text is set, in the mesh's own style, so that the font
// texture holds them when the mesh needs them. A mesh without a font just takes the text.
void ShowText(engine::TextMesh& mesh, const std::string& text) {
  if (const std::shared_ptr<engine::Font>& font = mesh.font()) {
    font->RequestCharactersInTexture(text, engine::Font::kFontSize, mesh.fontStyle());
  }
  mesh.SetText(text);
}
}  // namespace

bool COMP_Dropdown::Setup() {
  if (_isSetup) return true;
  if (engine::TextMesh* caption = TextMesh.get()) {
    ConfigureText(*caption, Font, TextMaterial, TextColor, CharacterSize, OrderInLayer + 1);
  }
  if (engine::SpriteRenderer* face = FaceSpriteRenderer.get()) face->SetSortingOrder(OrderInLayer);
  // The caption's touch area is the size of a row, whatever the scene gave the collider.
  if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetSize(engine::Vec2(Width, RowHeight));

  // Created without a parent, so the backdrop does not move or scale with the dropdown;
  // LayOutBackdrop places it in world space.
  engine::GameObject* backdrop = scene().CreateObject(gameObject().name() + " Backdrop");
  backdrop->SetLayer(gameObject().layer());
  backdrop->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  if (BackdropSprite) {
    auto* dim = backdrop->AddComponent<engine::SpriteRenderer>();
    dim->SetSprite(BackdropSprite);
    dim->SetColor(BackdropColor);
    // The dim sorts just below the row plates and their captions. With OrderInLayer 10 and
    // ListOrderOffset 20, the face is 10, its caption 11, the dim 29, the plates 30 and the row
    // captions 31.
    dim->SetSortingOrder(OrderInLayer + ListOrderOffset - 1);
  }
  auto* catcher = backdrop->AddComponent<COMP_DropdownOption>();
  catcher->Dropdown = this;
  catcher->Index = COMP_DropdownOption::kBackdrop;
  catcher->SetInputCamera(InputCamera());
  backdrop->SetActive(false);
  _backdrop = backdrop;

  // Must be set before SetOptions is called, which otherwise stops after storing its values and
  // builds no rows.
  _isSetup = true;
  SetOptions(Options, SelectedIndex);
  return true;
}

void COMP_Dropdown::Relayout() { LayOutBackdrop(); }

// Before Setup the width is stored and given to the collider and the face, and the rows pick it up
// when they are built. Afterwards the rows are rebuilt, because BuildRows fixes the width in their
// colliders and plates; an open list ends up closed.
void COMP_Dropdown::Resize(float width) {
  if (width == Width) return;
  Width = width;
  if (auto* box = gameObject().GetComponent<engine::BoxCollider2D>()) box->SetSize(engine::Vec2(Width, RowHeight));
  if (engine::SpriteRenderer* face = FaceSpriteRenderer.get()) face->SetSize(engine::Vec2(Width, RowHeight));
  if (!_isSetup) return;
  Close();
  DestroyRows();
  BuildRows();
}

void COMP_Dropdown::SetOptions(std::vector<std::string> options, int selectedIndex) {
  Options = std::move(options);
  // With three options, index 9 becomes 2 and -1 becomes 0. An empty list is handled apart because
  // clamp needs an upper bound that is not below the lower one. The listener is not told of a
  // selection changed here.
  SelectedIndex = Options.empty() ? 0 : std::clamp(selectedIndex, 0, static_cast<int>(Options.size()) - 1);
  if (!_isSetup) return;
  Close();
  DestroyRows();
  BuildRows();
  ShowCaption();
}

// Expects _rows to be empty: rows are appended, and _rows[i] has to stand for Options[i]. The list
// is left inactive with its rows unplaced until Open calls PlaceRows.
void COMP_Dropdown::BuildRows() {
  engine::GameObject* list = scene().CreateObject(gameObject().name() + " List", &transform());
  list->SetLayer(gameObject().layer());
  list->transform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, -OpenDepth));
  list->AddComponent<engine::ClipArea2D>();
  _list = list;
  const int order = OrderInLayer + ListOrderOffset;
  for (std::size_t i = 0; i < Options.size(); ++i) {
    // Named as replays address them: "<dropdown>/<caption>".
    engine::GameObject* row = scene().CreateObject(gameObject().name() + "/" + Options[i], &list->transform());
    row->SetLayer(gameObject().layer());
    row->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vec2(Width, RowHeight));
    row->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* option = row->AddComponent<COMP_DropdownOption>();
    option->Dropdown = this;
    option->Index = static_cast<int>(i);
    option->SetInputCamera(InputCamera());
    if (OptionSprite) {
      auto* plate = row->AddComponent<engine::SpriteRenderer>();
      plate->SetSprite(OptionSprite);
      plate->SetSize(engine::Vec2(Width, RowHeight));
      plate->SetSortingOrder(order);
      option->Plate = plate;
    }
    engine::GameObject* text = scene().CreateObject(row->name() + " Caption", &row->transform());
    text->SetLayer(gameObject().layer());
    text->transform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, kCaptionZ));
    auto* caption = text->AddComponent<engine::TextMesh>();
    ConfigureText(*caption, Font, TextMaterial, TextColor, CharacterSize, order + 1);
    ShowText(*caption, Options[i]);
    option->Caption = caption;
    _rows.emplace_back(option);
  }
  list->SetActive(false);
}

void COMP_Dropdown::DestroyRows() {
  if (engine::GameObject* list = _list.get()) engine::Destroy(list);
  _list.reset();
  _rows.clear();
}

// The largest _firstVisible that still fills the window: 10 rows with 4 visible give 6, and 3 rows
// give 0, so a short list does not scroll. A MaxVisibleOptions below 1 counts as 1.
int COMP_Dropdown::MaxFirstVisible() const {
  const int visible = std::max(1, MaxVisibleOptions);
  return std::max(0, static_cast<int>(_rows.size()) - visible);
}

void COMP_Dropdown::PlaceRows() {
  const int visible = std::max(1, MaxVisibleOptions);
  const int shown = std::min(visible, static_cast<int>(_rows.size()));
  // Downwards from the caption, or upwards when the list would leave the bottom of the screen.
  float direction = -1.0f;
  if (const engine::Camera* camera = InputCamera().get()) {
    // The caption reaches half a row below its centre and the shown rows follow, hence the extra
    // 0.5. With 4 rows of height 1 at scale 1 and the caption at y -1, the bottom is -5.5; a
    // screen ending at -5 turns the list upwards.
    const float bottom = transform().position().y - (static_cast<float>(shown) + 0.5f) * RowHeight * transform().lossyScale().y;
    const float screenBottom = camera->transform().position().y - camera->orthographicSize();
    if (bottom < screenBottom) direction = 1.0f;
  }
  // Every row stays active, the ones outside the window hidden by the clip: a row dragged out of
  // the window keeps its finger until the finger lifts.
  engine::GameObject* list = _list.get();
  if (auto* clip = list != nullptr ? list->GetComponent<engine::ClipArea2D>() : nullptr) {
    const float windowHeight = static_cast<float>(shown) * RowHeight;
    // The window starts at the caption's edge, in the list's local units. For 4 rows of height 2
    // it spans -9 to -1 downwards, or 1 to 9 upwards.
    const float windowBottom = direction < 0.0f ? -(static_cast<float>(shown) + 0.5f) * RowHeight : 0.5f * RowHeight;
    clip->SetRect(engine::Rect{-Width * 0.5f, windowBottom, Width, windowHeight});
  }
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    COMP_DropdownOption* row = _rows[i].get();
    if (row == nullptr) continue;
    // Slot 0 is the row next to the caption. With _firstVisible 2, option 2 gets slot 0 and option
    // 0 gets slot -2, which puts it outside the window.
    const int slot = static_cast<int>(i) - _firstVisible;
    row->transform().SetLocalPosition(engine::Vec3(0.0f, direction * static_cast<float>(slot + 1) * RowHeight, 0.0f));
    if (engine::SpriteRenderer* plate = row->Plate.get()) {
      // Select does not recolour the plates; the highlight moves here, when the list is next
      // opened.
      plate->SetColor(static_cast<int>(i) == SelectedIndex ? SelectedOptionColor : OptionColor);
    }
  }
}

void COMP_Dropdown::ShowCaption() {
  if (engine::TextMesh* caption = TextMesh.get()) ShowText(*caption, CaptionText());
}

std::string COMP_Dropdown::CaptionText() const {
  // Covers an empty option list, where SelectedIndex is 0 but there is nothing to show.
  if (SelectedIndex < 0 || static_cast<std::size_t>(SelectedIndex) >= Options.size()) return {};
  return Options[static_cast<std::size_t>(SelectedIndex)];
}

void COMP_Dropdown::Select(int index, bool notify) {
  if (index < 0 || static_cast<std::size_t>(index) >= Options.size()) return;
  // Compared before SelectedIndex is overwritten. Choosing the current option again still closes
  // the list, but sends the command only if NotifyEveryChoice is set.
  const bool changed = index != SelectedIndex || NotifyEveryChoice;
  SelectedIndex = index;
  ShowCaption();
  Close();
  if (changed && notify && !Command.empty()) {
    // Sent last, so the listener finds the new selection in place and the list closed. Choosing
    // the third option sends its text and "2".
    SendCommand(Listener, Command, {CaptionText(), std::to_string(index)});
  }
}

// The window starts half its size before the selection, within the scroll limits. With 10 options
// and 4 visible, selection 7 starts at 5 and shows 5 to 8; selection 9 would start at 7 and is
// held at 6. _firstVisible must be set before PlaceRows reads it.
void COMP_Dropdown::Open() {
  if (!_isSetup || _isOpen || _rows.empty()) return;
  _isOpen = true;
  // The list opens on the selected option.
  _firstVisible = std::clamp(SelectedIndex - std::max(1, MaxVisibleOptions) / 2, 0, MaxFirstVisible());
  if (engine::GameObject* list = _list.get()) list->SetActive(true);
  PlaceRows();
  LayOutBackdrop();
  if (engine::GameObject* backdrop = _backdrop.get()) backdrop->SetActive(true);
}

// Does not depend on the list being open, so SetOptions and Resize can call it in either state,
// even before the first list exists.
void COMP_Dropdown::Close() {
  _isOpen = false;
  if (engine::GameObject* list = _list.get()) list->SetActive(false);
  if (engine::GameObject* backdrop = _backdrop.get()) backdrop->SetActive(false);
}

void COMP_Dropdown::Scroll(int rows) {
  const int first = std::clamp(_firstVisible + rows, 0, MaxFirstVisible());
  if (first == _firstVisible) return;
  _firstVisible = first;
  if (_isOpen) PlaceRows();
}

COMP_DropdownOption* COMP_Dropdown::Row(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _rows.size()) return nullptr;
  return _rows[static_cast<std::size_t>(index)].get();
}

void COMP_Dropdown::OnRowTapped(int index) {
  if (index == COMP_DropdownOption::kBackdrop) {
    Close();
    return;
  }
  Select(index);
}

// Drags are measured from this row, not from the row reached so far.
void COMP_Dropdown::OnRowDragStarted() { _dragStartFirstVisible = _firstVisible; }

void COMP_Dropdown::OnRowDragged(float worldDeltaY) {
  if (RowHeight <= 0.0f) return;
  // A list that hangs down shows later options as the finger pushes it up.
  const int rows = static_cast<int>(std::lround(worldDeltaY / (RowHeight * transform().lossyScale().y)));
  // worldDeltaY counts from the start of the drag, so the rows already scrolled are taken off.
  // Starting at 2 with rows 1 unit high, a delta of 2.4 rounds to 2 and aims at 4; if the window
  // is already at 3, it scrolls by 1.
  Scroll(_dragStartFirstVisible + rows - _firstVisible);
}

void COMP_Dropdown::LayOutBackdrop() {
  engine::GameObject* backdrop = _backdrop.get();
  const engine::Camera* camera = InputCamera().get();
  const engine::GameObject* list = _list.get();
  if (backdrop == nullptr || camera == nullptr) return;
  const engine::Vec3 centre = camera->transform().position();
  const float z = (list != nullptr ? list->transform().position().z : transform().position().z - OpenDepth) +
                  kBackdropBehindRows;
  backdrop->transform().SetPosition(engine::Vec3(centre.x, centre.y, z));
  const float height = camera->orthographicSize() * 2.0f;
  // An orthographic size of 5 and an aspect of 1.5 give a screen of 15 by 10 and a backdrop of 45
  // by 30.
  const engine::Vec2 size = engine::Vec2(height * camera->aspect(), height) * kBackdropScreens;
  if (auto* box = backdrop->GetComponent<engine::BoxCollider2D>()) box->SetSize(size);
  if (auto* dim = backdrop->GetComponent<engine::SpriteRenderer>()) dim->SetSize(size);
}

void COMP_Dropdown::Update() {
  if (!_isSetup) return;
  const common::InteractionType type = InteractionType();
  // A tap may be reported for several frames. _tapHandled lets it toggle the list once and is
  // released when the interaction ends; otherwise the list would open and close in turn.
  if (type == common::InteractionType::NONE) {
    _tapHandled = false;
  } else if (!_tapHandled && EnableInteractivity &&
             (type == common::InteractionType::TAP || type == common::InteractionType::SLOWTAP)) {
    _tapHandled = true;
    if (_isOpen) {
      Close();
    } else {
      Open();
    }
  }
  if (_isOpen) {
    const float wheel = input().mouseScrollDelta();
    // The wheel moves one row per update, whatever the size of its delta.
    if (wheel > 0.0f) Scroll(-1);
    if (wheel < 0.0f) Scroll(1);
  }
}

// The list is a child of the dropdown, but the backdrop is not and would outlive it.
void COMP_Dropdown::OnDestroy() {
  if (engine::GameObject* backdrop = _backdrop.get()) engine::Destroy(backdrop);
}

}  // namespace common
