// SCN_PlayLevel, build index 3: the board of the level in play framed by the main camera, and the
// interface round its edges so nothing covers the middle. On a wide window: exit and quick save
// top-left with undo, redo and restart below them, the level label with its medals top-centre, the
// tutorial and the hint column top-right, the check button bottom-right, the zoom slider
// bottom-left. A tall window stacks them along the top and bottom edges (TallArrangement), a very
// narrow one (a 9:21 phone) in rows of three (NarrowArrangement).
#include "content/scenes/PlayLevel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/behaviours/BEH_SimpleAnimation.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_CameraCurtain.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_ShapeLayout.h"
#include "common/components/COMP_Slider.h"
#include "common/components/COMP_SliderHandle.h"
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
#include "content/parts/BoardFraming.h"
#include "content/parts/BoardKeys.h"
#include "content/parts/Dialog.h"
#include "content/parts/HintPolygon.h"
#include "content/parts/Label.h"
#include "content/parts/Mover.h"
#include "content/parts/Picture.h"
#include "content/parts/SaveNotice.h"
#include "content/parts/SceneController.h"
#include "content/parts/ShapeLayout.h"
#include "content/parts/Sound.h"
#include "content/parts/Slider.h"
#include "content/parts/Views.h"
#include "content/scenes/PlayLevelTutorial.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/Engine.h"
#include "engine/render/RenderBackend.h"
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

// The strip of the level label along the top edge (overlay units).
constexpr float kTopStrip = 1.7f;
// Frames (at 60 a second) in which the start scatter stays in the free middle of the board.
constexpr int kScatterFrames = 180;

constexpr float kCheckSize = 1.4f;
// The ring of the highlight is drawn this much larger than the check button, and turns slowly, in
// steps: 10 a second, so a solved board waiting for its check is not drawn again at every frame.
constexpr float kHighlightScale = 1.15f;
constexpr float kHighlightTurn = -40.0f;
constexpr float kHighlightTurnStep = 4.0f;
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

// The narrowest window (width over height) the tall arrangement fits: the three hint columns, a gap
// and the check button between the safe margins (the check's highlight ring may reach into the
// margin). Narrower windows take the narrow arrangement.
constexpr float kNarrowTallWidth =
    2.0f * kEdge + kButtonSize + 2.0f * (kButtonSize + kGap) + kGap + kCheckSize + (kCheckSize * kHighlightScale - kCheckSize) / 2.0f;
constexpr float kNarrowAspect = kNarrowTallWidth / (2.0f * kOverlayCameraSize);
// In the narrow arrangement the check button is drawn this much smaller, so undo and redo fit beside
// it at touch size with a gap. In a portrait window the zoom slider is this long: over the check
// button (tall) or beside the level label (narrow) it keeps out of the board's middle.
constexpr float kNarrowCheckScale = 0.98f;
constexpr float kShortZoomLength = kButtonSize + kGap;
// The zoom slider's handle is this wide (the slider part's own); on a narrow screen it keeps to the
// right of its anchor, so the level label beside it has the more room.
constexpr float kZoomHandleWidth = 0.45f;

// The widest the level label's plate may be on a screen of `aspect`: a wide one leaves it room; a
// tall one between restart and the tutorial button, a narrow one between the left margin and the
// zoom slider's handle.
float LevelInfoWidthLimit(float aspect) {
  const float screenWidth = 2.0f * kOverlayCameraSize * aspect;
  if (aspect >= 1.0f) return 0.0f;
  if (aspect >= kNarrowAspect) return screenWidth - 2.0f * (kEdge + kButtonSize);
  return screenWidth - 2.0f * kEdge - kZoomHandleWidth - kGap;
}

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

// The box round the screen's middle of the largest area that keeps clear of every box of
// `interface` and inside the safe margin (overlay units): each half height the boxes' edges allow,
// with the widest half width clear of the boxes it meets.
ScreenBox LargestMiddle(float aspect, const std::vector<ScreenBox>& interface) {
  const float halfWidth = kOverlayCameraSize * aspect - kEdge;
  const float halfHeight = kOverlayCameraSize - kEdge;
  std::vector<float> heights{halfHeight};
  for (const ScreenBox& box : interface) {
    if (box.bottom > 0.0f) heights.push_back(std::min(halfHeight, box.bottom));
    if (box.top < 0.0f) heights.push_back(std::min(halfHeight, -box.top));
  }
  ScreenBox best{0.0f, 0.0f, 0.0f, 0.0f};
  for (const float h : heights) {
    float w = halfWidth;
    for (const ScreenBox& box : interface) {
      if (box.bottom >= h || box.top <= -h) continue;
      if (box.left > 0.0f) {
        w = std::min(w, box.left);
      } else if (box.right < 0.0f) {
        w = std::min(w, -box.right);
      } else {
        w = 0.0f;
      }
    }
    if (w * h > best.right * best.top) best = {-w, -h, w, h};
  }
  return best;
}

