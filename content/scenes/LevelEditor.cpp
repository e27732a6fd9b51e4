// SCN_LevelEditor, build index 6: the editor's board under the main view, and a toolbar down the
// left edge in the order an author works: the board's angle and side with the reset, the three
// node buttons, what can be done to the selected node, the export. Exit sits top-left with the
// scene's title, undo and redo top-right; the status line runs along the bottom edge beside the
// toolbar. A tall window has no room for a column down the side: the four groups fold behind a row
// of tabs along the bottom edge, the open group at full size over them and the status line over
// that, the title a row below exit (clear of undo and redo), and the board framed in the room
// between (FoldingToolbar).
#include "content/scenes/LevelEditor.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Dropdown.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_ShapeLayout.h"
#include "common/components/COMP_TextLabel.h"
#include "common/components/COMP_ToolGroups.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "content/Assets.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/Anchor.h"
#include "content/parts/Board.h"
#include "content/parts/BoardFraming.h"
#include "content/parts/Button.h"
#include "content/parts/Dialog.h"
#include "content/parts/Dropdown.h"
#include "content/parts/Label.h"
#include "content/parts/Picture.h"
#include "content/parts/SceneController.h"
#include "content/parts/ShapeLayout.h"
#include "content/parts/TextLabel.h"
#include "content/parts/Views.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_Barrier.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_LevelEditor.h"
#include "game/components/GCOMP_Node.h"
#include "game/scenes/SCRIPT_LevelEditor.h"
#include "game/shared/Session.h"

