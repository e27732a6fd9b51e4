/*
 * Lays out items and section titles in rows inside a box anchored to the camera's view, and
 * scrolls them through a slider. Setup computes the box and must run before anything is added,
 * because cell widths come from its size. AddItem and AddSectionTitle advance one shared cursor
 * (left, bottom, column) and record each entry with the cell settings it used. Relayout recomputes
 * the box and replays those entries through the same cursor. Update turns wheel and touch into
 * slider movement, then derives the content's position from the slider's value.
 */
#include "common/components/COMP_Container.h"

#include <algorithm>
#include <cmath>

#include "common/components/COMP_Slider.h"
#include "common/helpers/RecursiveHelper.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

namespace common {

namespace {
constexpr float kGuideStartWidth = 0.1f;
constexpr float kGuideEndWidth = 0.5f;
// A fling carries on by this many times the last drag frame's slide.
constexpr float kFlingFactor = 10.0f;
constexpr float kFlingSmoothTime = 0.1f;
}  // namespace

engine::Vec2 COMP_Container::InputCameraScreenSize() const {
  const engine::Camera* camera = InputCamera().get();
  if (camera == nullptr) return engine::Vec2(0.0f);
  const float h = camera->orthographicSize();
  // The orthographic size is half the view's height: 5 with an aspect of 1.5 gives 15 x 10 world
  // units.
  return engine::Vec2(2.0f * h * camera->aspect(), 2.0f * h);
}

void COMP_Container::SetInteractivity() {
  if (!InputCamera()) {
    Interactive = false;
    EnableInteractivity = false;
    return;
  }
  // Scrolling needs both the wish for it and a slider. Setup reads this result to decide whether
  // to add the touch box and the clip area.
  EnableInteractivity = Interactive && static_cast<bool>(ScrollSlider);
}

// Computes _position but leaves moving the transform to the callers. Without a camera it returns
// false before changing any state.
bool COMP_Container::CalculateLayout() {
  const engine::Camera* camera = InputCamera().get();
  if (camera == nullptr) return false;
  const engine::Vec3 a = camera->WorldToScreenPoint(engine::Vec3(2.0f, 2.0f, 0.0f));
  const engine::Vec3 b = camera->WorldToScreenPoint(engine::Vec3(1.0f, 1.0f, 0.0f));
  // Two world points one unit apart on each axis give the pixels per unit, which Update needs to
  // turn finger travel into content travel. A view 10 units high on 1080 pixels gives 108.
  _pixelsPerUUnit = engine::Vec2(a.x - b.x, a.y - b.y);
  _screenSize = InputCameraScreenSize();
  // Outside world units, Width and Height are shares of the screen: 0.5 of an 18-unit screen less
  // an inset of 1 is 8. The floor of 0 keeps a large inset from turning the size negative.
  _containerSize = SizeUnits == UnitType::WorldUnits
                       ? engine::Vec2(Width, Height)
                       : glm::max(engine::Vec2(_screenSize.x * Width, _screenSize.y * Height) - SizeInset, engine::Vec2(0.0f));

  // The screen is taken as centred on the world origin.
  const float sw = _screenSize.x;
  const float sh = _screenSize.y;
  float fit = 1.0f;
  const bool narrow = NarrowBelow > 0.0f && sw < NarrowBelow;
  // A container using neither setting keeps its own scale. One that does has it written at every
  // layout, even at 1, so a wider screen undoes an earlier shrink.
  const bool scales = (FitWidthMargin > 0.0f || NarrowScale != 1.0f) && SizeUnits == UnitType::WorldUnits;
  if (FitWidthMargin > 0.0f && SizeUnits == UnitType::WorldUnits && _containerSize.x > 0.0f) {
    // Only ever shrinks: a 12-unit box on a 10-unit screen with margins of 0.5 gets 9 / 12 = 0.75.
    fit = std::clamp((sw - 2.0f * FitWidthMargin) / _containerSize.x, 0.0f, 1.0f);
  }
  if (narrow) fit = std::min(fit, NarrowScale);
  if (scales) transform().SetLocalScale(engine::Vec3(fit, fit, 1.0f));
  // The anchor places the box as it is drawn.
  const float cw = _containerSize.x * fit;
  const float ch = _containerSize.y * fit;
  _offset = PositionOffset + (narrow ? NarrowOffset : engine::Vec2(0.0f));
  const engine::Vec2 offset = _offset;
  const float ox = offset.x;
  const float oy = offset.y;
  const float z = transform().position().z;
  // _position is the box's top left corner, with the content running down from it. A centred 8 x 4
  // box without an offset gets (-4, 2); the bottom anchors add the box's height so that its lower
  // edge meets the screen's.
  switch (Alignment) {
    case ContainerAlignment::Center: _position = engine::Vec3(ox - cw / 2.0f, ch / 2.0f + oy, z); break;
    case ContainerAlignment::TopLeft: _position = engine::Vec3(ox - sw / 2.0f, sh / 2.0f + oy, z); break;
    case ContainerAlignment::TopCenter: _position = engine::Vec3(ox - cw / 2.0f, sh / 2.0f + oy, z); break;
    case ContainerAlignment::TopRight: _position = engine::Vec3(sw / 2.0f - cw + ox, sh / 2.0f + oy, z); break;
    case ContainerAlignment::LeftCenter: _position = engine::Vec3(ox - sw / 2.0f, ch / 2.0f + oy, z); break;
    case ContainerAlignment::RightCenter: _position = engine::Vec3(sw / 2.0f - cw + ox, ch / 2.0f + oy, z); break;
    case ContainerAlignment::BottomLeft: _position = engine::Vec3(ox - sw / 2.0f, ch - sh / 2.0f + oy, z); break;
    case ContainerAlignment::BottomCenter: _position = engine::Vec3(ox - cw / 2.0f, ch - sh / 2.0f + oy, z); break;
    case ContainerAlignment::BottomRight: _position = engine::Vec3(sw / 2.0f - cw + ox, ch - sh / 2.0f + oy, z); break;
    case ContainerAlignment::Custom:
      // The scene placed it where it stood at its first layout; a later one keeps that place, not
      // wherever the container has moved to since (a hidden dialog, say).
      if (!_laidOut) _position = transform().position();
      break;
  }
  _laidOut = true;

  // Fixed columns stay those last asked for: a new screen changes their widths, not the grid.
  UpdateItemWidth();
  FitColumns();
  _scrollOffset = (Vertical ? sh : sw) * ScrollOffset;
  // In the container's own units.
  const float lw = _containerSize.x;
  const float lh = _containerSize.y;
  // Null during the first layout, since Setup adds the collider afterwards; this branch serves
  // later layouts. The centre lies half a size right of and below the origin, which is the top
  // left corner.
  if (engine::BoxCollider2D* box = _boxCollider.get()) {
    box->SetSize(engine::Vec2(lw, lh));
    box->SetOffset(engine::Vec2(lw / 2.0f, -lh / 2.0f) - offset);
  }
  if (auto* clip = gameObject().GetComponent<engine::ClipArea2D>()) clip->SetRect(engine::Rect{0.0f, -lh, lw, lh});
  return true;
}

void COMP_Container::Relayout() {
  // Before a first layout there is nothing to redo. The box must be recomputed before the items,
  // whose cells divide its new width.
  if (!_laidOut || !CalculateLayout()) return;
  transform().SetPosition(_position);
  ReflowItems();
  RelayoutOverlayObjects(OverlayObjects);
}

// Replays the entries in the order they were added, each with its own stored cell, so settings
// changed between two additions keep their effect. An entry whose transform is gone still takes
// its cell, so the others do not move up.
void COMP_Container::ReflowItems() {
  _currentBottom = 0.0f;
  _currentLeft = 0.0f;
  _currentColumnIndex = -1;
  _scrollHeight = 0.0f;
  for (LaidOutEntry& entry : _entries) {
    // Only cells with a wanted width get a new column count; the others keep their grid and merely
    // change width.
    if (entry.cell.fitWidth > 0.0f) entry.cell.columns = entry.cell.widthColumns = ColumnsFor(entry.cell);
    const engine::Vec3 local = entry.title ? NextTitleCell(entry.cell) : NextItemCell(entry.cell);
    if (engine::Transform* t = entry.transform.get()) {
      t->SetLocalPosition(local);
      // Starts from the scale remembered when the item was added, so repeated layouts do not
      // compound the shrink.
      if (!entry.title && entry.cell.itemFit > 0.0f) t->SetLocalScale(FittedScale(entry.cell, entry.scale));
      if (entry.title) FitTitle(*t, entry.cell);
    }
  }
}

int COMP_Container::ColumnsFor(const Cell& cell) const {
  if (cell.fitWidth <= 0.0f) return cell.columns;
  const int fit = static_cast<int>(std::floor(_containerSize.x / cell.fitWidth));
  // A 10-unit box with cells of 3 fits 3 columns, raised to 4 if that is the fewest allowed. The
  // inner maximum keeps the clamp's bounds in order, which std::clamp requires; the outer one
  // prevents a row of no columns.
  return std::max(1, std::clamp(fit, cell.fewest, std::max(cell.fewest, cell.most)));
}

void COMP_Container::FitColumns() {
  // Without a cell width, ItemsPerRow stays as the caller set it; otherwise it is overwritten
  // here.
  if (ItemCellWidth <= 0.0f) return;
  ItemsPerRow = ColumnsFor(CurrentItemCell());
  RecalculateItemWidth();
}

COMP_Container::Cell COMP_Container::CurrentItemCell() const {
  // The order must match the fields of Cell. The column count for wrapping and the one for width
  // are separate: a changed ItemsPerRow wraps the next items at once, but their width follows only
  // after RecalculateItemWidth.
  return Cell{ItemRowHeight,   ItemOffset,      std::max(1, ItemsPerRow), _itemWidthColumns, ItemCellWidth, FewestItemsPerRow,
              MostItemsPerRow, ItemFitWidth,   ItemRowGap};
}

void COMP_Container::FitTitle(engine::Transform& title, const Cell& cell) const {
  if (ItemFitWidth <= 0.0f || !_laidOut) return;
  const auto* mesh = title.gameObject().GetComponent<engine::TextMesh>();
  if (mesh == nullptr) return;
  const float width = mesh->localBounds().width;
  const float room = _containerSize.x - cell.offset.x;
  // A title 10 wide with room for 8 gets 0.8. One that fits is set back to 1, so a wider screen
  // restores a title shrunk earlier.
  const float share = width > room && width > 0.0f && room > 0.0f ? room / width : 1.0f;
  title.SetLocalScale(engine::Vec3(share, share, 1.0f));
}

engine::Vec3 COMP_Container::FittedScale(const Cell& cell, const engine::Vec3& scale) const {
  if (cell.itemFit <= 0.0f || !_laidOut || _containerSize.x <= 0.0f) return scale;
  const float itemWidth = CellWidth(cell);
  // An item designed for 4 units in a 3-unit cell is drawn at 0.75. It is never enlarged, and its
  // depth scale is kept.
  const float share = std::clamp(itemWidth / cell.itemFit, 0.0f, 1.0f);
  return engine::Vec3(scale.x * share, scale.y * share, scale.z);
}

float COMP_Container::RowStart(const Cell& cell) const {
  if (cell.itemFit <= 0.0f || ItemFitInset <= 0.0f) return 0.0f;
  const float full = _containerSize.x / static_cast<float>(std::max(1, cell.widthColumns));
  // The inset applies only when cells are too narrow for their items. In a 9-unit box with 3
  // columns and items of 4, an inset of 0.6 leaves cells of 8.4 / 3 = 2.8. The cap at half the box
  // keeps the cell width above 0.
  return full < cell.itemFit ? std::min(ItemFitInset, _containerSize.x / 2.0f) : 0.0f;
}

float COMP_Container::CellWidth(const Cell& cell) const {
  return (_containerSize.x - RowStart(cell)) / static_cast<float>(std::max(1, cell.widthColumns));
}

engine::Vec3 COMP_Container::NextItemCell(const Cell& cell) {
  const float itemWidth = CellWidth(cell);
  const int previous = _currentColumnIndex;
  ++_currentColumnIndex;
  // A column index of -1 means that no row is open, as at the start and after a title. With 2
  // columns, a row height of 3 and a gap of 0.5, the first two items get bottom -3 and the third
  // -6.5.
  if (previous == -1 || _currentColumnIndex >= cell.columns) {
    _currentColumnIndex = 0;
    // A row wrapped within a section keeps its gap from the one above.
    _currentBottom -= cell.rowHeight + (previous == -1 ? 0.0f : cell.rowGap);
    // Negative once the rows reach deeper than the scroll allowance: a bottom of -20 with an
    // allowance of 8 gives -12. Update uses its size as the scroll range.
    _scrollHeight = _currentBottom + _scrollOffset;
    _currentLeft = RowStart(cell);
  } else {
    _currentLeft += itemWidth;
  }
  // The point returned is the middle of the cell horizontally and the row's bottom edge
  // vertically, plus the offset.
  return engine::Vec3(_currentLeft + cell.offset.x + itemWidth / 2.0f, _currentBottom + cell.offset.y, cell.offset.z);
}

engine::Vec3 COMP_Container::NextTitleCell(const Cell& cell) {
  _currentLeft = 0.0f;
  _currentBottom -= cell.rowHeight;
  _scrollHeight = _currentBottom + _scrollOffset;
  // Closes the current row, so the next item opens a new one below the title, without the row gap.
  _currentColumnIndex = -1;
  return engine::Vec3(cell.offset.x, _currentBottom + cell.offset.y, 0.0f);
}

// True means that the container scrolls and needs Update. A fixed container is laid out too, yet
// returns false and is not marked as set up; a missing camera also returns false, but before the
// overlay objects are set up.
bool COMP_Container::Setup() {
  if (IsSetup()) return true;
  SetInteractivity();
  if (!CalculateLayout()) {
    SetEnabled(false);
    return false;
  }
  transform().SetPosition(_position);
  // The layout above used the width columns set earlier; this takes up ItemsPerRow as it stands
  // now.
  RecalculateItemWidth();
  const float cw = _containerSize.x;
  const float ch = _containerSize.y;

  if (EnableInteractivity) {
    engine::BoxCollider2D* box = gameObject().AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(engine::Vec2(cw, ch));
    box->SetOffset(engine::Vec2(cw / 2.0f, -ch / 2.0f) - _offset);
    _boxCollider = box;
    // Items scrolled out of the area are neither drawn nor touchable.
    gameObject().AddComponent<engine::ClipArea2D>()->SetRect(engine::Rect{0.0f, -ch, cw, ch});
  }

  SetupOverlayObjects(OverlayObjects);

  if (EnableInteractivity) {
    SetIsSetup(true);
    return true;
  }
  // It never scrolls, so it needs no per-frame step.
  SetEnabled(false);
  return false;
}

// Call this after changing ItemsPerRow to give the coming items the new width; entries already
// added keep the columns in their cells.
void COMP_Container::RecalculateItemWidth() {
  _itemWidthColumns = std::max(1, ItemsPerRow);
  UpdateItemWidth();
}

void COMP_Container::UpdateItemWidth() { _itemWidth = _containerSize.x / static_cast<float>(_itemWidthColumns); }

// A null transform reserves an empty cell, which later layouts keep as well. The result is the
// cell's local position either way.
engine::Vec2 COMP_Container::AddItem(engine::Transform* itemTransform) {
  const Cell cell = CurrentItemCell();
  const engine::Vec3 local = NextItemCell(cell);
  // Remembered with the cell it took, so a new screen size can lay the rows out again.
  const engine::Vec3 scale = itemTransform != nullptr ? itemTransform->localScale() : engine::Vec3(1.0f);
  _entries.push_back(LaidOutEntry{engine::Ref<engine::Transform>(itemTransform), false, cell, scale});
  if (itemTransform != nullptr) {
    engine::Transform* parent = Content ? Content.get() : &transform();
    itemTransform->SetParent(parent, false);
    itemTransform->SetLocalPosition(local);
    if (cell.itemFit > 0.0f) itemTransform->SetLocalScale(FittedScale(cell, scale));
    RecursiveHelper::SetLayerRecursively(&itemTransform->gameObject(), gameObject().layer());
    if (ShowGuide) AddGuide(itemTransform->gameObject(), ItemOffset.y, ItemRowHeight);
  }
  return engine::Vec2(local.x, local.y);
}

void COMP_Container::AddSectionTitle(const std::string& text) { AddSectionTitle(text, SectionTitleMaterial); }

void COMP_Container::AddSectionTitle(const std::string& text, std::shared_ptr<engine::Material> material) {
  engine::Transform* parent = Content ? Content.get() : &transform();
  engine::GameObject* title = scene().CreateObject("Title:" + text, parent);
  auto* mesh = title->AddComponent<engine::TextMesh>();
  mesh->SetColor(TitleColor);
  if (SectionTitleFont) {
    mesh->SetFont(SectionTitleFont);
    mesh->SetSharedMaterial(std::move(material));
    mesh->SetSortingOrder(OrderInLayer);
  }
  // A title is a full-width row of one column. The fields left out keep their defaults, so the
  // column fitting for items does not touch it.
  const Cell cell{TitleRowHeight, engine::Vec3(TitleOffset, 0.0f), 1, 1};
  title->transform().SetLocalPosition(NextTitleCell(cell));
  _entries.push_back(LaidOutEntry{engine::Ref<engine::Transform>(&title->transform()), true, cell, engine::Vec3(1.0f)});
  mesh->SetFontSize(TitleFontSize);
  mesh->SetCharacterSize(TitleCharacterSize);
  mesh->SetAnchor(engine::TextAnchor::LowerLeft);
  mesh->SetAlignment(engine::TextAlignment::Left);
  mesh->SetText(text);
  // Measures the mesh, so it has to follow the font, the sizes and the text.
  FitTitle(title->transform(), cell);
  RecursiveHelper::SetLayerRecursively(title, gameObject().layer());
  if (ShowGuide) AddGuide(*title, TitleOffset.y, TitleRowHeight);
}

void COMP_Container::AddGuide(engine::GameObject& object, float offsetY, float rowHeight) const {
  auto* line = object.AddComponent<engine::LineRenderer>();
  line->SetUseWorldSpace(false);
  // The object sits offsetY above its row's bottom, so these local points span the whole row: a
  // height of 3 with an offset of 1 runs from -1 to 2.
  line->SetPositions({engine::Vec3(0.0f, -offsetY, 0.0f), engine::Vec3(0.0f, rowHeight - offsetY, 0.0f)});
  line->SetStartWidth(kGuideStartWidth);
  line->SetEndWidth(kGuideEndWidth);
}

void COMP_Container::Update() {
  if (!IsSetup()) return;
  COMP_Slider* slider = ScrollSlider.get();
  if (slider == nullptr) return;

  const common::InteractionType type = InteractionType();
  // Once the gesture is over, the next touch must take its start position and slider value afresh.
  if (type != common::InteractionType::SELECT && type != common::InteractionType::HOLD &&
      type != common::InteractionType::DRAG) {
    _followingTouch = false;
  }
  switch (type) {
    case common::InteractionType::NONE:
      if (MouseWheelDelta == 0.0f) {
        _mouseWheelSpeed = 0.0f;
      } else {
        // A wheel turned in consecutive frames accelerates.
        _mouseWheelSpeed += MouseWheelDelta;
        // Content that exactly fills its allowance has nothing to scroll (and no slide per unit).
        if (_scrollHeight != 0.0f) {
          // Dividing by the scroll height turns world units into a share of the range, and Length
          // turns that into slider travel. Two units of wheel travel over a height of -10 on a
          // slider 5 long give +1, towards the top.
          slider->Slide(-(_mouseWheelSpeed * MouseWheelScrollSpeed) / _scrollHeight * slider->Length,
                        MouseWheelScrollSmoothTime);
        }
      }
      break;
    case common::InteractionType::SELECT:
    case common::InteractionType::HOLD:
    case common::InteractionType::DRAG:
      if (const std::optional<Touch>& touch = touchA()) {
        // A touch that an item hands on arrives already moving: it scrolls from where it began, so
        // the content catches up with the finger as if the drag had started on the list, and never
        // from where an earlier touch left off.
        if (!_followingTouch) {
          _prevTouchPosition = touch->StartingPosition();
          _touchSliderValue = slider->Value();
          _followingTouch = true;
        }
        if (touch->Phase() == engine::TouchPhase::Moved && _scrollHeight != 0.0f && _pixelsPerUUnit.y != 0.0f &&
            slider->Length != 0.0f) {
          // Pixels become world units, then slider travel. At 108 pixels per unit, 54 pixels up
          // are 0.5 units; over a height of -10 and a length of 5 that is -0.25, or -0.05 in
          // slider value, which raises the content by the same 0.5. The conditions above exclude
          // each zero divisor.
          _touchScrollChange =
              (touch->Position().y - _prevTouchPosition.y) / _pixelsPerUUnit.y / _scrollHeight * slider->Length;
          // Each slide counts from where the slides before it put the handle, not from where it
          // stands: its smooth mover can take a few frames to wake, and slides from a handle that
          // has not moved yet would drop the start of the drag.
          _touchSliderValue = std::clamp(_touchSliderValue + _touchScrollChange / slider->Length, 0.0f, 1.0f);
          slider->SetValue(_touchSliderValue, 0.0f);
        }
        _prevTouchPosition = touch->Position();
      }
      break;
    case common::InteractionType::DROP:
      slider->Slide(_touchScrollChange * kFlingFactor, kFlingSmoothTime);
      break;
    default:
      break;
  }

  // At slider value 1 the content shows its top. Unchanged content is left alone, so its items'
  // colliders are not moved every frame.
  if (engine::Transform* content = Content.get()) {
    const float s = _scrollHeight;
    // With a height of -12, value 1 puts the content at 0 and value 0 lifts it by 12, which brings
    // the last rows into view.
    const engine::Vec3 target(0.0f, s * slider->Value() - s, 0.0f);
    if (content->localPosition() != target) content->SetLocalPosition(target);
  }
}

}  // namespace common