// Where the start scatter keeps the nodes: the free box of the screen's shape, or on a screen whose
// interface leaves that box too small for a node of `reach` (overlay units) either way (a very narrow
// one, its rows along the top and bottom edges), the largest free box.
ScreenBox ScatterMiddle(float aspect, const std::vector<ScreenBox>& interface, float reach) {
  const ScreenBox shaped = FreeMiddle(aspect, interface);
  if (shaped.right > reach && shaped.top > reach) return shaped;
  return LargestMiddle(aspect, interface);
}

// The board camera's start zoom for the actual window, clear of the interface built so far (the
// anchors in the overlay's list), applied to the camera, the view's widest zoom and the curtain;
// and the middle of the board where the start scatter stays.
void FrameTheBoard(engine::Scene& scene, const Views& views, const game::DTO_Level* level, game::SCRIPT_PlayLevel& script) {
  const float aspect = WindowAspect(scene);
  const std::vector<ScreenBox> interface = InterfaceBoxes(*views.overlay, aspect);
  const float size = BoardCameraSizeFor(level, aspect, interface);
  views.mainCamera->SetOrthographicSize(size);
  views.view->MaxCameraSize = size;
  if (views.mainCurtain != nullptr && views.mainCurtain->SpriteRenderer) {
    views.mainCurtain->SpriteRenderer->SetSize(engine::Vec2(2.0f * size * kWidestAspect, 2.0f * size));
  }
  // In world units, for the nodes' centres: a whole node and its margin inside the free middle.
  const float toWorld = size / kOverlayCameraSize;
  const float reach = kFramedNodeRadius + kFrameMargin;
  const ScreenBox middle = ScatterMiddle(aspect, interface, reach / toWorld);
  const float halfWidth = middle.right * toWorld - reach;
  const float halfHeight = middle.top * toWorld - reach;
  script.ScatterArea = halfWidth > 0.0f && halfHeight > 0.0f ? engine::Rect{-halfWidth, -halfHeight, 2.0f * halfWidth, 2.0f * halfHeight}
                                                             : engine::Rect{};
  script.ScatterFrames = kScatterFrames;
}

// The interface's anchors and the objects that move between the wide and the tall arrangement.
struct Hud {
  Anchor history, restart, tutorial, info, hints, check, zoom;
  engine::Transform* hintsPlate = nullptr;
  engine::Transform* hintsCaption = nullptr;
  std::array<common::COMP_Button*, 6> hintButtons{};
};

// The zoom slider at `length` (its track; the anchor is a button taller), centred in its anchor's
// height at `x` across it: the slider keeps its value, so the zoom stays where the player has it.
// Before its set-up the slider stands at its track's middle, after it at the track's lower end.
void FitZoomSlider(common::COMP_Slider& slider, float length, float x) {
  const float middle = -(length + kButtonSize) / 2.0f;
  const bool setUp = slider.IsSetup();
  const float value = std::clamp(slider.Value(), 0.0f, 1.0f);
  slider.SetLength(length);
  const engine::Vec3 at = slider.transform().localPosition();
  slider.transform().SetLocalPosition(engine::Vec3(x, setUp ? middle - length / 2.0f : middle, at.z));
  // The handle at once where the value puts it on the new track (the view reads the zoom from it in
  // this same frame).
  if (common::COMP_SliderHandle* handle = setUp ? slider.SliderHandle.get() : nullptr) {
    handle->StopTransformMove();
    const engine::Vec3 h = handle->transform().localPosition();
    handle->transform().SetLocalPosition(engine::Vec3(h.x, value * length, h.z));
  }
}