namespace content {

namespace {

using namespace theme;
using common::ContainerAlignment;

// The toolbar: three columns of tool buttons, a row a touch target high, groups a little apart.
constexpr float kGroupGap = 0.35f;
constexpr float kColumn = 1.4f;
constexpr float kToolbarWidth = 3.0f * kColumn + 2.0f * kGap;
constexpr float kRow = kButtonSize;
// The group plates reach this far past their buttons.
constexpr float kPlatePad = 0.12f;
constexpr float kToolCharacterSize = 0.024f;
// The seven angles offered fit below their dropdown without a scroll.
constexpr int kAngleRows = 7;
// A node button is a touch target, its picture as large.
constexpr float kNodePicture = kButtonSize;
// Shown in the values in use before the first reset.
constexpr const char* kNothingInUse = "\xE2\x80\x93";
constexpr engine::Color kPlateColor{1.0f, 1.0f, 1.0f, 0.9f};
// The two lines of the values in use: their distance from the row's middle, their inset from the
// cell's edges, and half a small line (a label is placed by its top, a text label by its middle).
constexpr float kInUseLine = 0.17f;
constexpr float kInUseInset = 0.12f;
constexpr float kSmallLineHalf = 0.13f;

// A tall window's folding toolbar: the tabs' row along the bottom edge, the open group's plate a
// gap above it. The tabs keep touch size, with kGap between them where the width allows.
constexpr int kGroupCount = 4;
// The rows of each group: the board, add, the node, export.
constexpr std::array<int, kGroupCount> kGroupRows{2, 1, 3, 1};
constexpr int kTallestGroupRows = 3;
// The title's row under exit (a bold title line and its descent).
constexpr float kTitleRow = 0.6f;
// The status line's plate reaches this far past its text.
constexpr float kStatusPlatePad = 0.1f;
// The window's height in world units; its width is this times its aspect.
constexpr float kScreenHeight = 10.0f;

// The exported levels shown at once in the open list: down to the export row.
constexpr int kOpenRows = 8;

// The selected node's tools, row by row: what applies to the node, then one row per axis.
struct Tool {
  const char* command;
  int captionId;
  engine::Color color;
};
constexpr std::array<std::array<Tool, 3>, 3> kNodeTools{{
    {{{"removenode", text::kRemoveNodeCaption, kCoral}, {"togglestatic", text::kPinCaption, kSlate}, {"clearconstraints", text::kFreeCaption, kSlate}}},
    {{{"freezeposx", text::kLockXCaption, kSlate}, {"copyposx", text::kCopyXCaption, kLavender}, {"pasteposx", text::kPasteXCaption, kLavender}}},
    {{{"freezeposy", text::kLockYCaption, kSlate}, {"copyposy", text::kCopyYCaption, kLavender}, {"pasteposy", text::kPasteYCaption, kLavender}}},
}};
// The node buttons show the node they add, so they carry no caption.
constexpr std::array<const char*, 3> kNodeCommands{"addwhitenode", "addblacknode", "addgraynode"};

float ColumnCentre(int column) { return kColumn / 2.0f + static_cast<float>(column) * (kColumn + kGap); }
float RowCentre(float top, int row) { return top - kRow / 2.0f - static_cast<float>(row) * (kRow + kGap); }
float RowsHeight(int rows) { return static_cast<float>(rows) * kRow + static_cast<float>(rows - 1) * kGap; }

// A captioned tool button on a plate of its colour.
common::COMP_Button* AddTool(engine::Scene& scene, const Anchor& bar, const std::string& command, int captionId,
                             const engine::Color& color, engine::Vec3 centre, float width,
                             common::ABS_GameObjectBase* script) {
  common::COMP_Button* button =
      AddButton(scene, {.name = "BTN_" + command, .setUpBy = bar.objects, .parent = bar.transform, .position = centre,
                        .size = {width, kRow}, .face = "dialog_plate.svg", .listener = script, .command = command,
                        .captionTextId = captionId, .captionCharacterSize = kToolCharacterSize});
  button->FaceSpriteRenderer->SetColor(color);
  return button;
}

// A node button: the node's own orb (which the script paints in the colours of the type it adds),
// with the node's rim and highlight over it, so the picture is the node that appears.
common::COMP_Button* AddNodeButton(engine::Scene& scene, const Anchor& bar, const std::string& command, engine::Vec3 centre,
                                   common::ABS_GameObjectBase* script) {
  common::COMP_Button* button =
      AddButton(scene, {.name = "BTN_" + command, .setUpBy = bar.objects, .parent = bar.transform, .position = centre,
                        .size = {kNodePicture, kNodePicture}, .face = "node_orb.svg", .listener = script, .command = command});
  // The node's own picture, not a copy of it at another resolution.
  const NodeArt art = LoadNodeArt(scene);
  button->FaceSpriteRenderer->SetSprite(art.orb);
  int order = kOverlayOrder + 1;
  for (const auto& [name, sprite] : {std::pair{"Rim", art.rim}, std::pair{"Specular", art.specular}}) {
    const bool rim = std::string_view(name) == "Rim";
    engine::SpriteRenderer* part =
        AddPicture(scene, {.name = name, .parent = &button->transform(), .sprite = sprite, .order = order++,
                           .color = rim ? game::Session::NodeRimColor : engine::Color::White()});
    if (rim && game::Session::NodeRimMaterial) part->SetSharedMaterial(game::Session::NodeRimMaterial);
  }
  return button;
}

// The dark plate behind one group of the toolbar, `rows` rows down from `top`. Each height has its
// own picture drawn at the plate's proportions: one picture stretched to all of them rounded the
// three-row plate's corners so deeply that its corner buttons stood out over the rim.
void AddGroupPlate(engine::Scene& scene, const Anchor& bar, const char* name, float top, int rows) {
  static constexpr std::array<const char*, 3> kPlateArt{"group_plate_one_row.svg", "group_plate_two_rows.svg",
                                                        "group_plate_three_rows.svg"};
  const float height = RowsHeight(rows);
  AddPicture(scene, {.name = name, .parent = bar.transform, .file = kPlateArt[static_cast<std::size_t>(std::clamp(rows, 1, 3) - 1)],
                     .position = {kToolbarWidth / 2.0f, top - height / 2.0f, 0.0f},
                     .size = {kToolbarWidth + 2.0f * kPlatePad, height + 2.0f * kPlatePad}, .order = kOverlayOrder - 1,
                     .layer = common::Layer::Overlay, .color = kPlateColor});
}

// The height of the open group's plate with the gap under it, `rows` rows of tools.
float SheetHeight(int rows) { return kGap + 2.0f * kPlatePad + RowsHeight(rows); }

// The tall toolbar's height: the tabs and the tallest group's sheet above them.
float TallHeight() { return kRow + SheetHeight(kTallestGroupRows); }

// What a tall window does with the toolbar, at every new shape: the four groups fold behind a row
// of tabs along the bottom edge, the open group at full size over them (narrower columns where the
// window is narrower than a group: the tools keep their height, so they stay touch targets), the
// status line over the open group; the board's centre in the middle of what the top row and the
// tallest group leave free. A wide window gets the column back as it was built.
struct FoldingToolbar {
  // One object of a group, with its place and size in the column.
  struct Item {
    engine::Ref<engine::Transform> transform;
    int group = 0;
    engine::Vec3 column{0.0f};
    engine::Vec2 size{0.0f};
    // A label's scale as built: in narrower columns it is drawn smaller, so its words keep inside.
    engine::Vec3 scale{1.0f};
    engine::Ref<common::COMP_Button> button;
    engine::Ref<common::COMP_Dropdown> dropdown;
    engine::Ref<engine::SpriteRenderer> plate;
  };
  engine::Ref<common::COMP_Container> bar, heading, history, status;
  engine::Ref<common::COMP_ToolGroups> groups;
  std::array<engine::Ref<common::COMP_Button>, kGroupCount> tabs;
  engine::Ref<common::COMP_TextLabel> statusLine;
  // The exported levels' list, as wide as the column; in a tall window no wider than the window.
  engine::Ref<common::COMP_Dropdown> openList;
  // The top of each group's rows as built in the column.
  std::array<float, kGroupCount> builtTop{};
  std::vector<Item> items;
  engine::Ref<common::COMP_View2D> view;
  engine::Ref<engine::Camera> camera;
  engine::Ref<game::GCOMP_LevelController> board;
  // Told where a new node shows whole.
  engine::Ref<game::GCOMP_LevelEditor> editor;
  // The tools are narrower than built; the board camera is framed for a tall window.
  bool narrowed = false;
  bool framed = false;
  // The shape last arranged for.
  float aspect = 16.0f / 9.0f;

