// SCN_PlayLevel, build index 3: the board of the level in play framed by the main camera, and the
// interface round its edges so nothing covers the middle: exit and quick save top-left with undo,
// redo and restart below them, the level
// label with its medals top-centre, the tutorial and the hint column top-right, the check button
// bottom-right, the zoom slider bottom-left.
#include "content/scenes/PlayLevel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/behaviours/BEH_SimpleAnimation.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_Slider.h"
#include "common/components/COMP_Sound.h"
#include "common/components/COMP_View2D.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/helpers/RecursiveHelper.h"
#include "content/Assets.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/Anchor.h"
#include "content/parts/BackgroundController.h"
#include "content/parts/CornerRow.h"
#include "content/parts/Board.h"
#include "content/parts/BoardKeys.h"
#include "content/parts/Dialog.h"
#include "content/parts/HintPolygon.h"
#include "content/parts/Label.h"
#include "content/parts/Mover.h"
#include "content/parts/Picture.h"
#include "content/parts/SaveNotice.h"
#include "content/parts/SceneController.h"
#include "content/parts/Sound.h"
#include "content/parts/Slider.h"
#include "content/parts/Views.h"
#include "content/scenes/PlayLevelTutorial.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_Barrier.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Polygon.h"
#include "game/components/GCOMP_WinButtonHighlight.h"
#include "game/records/DTO_Level.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/Session.h"