// A tall screen (portrait) is too narrow for side columns: exit and quick save keep the top-left
// corner with undo and redo across from them, restart and the tutorial come a row lower on either
// side of the level label; the hints lie along the bottom edge, a column per medal (buy above show)
// left of the check button, and the zoom slider, shortened, stands over the check button (at its
// full length it reached past the board's middle and kept a wide board small). The board has the
// width between the top and the bottom rows, and about as much room above its middle as below.
common::COMP_ShapeLayout::Arrangement TallArrangement(const Hud& hud) {
  using Place = common::COMP_ShapeLayout::AnchorPlace;
  const float round = kButtonSize / 2.0f;
  const float step = kButtonSize + kGap;
  const float rowWidth = kButtonSize + 2.0f * step;
  // The caption's band over the two rows of hint buttons.
  const float captionBand = 0.55f;
  const float hintsHeight = captionBand + kButtonSize + step;
  const float checkRoom = kCheckSize * kHighlightScale;
  const float secondRow = kEdge + step;
  common::COMP_ShapeLayout::Arrangement tall{.fromAspect = kNarrowAspect};
  tall.anchors = {
      Place{.anchor = hud.history.container, .alignment = ContainerAlignment::TopRight, .size = {kButtonSize + step, kButtonSize},
            .offset = {-kEdge, -kEdge}},
      Place{.anchor = hud.restart.container, .alignment = ContainerAlignment::TopLeft, .size = {kButtonSize, kButtonSize},
            .offset = {kEdge, -secondRow}},
      Place{.anchor = hud.tutorial.container, .alignment = ContainerAlignment::TopRight, .size = {kButtonSize, kButtonSize},
            .offset = {-kEdge, -secondRow}},
      Place{.anchor = hud.info.container, .alignment = ContainerAlignment::TopCenter, .size = {hud.info.container->Width, hud.info.container->Height},
            .offset = {0.0f, -secondRow}},
      Place{.anchor = hud.hints.container, .alignment = ContainerAlignment::BottomLeft, .size = {rowWidth, hintsHeight},
            .offset = {kEdge, kEdge}},
      Place{.anchor = hud.zoom.container, .alignment = ContainerAlignment::BottomRight,
            .size = {hud.zoom.container->Width, kShortZoomLength + kButtonSize}, .offset = {-kEdge, kEdge + checkRoom + kGap}},
  };
  const float captionY = -0.05f;
  tall.items.push_back({.item = hud.hintsCaption, .position = {rowWidth / 2.0f, captionY, 0.0f}});
  tall.items.push_back({.item = hud.hintsPlate, .position = {rowWidth / 2.0f, captionY - kHintsPlateHeight / 2.0f + 0.04f, 0.0f}});
  for (std::size_t i = 0; i < 3; ++i) {
    const float x = round + static_cast<float>(i) * step;
    tall.items.push_back({.item = &hud.hintButtons[i]->transform(), .position = {x, -captionBand - round, 0.0f}});
    tall.items.push_back({.item = &hud.hintButtons[i + 3]->transform(), .position = {x, -captionBand - round - step, 0.0f}});
  }
  return tall;
}

// A very narrow screen (a 9:21 phone) holds three buttons a row. Exit and quick save keep the
// top-left corner and the tutorial the top-right; the level label has the row under them to itself
// but for the zoom slider, shortened, under the tutorial button. Along the bottom edge undo and redo
// stand left of the check button, restart over undo, and the hints in one row of three above them:
// a medal's buy and show buttons take turns in one place (each medal shows one of the two at a time),
// with the caption under the row, over the check button. The board has about as much room above its
// middle as below.
common::COMP_ShapeLayout::Arrangement NarrowArrangement(const Hud& hud) {
  using Place = common::COMP_ShapeLayout::AnchorPlace;
  const float round = kButtonSize / 2.0f;
  const float step = kButtonSize + kGap;
  const float rowWidth = kButtonSize + 2.0f * step;
  const float checkRoom = kCheckSize * kHighlightScale;
  // The check button's own edges (not its ring's) on the safe margin, drawn smaller (the anchor
  // scales from its top-left corner).
  const float checkInset = kEdge - kNarrowCheckScale * (checkRoom - kCheckSize) / 2.0f;
  // The label between the left margin and the zoom slider's handle.
  const float labelShift = -(kZoomHandleWidth + kGap) / 2.0f;
  common::COMP_ShapeLayout::Arrangement narrow;
  narrow.anchors = {
      Place{.anchor = hud.history.container, .alignment = ContainerAlignment::BottomLeft, .size = {kButtonSize + step, kButtonSize},
            .offset = {kEdge, kEdge}},
      Place{.anchor = hud.restart.container, .alignment = ContainerAlignment::BottomLeft, .size = {kButtonSize, kButtonSize},
            .offset = {kEdge, kEdge + step}},
      Place{.anchor = hud.tutorial.container, .alignment = ContainerAlignment::TopRight, .size = {kButtonSize, kButtonSize},
            .offset = {-kEdge, -kEdge}},
      Place{.anchor = hud.info.container, .alignment = ContainerAlignment::TopCenter, .size = {hud.info.container->Width, hud.info.container->Height},
            .offset = {labelShift, -(kEdge + step)}},
      Place{.anchor = hud.hints.container, .alignment = ContainerAlignment::BottomLeft, .size = {rowWidth, kButtonSize},
            .offset = {kEdge, kEdge + 2.0f * step}},
      Place{.anchor = hud.check.container, .alignment = ContainerAlignment::BottomRight, .size = {checkRoom, checkRoom},
            .offset = {-checkInset, checkInset}},
      Place{.anchor = hud.zoom.container, .alignment = ContainerAlignment::TopRight, .size = {kButtonSize, kShortZoomLength + kButtonSize},
            .offset = {-kEdge, -(kEdge + step)}},
  };
  // The caption under the row, centred under the second and third hints (clear of restart).
  const float captionX = round + 1.5f * step;
  const float captionY = -kButtonSize - kGap + 0.04f;
  narrow.items.push_back({.item = hud.hintsCaption, .position = {captionX, captionY, 0.0f}});
  narrow.items.push_back({.item = hud.hintsPlate, .position = {captionX, captionY - kHintsPlateHeight / 2.0f + 0.04f, 0.0f}});
  for (std::size_t i = 0; i < 3; ++i) {
    const engine::Vec3 slot{round + static_cast<float>(i) * step, -round, 0.0f};
    narrow.items.push_back({.item = &hud.hintButtons[i]->transform(), .position = slot});
    narrow.items.push_back({.item = &hud.hintButtons[i + 3]->transform(), .position = slot});
  }
  return narrow;
}