  void Arrange(float shape) {
    aspect = shape;
    if (aspect >= 1.0f) {
      if (narrowed) {
        for (const Item& item : items) Fit(item, 1.0f);
        narrowed = false;
      }
      if (groups) groups->SetFolded(false);
      if (status) status->PositionOffset = {kEdge + kToolbarWidth + kGap + kPlatePad, kEdge};
      if (common::COMP_Dropdown* list = openList.get()) ResizeDropdown(*list, kToolbarWidth);
      if (common::COMP_TextLabel* line = statusLine.get()) {
        line->RightEdgeMargin = kEdge;
        if (line->Plate) line->Plate->gameObject().SetActive(false);
      }
      Frame(aspect);
      return;
    }
    const float usable = kScreenHeight * aspect - 2.0f * kEdge;
    const float groupWidth = std::min(kToolbarWidth + 2.0f * kPlatePad, usable);
    const float share = (groupWidth - 2.0f * kPlatePad) / kToolbarWidth;
    const float height = TallHeight();
    if (common::COMP_Container* anchor = bar.get()) {
      anchor->Alignment = ContainerAlignment::BottomLeft;
      anchor->Width = usable;
      anchor->Height = height;
      anchor->PositionOffset = {kEdge, kEdge};
    }
    const float left = (usable - groupWidth) / 2.0f + kPlatePad;
    for (const Item& item : items) {
      engine::Transform* t = item.transform.get();
      if (t == nullptr) continue;
      const std::size_t g = static_cast<std::size_t>(item.group);
      const float rowsTop = -height + kRow + SheetHeight(kGroupRows[g]) - kPlatePad;
      t->SetLocalPosition({left + item.column.x * share, item.column.y + rowsTop - builtTop[g], item.column.z});
      if (share < 1.0f || narrowed) Fit(item, share);
    }
    narrowed = share < 1.0f;
    // The tabs share the width, a gap apart where there is room for one.
    const float tabGap = std::clamp((usable - kGroupCount * kButtonSize) / (kGroupCount - 1), 0.0f, kGap);
    const float tabWidth = std::min(kColumn, (usable - (kGroupCount - 1) * tabGap) / kGroupCount);
    const float tabsWidth = kGroupCount * tabWidth + (kGroupCount - 1) * tabGap;
    for (std::size_t g = 0; g < tabs.size(); ++g) {
      common::COMP_Button* tab = tabs[g].get();
      if (tab == nullptr) continue;
      tab->transform().SetLocalPosition(
          {(usable - tabsWidth) / 2.0f + tabWidth / 2.0f + static_cast<float>(g) * (tabWidth + tabGap), -height + kRow / 2.0f, 0.0f});
      ResizeButton(*tab, {tabWidth, kRow}, kToolCharacterSize);
    }
    // The tabs' words at one size: that of the one that had to shrink most.
    float captionSize = kToolCharacterSize;
    for (const auto& tab : tabs) {
      if (const engine::TextMesh* caption = tab ? tab->TextMesh.get() : nullptr) captionSize = std::min(captionSize, caption->characterSize());
    }
    for (const auto& tab : tabs) {
      if (engine::TextMesh* caption = tab ? tab->TextMesh.get() : nullptr) caption->SetCharacterSize(captionSize);
    }
    if (groups) groups->SetFolded(true);
    if (common::COMP_Dropdown* list = openList.get(); list != nullptr && heading) {
      const float width = std::min(kToolbarWidth, usable);
      ResizeDropdown(*list, width);
      engine::Transform& top = heading->transform();
      if (list->transform().parent() != &top) list->transform().SetParent(&top, false);
      list->transform().SetLocalPosition({width / 2.0f, -kRow / 2.0f, 0.0f});
    }
    // Its plate keeps inside the safe margin on either side.
    if (common::COMP_TextLabel* line = statusLine.get()) {
      line->RightEdgeMargin = kEdge + kStatusPlatePad;
      if (line->Plate) line->Plate->gameObject().SetActive(true);
    }
    PlaceStatus(aspect);
    Frame(aspect);
  }