namespace content {

namespace {

using namespace theme;
using common::ContainerAlignment;

// Framing: the interface takes this much of a 4:3 screen (overlay units) from the top edge and
// from each side; the board's middle is what is left.
constexpr float kFrameAspect = 4.0f / 3.0f;
constexpr float kTopStrip = 1.7f;
constexpr float kSideColumn = 2.5f;
constexpr float kNodeRadius = 0.5f;
constexpr float kFrameMargin = 0.3f;

constexpr float kCheckSize = 1.4f;
// The ring of the highlight is drawn this much larger than the check button, and turns slowly.
constexpr float kHighlightScale = 1.15f;
constexpr float kHighlightTurn = -40.0f;
constexpr float kMedalSize = 0.5f;
constexpr float kZoomLength = 3.0f;
// The hint figure (plane, lines, nodes: this order and the two above it) lies on the table under
// the player's lines and nodes, above the barrier: the pieces keep their colours over the golden
// plane, and a node put in its place covers its hint.
constexpr int kHintOrderUnderBoard = kConnectionLineOrder - 5;
static_assert(kHintOrderUnderBoard > kBarrierOrder && kHintOrderUnderBoard + 2 < kConnectionLineOrder);
// The plates behind the level label and the hint column's caption (overlay units).
constexpr float kInfoPlateWidth = 3.2f;
constexpr float kInfoPlateHeight = 0.8f;
// An editor level's title stays on one line up to this width, which still clears the corner
// controls of a 4:3 window (the plate widens with it).
constexpr float kInfoLineWidth = 7.0f;
constexpr float kHintsCaptionY = 1.3f;
constexpr float kHintsPlateHeight = 0.42f;

// The tutorial's pages: three lines each on a wider plate, so its pictures have room.
constexpr float kTutorialWidth = 7.0f;
constexpr int kTutorialLinesPerPage = 3;

// The hint column: one row per hint in the order they are bought, buy on the left, show on the
// right.
constexpr std::array<const char*, 3> kHints{"Plane", "Lines", "Nodes"};
constexpr std::array<const char*, 3> kNumerals{"I", "II", "III"};

// A translucent dark plate behind interface text, so white and gold lettering reads on every
// background the player may choose, paper and sky included.
engine::SpriteRenderer* AddTextPlate(engine::Scene& scene, engine::Transform& parent, const char* name, engine::Vec3 centre,
                                     engine::Vec2 size) {
  return AddPicture(scene, {.name = name, .parent = &parent, .file = "panel.svg", .position = centre, .size = size,
                            .order = kOverlayOrder - 1, .layer = common::Layer::Overlay});
}

}  // namespace

DialogDef PlayLevelDialogDef(const PlayLevelDialog& dialog, DialogDef base) {
  base.name = dialog.name;
  base.textId = dialog.textId;
  if (dialog.acceptResponse != nullptr) base.acceptResponse = dialog.acceptResponse;
  base.acceptCaption = dialog.acceptCaption;
  if (dialog.message) {
    base.refuse = false;
    base.close = false;
  }
  if (dialog.pages) {
    base.width = kTutorialWidth;
    base.pages = true;
    base.linesPerPage = kTutorialLinesPerPage;
  }
  return base;
}

float BoardCameraSizeFor(const game::DTO_Level* level) {
  if (level == nullptr) return kBoardCameraSize;
  float x = 0.0f;
  float y = 0.0f;
  for (const game::DTO_Node& node : level->Nodes) {
    x = std::max(x, std::abs(node.PosX));
    y = std::max(y, std::abs(node.PosY));
  }
  const float reach = kNodeRadius + kFrameMargin;
  const float freeHeight = (kOverlayCameraSize - kTopStrip) / kOverlayCameraSize;
  const float freeWidth = (kOverlayCameraSize * kFrameAspect - kSideColumn) / (kOverlayCameraSize * kFrameAspect);
  return std::max({kBoardCameraSize, (y + reach) / freeHeight, (x + reach) / (freeWidth * kFrameAspect)});
}

void BuildPlayLevelScene(engine::Scene& scene) {
  // Cameras and views: the board camera frames the level in play.
  const game::DTO_Level* level = game::Session::dto_Level ? &*game::Session::dto_Level : nullptr;
  const Views views = AddViews(scene, {.maxCameraSize = BoardCameraSizeFor(level)});
  AddBackgroundController(scene, views);
  // Controller and input.
  const SceneControllerParts controller = AddSceneController(scene, {.views = &views});
  common::COMP_SceneController* sc = controller.controller;
  // Scene script.
  auto* script = scene.CreateObject("Play Level")->AddComponent<game::SCRIPT_PlayLevel>();
  script->BuyHintLocked = LoadSprite(scene, "btn_hint_buy_locked.svg");
  script->BuyHintUnlocked = LoadSprite(scene, "btn_hint_buy_unlocked.svg");
  script->BarrierLineWidth = kBarrierLineWidth;
  script->BarrierVisibleLayer = common::Layer::CollisionBarrier;
  script->BarrierOrderInLayer = kBarrierOrder;
  script->BonusLevelTextGroup = common::GameTextGroup::Label;
  script->BonusLevelTextId = text::kBonusLabel;
  script->DevelopmentLevelTextGroup = common::GameTextGroup::Title;
  script->DevelopmentLevelTextId = text::kLevelEditorTitle;
  script->PuzzleLevelTextId = text::kPuzzleLabel;
  script->DailyPuzzleLevelTextId = text::kDailyPuzzleLabel;
  // Board: the level controller waits inactive until the script starts it.
  const Board board = AddBoard(scene, {.camera = views.mainCamera, .hintOrder = kHintOrderUnderBoard});
  board.controller->gameObject().SetActive(false);
  game::GCOMP_Polygon* hint = AddHintPolygon(scene);
  board.controller->HintPolygon = hint;
  // Keyboard play: Tab, the arrows, Space, Backspace and C on the board.
  AddBoardKeys(scene, {.board = board.controller, .controller = sc, .listener = script});

  // Overlay objects, corner by corner.
  OverlayList& overlay = views.overlay->OverlayObjects;
  const float round = kButtonSize / 2.0f;
  const float step = kButtonSize + kGap;
  AddCornerRow(scene, {.name = "Exit Anchor", .setUpBy = &overlay,
                       .buttons = {{.name = "BTN_Exit", .face = "btn_exit.svg", .listener = script, .command = "openexitdialog"},
                                   {.name = "BTN_QuickSave", .face = "btn_quick_save.svg", .listener = script,
                                    .command = "openquicksavedialog"}}});
  // Undo and redo under exit and save, restart under undo: the board's own controls, in the side
  // column the board's framing leaves free.
  const CornerRow history =
      AddCornerRow(scene, {.name = "History Anchor", .setUpBy = &overlay,
                           .buttons = {{.name = "BTN_Undo", .face = "btn_undo.svg", .listener = script, .command = "undo"},
                                       {.name = "BTN_Redo", .face = "btn_redo.svg", .listener = script, .command = "redo"}},
                           .margin = {kEdge, kEdge + step}});
  script->BTN_Undo = history.buttons[0];
  script->BTN_Redo = history.buttons[1];
  AddCornerRow(scene, {.name = "Restart Anchor", .setUpBy = &overlay,
                       .buttons = {{.name = "BTN_Restart", .face = "btn_restart.svg", .listener = script, .command = "openrestartdialog"}},
                       .margin = {kEdge, kEdge + 2.0f * step}});

  const float infoWidth = 4.0f;
  const Anchor info = AddAnchor(scene, {.name = "Level Info Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::TopCenter,
                                        .size = {infoWidth, kTopStrip - kEdge}, .offset = {0.0f, -kEdge}});
  script->IMG_LevelInfoPlate = AddTextPlate(scene, *info.transform, "Level Info Plate",
                                            {infoWidth / 2.0f, -kInfoPlateHeight / 2.0f + 0.06f, 0.0f}, {kInfoPlateWidth, kInfoPlateHeight});
  script->LBL_LevelInfo = AddLabel(scene, {.name = "LBL_LevelInfo", .setUpBy = info.objects, .parent = info.transform,
                                           .position = {infoWidth / 2.0f, 0.0f, 0.0f}, .lineWidth = kInfoLineWidth,
                                           .characterSize = kTitleCharacterSize, .alignment = engine::TextAlignment::Center,
                                           .style = engine::FontStyle::Bold});
  std::array<engine::SpriteRenderer*, 4> medals{};
  for (std::size_t i = 0; i < medals.size(); ++i) {
    const float x = infoWidth / 2.0f + (static_cast<float>(i) - 1.5f) * (kMedalSize + 0.1f);
    medals[i] = AddPicture(scene, {.name = "Medal " + std::to_string(i + 1), .parent = info.transform,
                                   .file = "medal_" + std::to_string(i + 1) + ".svg", .position = {x, -0.95f, 0.0f},
                                   .size = {kMedalSize, kMedalSize}, .order = kOverlayOrder, .layer = common::Layer::Overlay});
  }

  const float columnWidth = kButtonSize + step;
  const Anchor hints = AddAnchor(scene, {.name = "Hints Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::TopRight,
                                         .size = {columnWidth, 5.0f}, .offset = {-kEdge, -kEdge}});
  AddButton(scene, {.name = "BTN_Tutorial", .setUpBy = hints.objects, .parent = hints.transform,
                    .position = {columnWidth - round, -round, 0.0f}, .face = "btn_help.svg", .listener = script,
                    .command = "opentutorialdialog"});
  AddTextPlate(scene, *hints.transform, "Hints Plate", {columnWidth / 2.0f, -kHintsCaptionY - kHintsPlateHeight / 2.0f + 0.04f, 0.0f},
               {columnWidth + kGap, kHintsPlateHeight});
  AddLabel(scene, {.name = "LBL_Hints", .setUpBy = hints.objects, .parent = hints.transform, .position = {columnWidth / 2.0f, -kHintsCaptionY, 0.0f},
                   .textId = text::kHintsCaption, .textGroup = common::GameTextGroup::Button, .lineWidth = columnWidth + kEdge,
                   .characterSize = kSmallCharacterSize, .alignment = engine::TextAlignment::Center, .color = kGold});
  std::array<common::COMP_Button*, 6> hintButtons{};
  for (std::size_t i = 0; i < kHints.size(); ++i) {
    const float y = -kHintsCaptionY - 0.35f - round - static_cast<float>(i) * step;
    const std::string numeral = kNumerals[i];
    hintButtons[i] = AddButton(scene, {.name = "BTN_BuyHint" + numeral, .setUpBy = hints.objects, .parent = hints.transform,
                                       .position = {round, y, 0.0f}, .face = "btn_hint_buy_locked.svg", .listener = script,
                                       .command = "buyhint", .arguments = {kHints[i]}});
    hintButtons[i + 3] = AddButton(scene, {.name = "BTN_ShowHint" + numeral, .setUpBy = hints.objects, .parent = hints.transform,
                                           .position = {round + step, y, 0.0f}, .face = "btn_hint_show.svg", .listener = script,
                                           .command = "showhint", .arguments = {kHints[i]}});
  }

  const float checkRoom = kCheckSize * kHighlightScale;
  const Anchor check = AddAnchor(scene, {.name = "Check Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::BottomRight,
                                         .size = {checkRoom, checkRoom}, .offset = {-kEdge, kEdge}});
  const engine::Vec3 checkCentre{checkRoom / 2.0f, -checkRoom / 2.0f, 0.0f};
  AddButton(scene, {.name = "BTN_CheckWin", .setUpBy = check.objects, .parent = check.transform, .position = checkCentre,
                    .size = {kCheckSize, kCheckSize}, .face = "btn_check.svg", .listener = script, .command = "checkwin"});
  {
    // The highlight ring over the check button once the board looks solved.
    engine::GameObject* go = scene.CreateObject("Check Highlight", check.transform);
    go->transform().SetLocalPosition(checkCentre);
    auto* highlight = go->AddComponent<game::GCOMP_WinButtonHighlight>();
    highlight->LevelController = board.controller;
    engine::SpriteRenderer* ring = AddPicture(scene, {.name = "Ring", .parent = &go->transform(), .file = "check_highlight.svg",
                                                      .size = {checkRoom, checkRoom}, .order = kOverlayOrder + 5});
    highlight->HighlighParts = {AddMover(ring->gameObject(), {.rotationSpeed = {0.0f, 0.0f, kHighlightTurn}})};
    highlight->ObjectSound = AddSound(scene, {.parent = &go->transform(), .file = "highlight.wav"});
    common::RecursiveHelper::SetLayerRecursively(go, common::LayerIndex(common::Layer::Overlay));
  }

  const Anchor zoom = AddAnchor(scene, {.name = "Zoom Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::BottomLeft,
                                        .size = {kButtonSize, kZoomLength + kButtonSize}, .offset = {kEdge, kEdge}});
  views.view->ZoomSlider = AddSlider(scene, {.name = "ZoomSlider", .setUpBy = zoom.objects, .parent = zoom.transform,
                                             .position = {round, -(kZoomLength + kButtonSize) / 2.0f, 0.0f}, .length = kZoomLength});

  // Bottom centre, between the zoom slider and the check button; at 4:3 it keeps clear of both.
  AddSaveNotice(scene,
                {.setUpBy = &overlay, .controller = sc, .camera = views.overlayCamera, .messageTextId = text::kQuickSaveFailedLabel});

  // Dialogs: the tutorial's pages show pictures of the board.
  for (const PlayLevelDialog& d : kPlayLevelDialogs) {
    const Dialog dialog = AddDialog(scene, PlayLevelDialogDef(d, {.controller = sc, .setUpBy = &overlay, .listener = script}));
    if (d.pages) AddPlayLevelTutorialPictures(scene, *dialog.dialog);
    script->*d.index = dialog.index;
  }

  // Links.
  sc->SceneScript = script;
  script->SceneController = sc;
  script->View2D = views.view;
  script->LevelController = board.controller;
  script->Barrier = board.barrier;
  script->HintPolygon = hint;
  script->BTN_BuyHintI = hintButtons[0];
  script->BTN_BuyHintII = hintButtons[1];
  script->BTN_BuyHintIII = hintButtons[2];
  script->BTN_ShowHintI = hintButtons[3];
  script->BTN_ShowHintII = hintButtons[4];
  script->BTN_ShowHintIII = hintButtons[5];
  script->LevelMedalA = medals[0];
  script->LevelMedalB = medals[1];
  script->LevelMedalC = medals[2];
  script->LevelMedalD = medals[3];
}

}  // namespace content
