// SCN_LevelEditor, build index 6: the editor's board under the main view, and a toolbar down the
// left edge in the order an author works: the board's angle and side with the reset, the three
// node buttons, what can be done to the selected node, the export. Exit sits top-left with the
// scene's title, undo and redo top-right; the status line runs along the bottom edge beside the
// toolbar. A tall window has no room for a column down the side: the four groups lie along the
// bottom edge in two rows (the board and add, then the node and export), drawn smaller until they
// fit the width, the status line above them, and the title a row below exit, clear of undo and
// redo.
#include "content/scenes/LevelEditor.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <vector>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dropdown.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_ShapeLayout.h"
#include "common/components/COMP_TextLabel.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "content/Assets.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/Anchor.h"
#include "content/parts/Board.h"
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
#include "game/components/GCOMP_Barrier.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_LevelEditor.h"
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

// A tall window's toolbar: two groups side by side, their plates a group gap apart, in two rows
// (the board's two rows beside add, the node's three beside export).
constexpr float kTallColumnGap = 2.0f * kPlatePad + kGroupGap;
constexpr float kTallWidth = 2.0f * kToolbarWidth + kTallColumnGap + 2.0f * kPlatePad;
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

// The tall toolbar's height at its own scale: the top pad, two rows of the board, the gap, three of
// the node, the bottom pad.
float TallHeight() { return kPlatePad + RowsHeight(2) + kTallColumnGap + RowsHeight(3) + kPlatePad; }

// The scale the tall toolbar is drawn at in a window of `aspect` (the anchor's width fit).
float TallScale(float aspect) { return std::clamp((kScreenHeight * aspect - 2.0f * kEdge) / kTallWidth, 0.0f, 1.0f); }

// The status line's pin: beside the toolbar on a wide screen, over it on a tall one.
engine::Vec2 StatusOffset(float aspect) {
  if (aspect >= 1.0f) return {kEdge + kToolbarWidth + kGap + kPlatePad, kEdge};
  return {kEdge, kEdge + TallHeight() * TallScale(aspect) + kGap};
}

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

  // A tall window: the groups in two rows along the bottom edge, exit and the title at the top.
  using Place = common::COMP_ShapeLayout::AnchorPlace;
  common::COMP_ShapeLayout::Arrangement tallShape;
  common::COMP_ShapeLayout::Arrangement wideShape{.fromAspect = 1.0f};
  tallShape.anchors.push_back(Place{.anchor = bar.container, .alignment = ContainerAlignment::BottomLeft,
                               .size = {kTallWidth, TallHeight()}, .offset = {kEdge, kEdge}});
  wideShape.anchors.push_back(PlaceOf(bar));
  tallShape.items.push_back({.item = &exitButton->transform(), .position = {round, -round, 0.0f}, .parent = heading.transform});
  tallShape.items.push_back({.item = title, .position = {0.0f, -kButtonSize - kGap, 0.0f}, .parent = heading.transform});
  wideShape.items.push_back(PlaceOf(exitButton->transform()));
  wideShape.items.push_back(PlaceOf(*title));
  // Board, add, node, export: left and right in the upper row, then in the lower.
  const float rightColumn = kToolbarWidth + kTallColumnGap;
  const float upperTop = -kPlatePad;
  const float lowerTop = upperTop - RowsHeight(2) - kTallColumnGap;
  const std::array<engine::Vec2, 4> tallTopLeft{{{0.0f, upperTop}, {rightColumn, upperTop}, {0.0f, lowerTop}, {rightColumn, lowerTop}}};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::size_t end = g + 1 < groups.size() ? groups[g + 1].first : barTransform->childCount();
    const engine::Vec3 shift{kPlatePad + tallTopLeft[g].x, tallTopLeft[g].y - groups[g].second, 0.0f};
    for (std::size_t i = groups[g].first; i < end; ++i) {
      engine::Transform& item = *barTransform->GetChild(i);
      if (&item == &script->DDL_open->transform()) continue;
      wideShape.items.push_back(PlaceOf(item));
      tallShape.items.push_back({.item = &item, .position = item.localPosition() + shift});
    }
  }
  // The exported levels hang from the top over the board, as wide as the column of tools.
  tallShape.items.push_back({.item = &script->DDL_open->transform(), .position = {kToolbarWidth / 2.0f, -kRow / 2.0f, 0.0f},
                        .parent = heading.transform});
  wideShape.items.push_back(PlaceOf(script->DDL_open->transform()));
  shapes->Arrangements = {std::move(tallShape), std::move(wideShape)};
  shapes->ApplyFor(WindowAspect(scene));
  status.container->PositionOffset = StatusOffset(WindowAspect(scene));
  shapes->Arranged = [anchor = engine::Ref<common::COMP_Container>(status.container)](float aspect) {
    if (anchor) anchor->PositionOffset = StatusOffset(aspect);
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