  // An item at `share` of its width in the column (1: as built), a label drawn that much smaller; a
  // button never narrower than a touch target, or than it was built.
  static void Fit(const Item& item, float share) {
    if (common::COMP_Button* button = item.button.get()) {
      const float width = std::max(item.size.x * share, std::min(item.size.x, kButtonSize));
      ResizeButton(*button, {width, item.size.y}, kToolCharacterSize);
    } else if (common::COMP_Dropdown* dropdown = item.dropdown.get()) {
      ResizeDropdown(*dropdown, item.size.x * share);
    } else if (engine::SpriteRenderer* plate = item.plate.get()) {
      plate->SetSize(engine::Vec2((item.size.x - 2.0f * kPlatePad) * share + 2.0f * kPlatePad, item.size.y));
    } else if (engine::Transform* label = item.transform.get()) {
      label->SetLocalScale(item.scale * share);
    }
  }

  // The status line over the open group (tall) or beside the column (wide).
  void PlaceStatus(float aspect) {
    common::COMP_Container* anchor = status.get();
    if (anchor == nullptr || aspect >= 1.0f) return;
    const int open = groups ? groups->OpenGroup() : 0;
    anchor->PositionOffset = {kEdge + kStatusPlatePad,
                              kEdge + kRow + SheetHeight(kGroupRows[static_cast<std::size_t>(open)]) + kGap + kStatusPlatePad};
  }

