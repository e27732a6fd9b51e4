// A rectangle of the screen interface, sized in world units or in fractions of the screen and
// anchored to a screen edge or corner, that lays out items in a grid of fixed-height rows with
// optional section titles between them. With a scroll slider it scrolls its content by touch drag
// with a fling, by mouse wheel and by the slider.
//
// The container's origin is its top-left corner; content grows downwards from y = 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_OverlayContainer.h"
#include "common/constants/Enums.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class BoxCollider2D;
class Font;
class Material;
class Transform;
}  // namespace engine

namespace common {

/// Where a container sits on the screen; Custom leaves it where the scene put it.
enum class ContainerAlignment : int {
  Center = 0,
  TopLeft = 1,
  TopCenter = 2,
  TopRight = 3,
  LeftCenter = 4,
  RightCenter = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
  Custom = 9,
};

class COMP_Container : public ABS_OverlayContainer {
 public:
  /// Parent of the items; moved to scroll.
  engine::Ref<engine::Transform> Content;
  /// World units.
  float ItemRowHeight = 1.0f;
  int ItemsPerRow = 3;
  /// Offset of every item within its cell.
  engine::Vec3 ItemOffset{0.0f};
  /// ScrollOffset is a fraction of the screen height (else of its width).
  bool Vertical = true;
  /// Part of the screen the content may fill before it needs to scroll.
  float ScrollOffset = 0.0f;
  ContainerAlignment Alignment = ContainerAlignment::Center;
  /// The container may scroll (it also needs an input camera and a scroll slider).
  bool Interactive = false;
  /// Size in SizeUnits.
  float Width = 1.0f;
  float Height = 1.0f;
  /// Percent: fractions of the screen size (1 = the whole screen).
  UnitType SizeUnits = UnitType::Percent;
  /// World units taken off a Percent size: the room of neighbours whose size does not follow the
  /// screen (a slider's column), so the container keeps clear of them at any window shape.
  engine::Vec2 SizeInset{0.0f};
  /// When above 0, the columns follow the container's width: at set-up and on every new screen
  /// ItemsPerRow becomes as many cells of this width (world units) as the width holds, kept from
  /// FewestItemsPerRow to MostItemsPerRow, and the rows laid out so far take that count.
  float ItemCellWidth = 0.0f;
  int FewestItemsPerRow = 1;
  int MostItemsPerRow = 1;
  /// When above 0, the room (world units) an item needs across at its own scale: in cells narrower
  /// than that (the fewest columns on a very narrow screen) items are set smaller to fit, and back
  /// to their own size when the cells grow again.
  float ItemFitWidth = 0.0f;
  /// World units the narrowed cells (those narrower than ItemFitWidth) leave clear at the row's
  /// left end, so the items set smaller keep the screen's safe margin there; wider cells start at
  /// the container's edge.
  float ItemFitInset = 0.0f;
  /// World units between two rows of one section (none above a section's first row): room between
  /// items as tall as their rows when they wrap to a second row (a portrait window).
  float ItemRowGap = 0.0f;
  /// Added to the anchored position.
  engine::Vec2 PositionOffset{0.0f};
  /// When above 0: on a screen narrower than this (world units, a portrait window) NarrowOffset is
  /// added to the anchored position as well, at every layout, so a row can stack above another
  /// instead of running into it.
  float NarrowBelow = 0.0f;
  engine::Vec2 NarrowOffset{0.0f};
  /// A world-unit container on such a narrow screen is drawn at most this large (its transform
  /// scaled about its anchored centre, with FitWidthMargin's fit where that is smaller).
  float NarrowScale = 1.0f;
  /// When above 0, a container in world units that is wider than the screen less this margin on
  /// either side is drawn smaller (its transform scaled, about its anchored centre) until it fits,
  /// at every layout; where it fits it keeps a scale of 1.
  float FitWidthMargin = 0.0f;
  std::shared_ptr<engine::Font> SectionTitleFont;
  std::shared_ptr<engine::Material> SectionTitleMaterial;
  float TitleRowHeight = 1.0f;
  int TitleFontSize = 100;
  float TitleCharacterSize = 0.05f;
  engine::Color TitleColor = engine::Color::White();
  /// Offset of a title within its row.
  engine::Vec2 TitleOffset{0.0f};
  /// Sorting order of the titles.
  int OrderInLayer = 0;
  float MouseWheelScrollSpeed = 1.0f;
  /// Seconds.
  float MouseWheelScrollSmoothTime = 0.0f;
  /// Draws a vertical guide line on each item and title (a layout aid).
  bool ShowGuide = false;
  /// Set up by this container, in list order.
  std::vector<engine::Ref<ABS_BasicGameObject3D>> OverlayObjects;