// The wide arrangement is the one the builder made.
common::COMP_ShapeLayout::Arrangement WideArrangement(const Hud& hud) {
  common::COMP_ShapeLayout::Arrangement wide{.fromAspect = 1.0f};
  for (const Anchor* a : {&hud.history, &hud.restart, &hud.tutorial, &hud.info, &hud.hints, &hud.check, &hud.zoom}) wide.anchors.push_back(PlaceOf(*a));
  wide.items.push_back(PlaceOf(*hud.hintsCaption));
  wide.items.push_back(PlaceOf(*hud.hintsPlate));
  for (common::COMP_Button* button : hud.hintButtons) wide.items.push_back(PlaceOf(button->transform()));
  return wide;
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

void BuildPlayLevelScene(engine::Scene& scene) {
  // Cameras and views: the board camera frames the level in play.
  const game::DTO_Level* level = game::Session::dto_Level ? &*game::Session::dto_Level : nullptr;
  // The start zoom is set once the interface round the board is built (FrameTheBoard below).
  const Views views = AddViews(scene, {.maxCameraSize = kBoardCameraSize});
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
  // First in the list: it pins the anchors for the screen's shape before they lay themselves out.
  common::COMP_ShapeLayout* shapes = AddShapeLayout(scene, {.name = "HUD Shapes", .setUpBy = &overlay});
  Hud hud;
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
  hud.history = history.anchor;
  hud.restart = AddCornerRow(scene, {.name = "Restart Anchor", .setUpBy = &overlay,
                       .buttons = {{.name = "BTN_Restart", .face = "btn_restart.svg", .listener = script, .command = "openrestartdialog"}},
                       .margin = {kEdge, kEdge + 2.0f * step}}).anchor;

  const float infoWidth = 4.0f;
  const Anchor info = AddAnchor(scene, {.name = "Level Info Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::TopCenter,
                                        .size = {infoWidth, kTopStrip - kEdge}, .offset = {0.0f, -kEdge}});
  hud.info = info;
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
  // As tall as the tutorial button, the caption and the three rows of hints: the board's framing
  // keeps clear of it.
  const float columnHeight = kHintsCaptionY + 0.35f + 2.0f * step + kButtonSize;
  const Anchor hints = AddAnchor(scene, {.name = "Hints Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::TopRight,
                                         .size = {columnWidth, columnHeight}, .offset = {-kEdge, -kEdge}});
  hud.hints = hints;
  // The tutorial in the corner over the hint column (its anchor lies inside the column's).
  hud.tutorial = AddCornerRow(scene, {.name = "Tutorial Anchor", .setUpBy = &overlay, .corner = ContainerAlignment::TopRight,
                       .buttons = {{.name = "BTN_Tutorial", .face = "btn_help.svg", .listener = script, .command = "opentutorialdialog"}}}).anchor;
  hud.hintsPlate = &AddTextPlate(scene, *hints.transform, "Hints Plate", {columnWidth / 2.0f, -kHintsCaptionY - kHintsPlateHeight / 2.0f + 0.04f, 0.0f},
               {columnWidth + kGap, kHintsPlateHeight})->transform();
  hud.hintsCaption = &AddLabel(scene, {.name = "LBL_Hints", .setUpBy = hints.objects, .parent = hints.transform, .position = {columnWidth / 2.0f, -kHintsCaptionY, 0.0f},
                   .textId = text::kHintsCaption, .textGroup = common::GameTextGroup::Button, .lineWidth = columnWidth + kEdge,
                   .characterSize = kSmallCharacterSize, .alignment = engine::TextAlignment::Center, .color = kGold})->transform();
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
  hud.check = check;
  check.container->NarrowBelow = kNarrowTallWidth;
  check.container->NarrowScale = kNarrowCheckScale;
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
    highlight->HighlighParts = {AddMover(ring->gameObject(), {.rotationSpeed = {0.0f, 0.0f, kHighlightTurn}, .rotationStep = kHighlightTurnStep})};
    highlight->ObjectSound = AddSound(scene, {.parent = &go->transform(), .file = "highlight.wav"});
    common::RecursiveHelper::SetLayerRecursively(go, common::LayerIndex(common::Layer::Overlay));
  }

  const Anchor zoom = AddAnchor(scene, {.name = "Zoom Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::BottomLeft,
                                        .size = {kButtonSize, kZoomLength + kButtonSize}, .offset = {kEdge, kEdge}});
  views.view->ZoomSlider = AddSlider(scene, {.name = "ZoomSlider", .setUpBy = zoom.objects, .parent = zoom.transform,
                                             .position = {round, -(kZoomLength + kButtonSize) / 2.0f, 0.0f}, .length = kZoomLength});
  hud.zoom = zoom;
  hud.hintButtons = hintButtons;
  // Wide screens keep the corners as built, tall ones stack the controls along the top and bottom
  // edges; the window's shape is in place now, so the board's framing sees where the anchors stand.
  shapes->Arrangements = {NarrowArrangement(hud), TallArrangement(hud), WideArrangement(hud)};
  shapes->ApplyFor(WindowAspect(scene));
  // The zoom slider's length and place across its anchor for a screen of `aspect`.
  const auto fitZoom = [](common::COMP_Slider& slider, float aspect) {
    const bool narrow = aspect < kNarrowAspect;
    FitZoomSlider(slider, aspect < 1.0f ? kShortZoomLength : kZoomLength, narrow ? kButtonSize - kZoomHandleWidth / 2.0f : kButtonSize / 2.0f);
  };
  fitZoom(*views.view->ZoomSlider.get(), WindowAspect(scene));
  script->SetLevelInfoWidthLimit(LevelInfoWidthLimit(WindowAspect(scene)));
  // A new shape while the scene is open frames the board again for it, the zoom kept where the
  // player has the slider.
  shapes->Arranged = [level = level != nullptr ? std::optional<game::DTO_Level>(*level) : std::nullopt,
                      overlay = engine::Ref<common::COMP_View2DOverlay>(views.overlay), view = engine::Ref<common::COMP_View2D>(views.view),
                      curtain = engine::Ref<common::COMP_CameraCurtain>(views.mainCurtain), fitZoom,
                      script = engine::Ref<game::SCRIPT_PlayLevel>(script)](float aspect) {
    if (!overlay || !view) return;
    if (common::COMP_Slider* slider = view->ZoomSlider.get()) fitZoom(*slider, aspect);
    if (script) script->SetLevelInfoWidthLimit(LevelInfoWidthLimit(aspect));
    const float size = BoardCameraSizeFor(level ? &*level : nullptr, aspect, InterfaceBoxes(*overlay, aspect));
    view->SetMaxCameraSize(size);
    if (curtain && curtain->SpriteRenderer) curtain->SpriteRenderer->SetSize(engine::Vec2(2.0f * size * kWidestAspect, 2.0f * size));
    // The walls stay out of the widest view of the new shape.
    if (game::GCOMP_Barrier* barrier = script ? script->Barrier.get() : nullptr) barrier->GrowAroundView(size, aspect);
  };

  // The board in the middle of what the corners leave free (the save notice shows only for a
  // moment, over the board).
  FrameTheBoard(scene, views, level, *script);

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