  // The board camera: in a tall window the board's centre in the middle of the room between the
  // top row and the tallest group, as close as the usual board size allows with every node on the
  // board inside it, and new nodes put in that room first; a wide window looks at the centre at the
  // usual size, as built, and takes new nodes anywhere.
  void Frame(float aspect) {
    engine::Camera* cam = camera.get();
    common::COMP_View2D* v = view.get();
    if (cam == nullptr || v == nullptr) return;
    if (aspect >= 1.0f) {
      if (game::GCOMP_LevelEditor* e = editor.get()) e->NewNodeRoom = {};
      if (!framed) return;
      framed = false;
      cam->SetOrthographicSize(kBoardCameraSize);
      v->MaxCameraSize = kBoardCameraSize;
      v->transform().SetPosition({0.0f, 0.0f, v->transform().position().z});
      v->Relayout();
      return;
    }
    const float width = kScreenHeight * aspect;
    std::vector<ScreenBox> interface;
    for (const auto& anchor : {bar, heading, history}) {
      if (anchor) interface.push_back(AnchorBox(*anchor, width, kScreenHeight));
    }
    if (interface.size() < 3) return;
    const float freeTop = std::min(interface[1].bottom, interface[2].bottom);
    const float freeBottom = interface[0].top;
    const engine::Vec2 centre{0.0f, (freeTop + freeBottom) / 2.0f};
    std::vector<engine::Vec2> nodes;
    if (const game::GCOMP_LevelController* b = board.get()) {
      const engine::Vec3 middle = b->transform().position();
      for (const auto& entry : b->Nodes()) {
        if (const game::GCOMP_Node* node = entry.node.get()) {
          const engine::Vec3 p = node->transform().position();
          nodes.emplace_back(p.x - middle.x, p.y - middle.y);
        }
      }
    }
    const float size = BoardCameraSizeFor(nodes, aspect, interface, centre);
    cam->SetOrthographicSize(size);
    v->MaxCameraSize = size;
    v->transform().SetPosition({0.0f, -centre.y * size / kOverlayCameraSize, v->transform().position().z});
    v->Relayout();
    framed = true;
    // New nodes come first where they show whole: the room, in world units about the board's centre.
    if (game::GCOMP_LevelEditor* e = editor.get()) {
      const float toWorld = size / kOverlayCameraSize;
      const float halfWidth = (kOverlayCameraSize * aspect - kEdge) * toWorld - kFramedNodeRadius;
      const float bottom = (freeBottom - centre.y) * toWorld + kFramedNodeRadius;
      const float top = (freeTop - centre.y) * toWorld - kFramedNodeRadius;
      e->NewNodeRoom = halfWidth > 0.0f && top > bottom ? engine::Rect{-halfWidth, bottom, 2.0f * halfWidth, top - bottom} : engine::Rect{};
    }
  }
};

}  // namespace

void BuildLevelEditorScene(engine::Scene& scene) {
  // Cameras and views.
  const Views views = AddViews(scene);
  // Controller and input.
  const SceneControllerParts controller = AddSceneController(scene, {.views = &views});
  common::COMP_SceneController* sc = controller.controller;
  // Scene script.
  auto* script = scene.CreateObject("SCN_LevelEditor")->AddComponent<game::SCRIPT_LevelEditor>();
  script->BarrierLineWidth = kBarrierLineWidth;
  script->BarrierVisibleLayer = common::Layer::CollisionBarrier;
  script->BarrierOrderInLayer = kBarrierOrder;
  // Board: the level controller waits inactive until the first reset starts the editor on it.
  const Board board = AddBoard(scene, {.camera = views.mainCamera});
  board.controller->gameObject().SetActive(false);
  auto* editor = scene.CreateObject("LevelEditor")->AddComponent<game::GCOMP_LevelEditor>();
  editor->LevelController = board.controller;

  // Overlay objects: the toolbar from the top-left corner down.
  OverlayList& overlay = views.overlay->OverlayObjects;
  // First in the list: it pins the anchors for the screen's shape before they lay themselves out.
  common::COMP_ShapeLayout* shapes = AddShapeLayout(scene, {.name = "Editor Shapes", .setUpBy = &overlay});
  const Anchor bar = AddAnchor(scene, {.name = "Toolbar Anchor", .setUpBy = &overlay, .size = {kToolbarWidth, 10.0f - 2.0f * kEdge},
                                       .offset = {kEdge, -kEdge}});
  // Drawn smaller where it is wider than the window (the tall toolbar); the column always fits.
  bar.container->FitWidthMargin = kEdge;
  // Exit and the title, pinned to the top-left corner on their own in a tall window.
  const Anchor heading = AddAnchor(scene, {.name = "Heading Anchor", .setUpBy = &overlay, .size = {kButtonSize, kButtonSize},
                                           .offset = {kEdge, -kEdge}});
  const float round = kButtonSize / 2.0f;
  common::COMP_Button* exitButton = AddButton(scene, {.name = "BTN_openexitdialog", .setUpBy = bar.objects, .parent = bar.transform,
                    .position = {round, -round, 0.0f}, .face = "btn_exit.svg", .listener = script,
                    .command = "openexitdialog"});
  const float titleLeft = kButtonSize + kGap;
  engine::Transform* barTransform = bar.transform;
  const std::size_t titleChild = barTransform->childCount();
  AddLabel(scene, {.name = "LBL_Title", .setUpBy = bar.objects, .parent = bar.transform, .position = {titleLeft, -0.12f, 0.0f},
                   .textId = text::kLevelEditorTitle, .textGroup = common::GameTextGroup::Title, .lineWidth = kToolbarWidth - titleLeft,
                   .style = engine::FontStyle::Bold});

  engine::Transform* title = barTransform->GetChild(titleChild);
  // Where each group's objects begin among the toolbar's children, and the top each was built at.
  std::vector<std::pair<std::size_t, float>> groups;

  // Board: the angle (with the values in use beside it), then the side and the reset.
  const float boardTop = -kRow - kGroupGap;
  groups.emplace_back(barTransform->childCount(), boardTop);
  AddGroupPlate(scene, bar, "Board Plate", boardTop, 2);
  const float wide = 2.0f * kColumn + kGap;
  script->DDL_Angle = AddDropdown(scene, {.name = "DDL_Angle", .setUpBy = bar.objects, .parent = bar.transform,
                                          .position = {wide / 2.0f, RowCentre(boardTop, 0), 0.0f}, .width = wide,
                                          .maxVisibleOptions = kAngleRows, .characterSize = kToolCharacterSize, .face = "dialog_plate.svg", .faceColor = kSlate});
  // The values in use, in two short lines: the angle, then the word for the side and its length.
  const float inUse = ColumnCentre(2) - kColumn / 2.0f;
  script->LBL_Angle = AddTextLabel(scene, {.name = "LBL_Angle", .setUpBy = bar.objects, .parent = bar.transform,
                                           .position = {ColumnCentre(2), RowCentre(boardTop, 0) + kInUseLine, 0.0f},
                                           .text = kNothingInUse, .alignment = engine::TextAlignment::Center,
                                           .anchor = engine::TextAnchor::MiddleCenter, .color = kGrey});
  AddLabel(scene, {.name = "LBL_SideInUse", .setUpBy = bar.objects, .parent = bar.transform,
                   .position = {inUse + kInUseInset, RowCentre(boardTop, 0) - kInUseLine + kSmallLineHalf, 0.0f},
                   .textId = text::kSideWord, .lineWidth = kColumn / 2.0f, .characterSize = kSmallCharacterSize, .color = kGrey});
  script->LBL_Length = AddTextLabel(scene, {.name = "LBL_Length", .setUpBy = bar.objects, .parent = bar.transform,
                                            .position = {inUse + kColumn - kInUseInset, RowCentre(boardTop, 0) - kInUseLine, 0.0f},
                                            .text = kNothingInUse, .alignment = engine::TextAlignment::Right,
                                            .anchor = engine::TextAnchor::MiddleRight, .color = kGrey});
  AddLabel(scene, {.name = "LBL_Side", .setUpBy = bar.objects, .parent = bar.transform,
                   .position = {ColumnCentre(0), RowCentre(boardTop, 1) + 0.15f, 0.0f}, .textId = text::kSideWord,
                   .lineWidth = kColumn, .characterSize = kToolCharacterSize, .alignment = engine::TextAlignment::Center});
  script->DDL_Length = AddDropdown(scene, {.name = "DDL_Length", .setUpBy = bar.objects, .parent = bar.transform,
                                           .position = {ColumnCentre(1), RowCentre(boardTop, 1), 0.0f}, .width = kColumn,
                                           .characterSize = kToolCharacterSize, .face = "dialog_plate.svg", .faceColor = kSlate});
  AddTool(scene, bar, "reset", text::kResetCaption, kSlate, {ColumnCentre(2), RowCentre(boardTop, 1), 0.0f}, kColumn, script);

  // Add: one button per node type, each showing the node it adds.
  const float addTop = boardTop - RowsHeight(2) - kGroupGap;
  groups.emplace_back(barTransform->childCount(), addTop);
  AddGroupPlate(scene, bar, "Add Plate", addTop, 1);
  std::array<common::COMP_Button*, 3> nodeButtons{};
  for (int i = 0; i < 3; ++i) {
    nodeButtons[static_cast<std::size_t>(i)] = AddNodeButton(scene, bar, kNodeCommands[static_cast<std::size_t>(i)],
                                                             {ColumnCentre(i), RowCentre(addTop, 0), 0.0f}, script);
  }

  // The selected node.
  const float nodeTop = addTop - RowsHeight(1) - kGroupGap;
  groups.emplace_back(barTransform->childCount(), nodeTop);
  AddGroupPlate(scene, bar, "Node Plate", nodeTop, 3);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Tool& tool = kNodeTools[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      AddTool(scene, bar, tool.command, tool.captionId, tool.color, {ColumnCentre(column), RowCentre(nodeTop, row), 0.0f},
              kColumn, script);
    }
  }