  /// Sizes and anchors the container for the input camera's screen, adds the touch area and sets
  /// up its overlay objects. True once set up; a container that cannot scroll disables itself and
  /// reports false (and stays "not set up"), as does one without an input camera.
  bool Setup() override;
  /// EnableInteractivity = Interactive with an input camera and a scroll slider.
  void SetInteractivity();
  void RecalculateItemWidth();
  /// Appends an item in the next cell (a new row after the last column or a title) and returns its
  /// local position.
  engine::Vec2 AddItem(engine::Transform* itemTransform);
  void AddSectionTitle(const std::string& text);
  /// A title row of its own: the next item starts a new row below it.
  void AddSectionTitle(const std::string& text, std::shared_ptr<engine::Material> material);

  /// (width, height, 0) in world units, as laid out at set-up.
  engine::Vec3 ContainerSize() const { return engine::Vec3(_containerSize, 0.0f); }
  /// The (negative) bottom of the content plus the visible allowance: while it is not below 0 the
  /// content fits.
  float ScrollHeight() const { return _scrollHeight; }
  engine::Vec2 ScreenSize() const { return _screenSize; }
  engine::Vec2 PixelsPerUnit() const { return _pixelsPerUUnit; }

  /// Scrolling by wheel, drag and fling; then the content follows the slider.
  void Update() override;
  /// Lays the container out again for the input camera's current screen (after a resize or a
  /// switch to fullscreen): size, anchored position, touch area and clip, the items and titles in
  /// their rows; then its overlay objects. Nothing before its first layout.
  void Relayout() override;

 protected:
  /// Screen size in world units of the input camera (zero without one).
  engine::Vec2 InputCameraScreenSize() const;
  /// Computes what depends on the screen for the input camera as it is now: pixels per unit,
  /// screen and container size, the anchored world position, item width, scroll allowance, and the
  /// touch area and clip when there are any. Does not move the container. False without an input
  /// camera.
  bool CalculateLayout();
  /// The anchored world position of the last layout.
  const engine::Vec3& AnchoredPosition() const { return _position; }
  /// True once a layout has been computed.
  bool IsLaidOut() const { return _laidOut; }
  /// Puts every item and title back in its cell for the current container width.
  void ReflowItems();

 private:
  /// The grid an item or title was laid out in.
  struct Cell {
    float rowHeight = 1.0f;
    engine::Vec3 offset{0.0f};
    int columns = 1;
    int widthColumns = 1;
    /// ItemCellWidth and its bounds when the item was added: above 0, the columns follow the width.
    float fitWidth = 0.0f;
    int fewest = 1;
    int most = 1;
    /// ItemFitWidth when the item was added.
    float itemFit = 0.0f;
    /// ItemRowGap when the item was added.
    float rowGap = 0.0f;
  };
  struct LaidOutEntry {
    engine::Ref<engine::Transform> transform;
    bool title = false;
    Cell cell;
    /// The item's own scale, before any fitting.
    engine::Vec3 scale{1.0f};
  };

  void AddGuide(engine::GameObject& object, float offsetY, float rowHeight) const;
  void UpdateItemWidth();
  /// The columns of `cell` for the current width: its own count, or as many as fit.
  int ColumnsFor(const Cell& cell) const;
  /// With ItemCellWidth set, ItemsPerRow and the item width for the current width.
  void FitColumns();
  Cell CurrentItemCell() const;
  /// Advances the layout cursor by one item or one title row and returns the cell's local position.
  engine::Vec3 NextItemCell(const Cell& cell);
  engine::Vec3 NextTitleCell(const Cell& cell);
  /// With ItemFitWidth set, a title wider than the container (a very narrow screen) is set smaller
  /// to fit it, and back to its own size when the container grows again.
  void FitTitle(engine::Transform& title, const Cell& cell) const;
  /// An item's scale in `cell` for the current width: its own, or smaller to fit the cell.
  engine::Vec3 FittedScale(const Cell& cell, const engine::Vec3& scale) const;
  /// Where `cell`'s rows start and how wide each of its cells is, for the current width.
  float RowStart(const Cell& cell) const;
  float CellWidth(const Cell& cell) const;

  engine::Vec2 _pixelsPerUUnit{0.0f};
  engine::Ref<engine::BoxCollider2D> _boxCollider;
  float _scrollOffset = 0.0f;
  float _scrollHeight = 0.0f;
  float _itemWidth = 0.0f;
  float _currentBottom = 0.0f;
  float _currentLeft = 0.0f;
  engine::Vec2 _screenSize{0.0f};
  engine::Vec2 _containerSize{0.0f};
  engine::Vec3 _position{0.0f};
  /// PositionOffset, with NarrowOffset on a narrow screen, as of the last layout.
  engine::Vec2 _offset{0.0f};
  float _touchScrollChange = 0.0f;
  int _currentColumnIndex = -1;
  engine::Vec2 _prevTouchPosition{0.0f};
  /// A touch is scrolling the content: _prevTouchPosition belongs to it.
  bool _followingTouch = false;
  /// Where the touch's slides so far have sent the slider.
  float _touchSliderValue = 0.0f;
  float _mouseWheelSpeed = 0.0f;
  /// The columns the item width was last computed for.
  int _itemWidthColumns = 1;
  std::vector<LaidOutEntry> _entries;
  bool _laidOut = false;
};

}  // namespace common