  // Export.
  const float exportTop = nodeTop - RowsHeight(3) - kGroupGap;
  groups.emplace_back(barTransform->childCount(), exportTop);
  AddGroupPlate(scene, bar, "Export Plate", exportTop, 1);
  // Open an exported level, then export: the wide plate of the main action (the tools' plate
  // stretched this wide flattened its corners).
  AddTool(scene, bar, "open", text::kOpenCaption, kLavender, {ColumnCentre(0), RowCentre(exportTop, 0), 0.0f}, kColumn, script);
  // The exported levels: a list without a caption of its own, hanging from the toolbar's top over
  // the tools, opened by BTN_open.
  script->DDL_open = AddDropdown(scene, {.name = "DDL_open", .setUpBy = bar.objects, .parent = bar.transform,
                                         .position = {kToolbarWidth / 2.0f, -kRow / 2.0f, 0.0f},
                                         .width = kToolbarWidth, .maxVisibleOptions = kOpenRows,
                                         .characterSize = kToolCharacterSize, .listener = script,
                                         .command = "openlevel", .caption = false});
  AddButton(scene, {.name = "BTN_getcode", .setUpBy = bar.objects, .parent = bar.transform,
                    .position = {ColumnCentre(1) + (kColumn + kGap) / 2.0f, RowCentre(exportTop, 0), 0.0f},
                    .size = {2.0f * kColumn + kGap, kRow},
                    .face = "btn_wide_teal.svg", .listener = script, .command = "getcode", .captionTextId = text::kExportCaption,
                    .captionCharacterSize = kToolCharacterSize});

  // Undo and redo in the top-right corner, clear of the toolbar and of the board's middle.
  const float step = kButtonSize + kGap;
  const Anchor history = AddAnchor(scene, {.name = "History Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::TopRight,
                                           .size = {kButtonSize + step, kButtonSize}, .offset = {-kEdge, -kEdge}});
  script->BTN_undo = AddButton(scene, {.name = "BTN_undo", .setUpBy = history.objects, .parent = history.transform,
                                       .position = {round, -round, 0.0f}, .face = "btn_undo.svg", .listener = script, .command = "undo"});
  script->BTN_redo = AddButton(scene, {.name = "BTN_redo", .setUpBy = history.objects, .parent = history.transform,
                                       .position = {round + step, -round, 0.0f}, .face = "btn_redo.svg", .listener = script, .command = "redo"});

  // The status line, beside the toolbar along the bottom edge; its lines grow upwards.
  const Anchor status = AddAnchor(scene, {.name = "Status Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::BottomLeft,
                                          .size = {1.0f, 1.0f}, .offset = {kEdge + kToolbarWidth + kGap + kPlatePad, kEdge}});
  script->LBL_Status = AddTextLabel(scene, {.name = "LBL_Status", .setUpBy = status.objects, .parent = status.transform,
                                            .position = {0.0f, -1.0f, 0.0f}, .anchor = engine::TextAnchor::LowerLeft,
                                            .color = kPaper});
  // Its lines break short of the right edge: an export's paths are longer than a 4:3 window is wide.
  script->LBL_Status->RightEdgeMargin = kEdge;
  // In a tall window it stands over the middle of the board, on a plate of its own so it reads over
  // the nodes (FoldingToolbar shows the plate there only).
  script->LBL_Status->Plate = AddPicture(scene, {.name = "Status Plate", .parent = &script->LBL_Status->transform(), .file = "panel.svg",
                                                 .size = {0.0f, 0.0f}, .order = kOverlayOrder - 1, .layer = common::Layer::Overlay});
  script->LBL_Status->PlatePadding = kStatusPlatePad;

  // A tall window: the groups fold behind tabs along the bottom edge (FoldingToolbar), exit and
  // the title stand at the top on their own anchor, the exported levels hang from there.
  auto* toolGroups = scene.CreateObject("Editor Tool Groups")->AddComponent<common::COMP_ToolGroups>();
  toolGroups->OpenTabColor = kTeal;
  toolGroups->TabColor = kSlate;
  auto toolbar = std::make_shared<FoldingToolbar>();
  toolbar->bar = bar.container;
  toolbar->heading = heading.container;
  toolbar->history = history.container;
  toolbar->status = status.container;
  toolbar->statusLine = script->LBL_Status;
  toolbar->openList = script->DDL_open;
  toolbar->groups = toolGroups;
  toolbar->view = views.view;
  toolbar->camera = views.mainCamera;
  toolbar->board = board.controller;
  toolbar->editor = editor;
  static constexpr std::array<const char*, kGroupCount> kTabNames{"BTN_boardtools", "BTN_addtools", "BTN_nodetools", "BTN_exporttools"};
  static constexpr std::array<int, kGroupCount> kTabCaptions{text::kBoardToolsCaption, text::kAddToolsCaption, text::kNodeToolsCaption,
                                                             text::kExportCaption};
  using Place = common::COMP_ShapeLayout::AnchorPlace;
  common::COMP_ShapeLayout::Arrangement tallShape;
  common::COMP_ShapeLayout::Arrangement wideShape{.fromAspect = 1.0f};
  tallShape.anchors.push_back(Place{.anchor = heading.container, .alignment = ContainerAlignment::TopLeft,
                                    .size = {kToolbarWidth, kButtonSize + kGap + kTitleRow}, .offset = {kEdge, -kEdge}});
  wideShape.anchors.push_back(PlaceOf(bar));
  tallShape.items.push_back({.item = &exitButton->transform(), .position = {round, -round, 0.0f}, .parent = heading.transform});
  tallShape.items.push_back({.item = title, .position = {0.0f, -kButtonSize - kGap, 0.0f}, .parent = heading.transform});
  wideShape.items.push_back(PlaceOf(exitButton->transform()));
  wideShape.items.push_back(PlaceOf(*title));
  // The last group ends with the toolbar's children as built, before the tabs join them.
  const std::size_t builtChildren = barTransform->childCount();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    toolbar->builtTop[g] = groups[g].second;
    common::COMP_ToolGroups::Group group;
    const std::size_t end = g + 1 < groups.size() ? groups[g + 1].first : builtChildren;
    for (std::size_t i = groups[g].first; i < end; ++i) {
      engine::Transform& item = *barTransform->GetChild(i);
      if (&item == &script->DDL_open->transform()) continue;
      wideShape.items.push_back(PlaceOf(item));
      group.Items.push_back(&item.gameObject());
      FoldingToolbar::Item entry{.transform = &item, .group = static_cast<int>(g), .column = item.localPosition(),
                                 .scale = item.localScale()};
      if (auto* button = item.gameObject().GetComponent<common::COMP_Button>()) {
        entry.button = button;
        entry.size = engine::Vec2(item.localScale());
      } else if (auto* dropdown = item.gameObject().GetComponent<common::COMP_Dropdown>()) {
        entry.dropdown = dropdown;
        entry.size = {dropdown->Width, dropdown->RowHeight};
      } else if (auto* plate = item.gameObject().GetComponent<engine::SpriteRenderer>(); plate != nullptr && plate->size()) {
        entry.plate = plate;
        entry.size = *plate->size();
      }
      toolbar->items.push_back(entry);
    }
    // The group's tab, shown in a tall window only.
    common::COMP_Button* tab = AddButton(scene, {.name = kTabNames[g], .setUpBy = bar.objects, .parent = bar.transform,
                                                 .size = {kColumn, kRow}, .face = "dialog_plate.svg", .listener = toolGroups,
                                                 .command = "opengroup", .arguments = {std::to_string(g)},
                                                 .captionTextId = kTabCaptions[g], .captionCharacterSize = kToolCharacterSize});
    group.Tab = tab;
    toolbar->tabs[g] = tab;
    toolGroups->Groups.push_back(std::move(group));
  }
  // The exported levels hang from the top over the board in a tall window (FoldingToolbar puts them
  // there), from the column's top in a wide one.
  wideShape.items.push_back(PlaceOf(script->DDL_open->transform()));
  shapes->Arrangements = {std::move(tallShape), std::move(wideShape)};
  shapes->ApplyFor(WindowAspect(scene));
  toolbar->Arrange(WindowAspect(scene));
  shapes->Arranged = [toolbar](float aspect) { toolbar->Arrange(aspect); };
  // A new node the room above the toolbar has no place for (the open node group leaves one row of
  // them at 720x1280) goes below it: the board is framed again so that it shows whole.
  editor->NodeAdded = [toolbar] { toolbar->Frame(toolbar->aspect); };
  // The status line follows the open group's height; the board stays where it is.
  toolGroups->Opened = [toolbar](int) {
    toolbar->PlaceStatus(toolbar->aspect);
    if (common::COMP_Container* anchor = toolbar->status.get()) anchor->Relayout();
  };

  // Dialogs.
  script->ExitDialogIndex = AddDialog(scene, {.name = "ExitDialog", .controller = sc, .setUpBy = &overlay, .listener = script,
                                              .textId = text::kExitEditorDialog, .acceptResponse = "exit_accept",
                                              .acceptCaption = text::kLeaveCaption})
                                .index;

  // Links.
  sc->SceneScript = script;
  script->SceneController = sc;
  script->View2D = views.view;
  script->LevelEditor = editor;
  script->Barrier = board.barrier;
  script->BTN_addwhitenode = nodeButtons[0];
  script->BTN_addblacknode = nodeButtons[1];
  script->BTN_addgraynode = nodeButtons[2];
}

}  // namespace content
