// SCN_Welcome, build index 1: the main menu over the player's background. The wordmark, play (or
// continue), the level editor and the totals stand in one column in the middle; options top-right
// with the player's titles beside it, the language buttons bottom-left, deleting the progress and
// quitting bottom-right.
#include "content/scenes/Welcome.h"

#include <array>
#include <string>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_ShapeLayout.h"
#include "common/components/COMP_View2DOverlay.h"
#include "content/Assets.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/AchieverBadge.h"
#include "content/parts/Anchor.h"
#include "content/parts/BackgroundController.h"
#include "content/parts/CornerRow.h"
#include "content/parts/Dialog.h"
#include "content/parts/Label.h"
#include "content/parts/Picture.h"
#include "content/parts/SaveNotice.h"
#include "content/parts/SceneController.h"
#include "content/parts/ShapeLayout.h"
#include "content/parts/Views.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/SCRIPT_Welcome.h"

namespace content {

namespace {

using namespace theme;
using common::ContainerAlignment;


// The middle column, in overlay units from the screen's centre (the screen is 10 high).
constexpr float kColumnWidth = 7.4f;
constexpr engine::Vec2 kWordmarkSize{5.5f, 5.5f * 300.0f / 830.0f};
constexpr float kWordmarkY = 2.6f;
constexpr engine::Vec2 kMainButton{3.6f, 1.0f};
constexpr float kMainButtonY = 0.55f;
constexpr engine::Vec2 kEditorButton{3.6f, kButtonSize};
constexpr float kEditorButtonY = -0.75f;

// The totals: a plate with its heading over one slot per counter, the picture left of the number.
constexpr engine::Vec2 kTotalsSize{6.8f, 1.4f};
constexpr float kTotalsY = -2.55f;
// In a window too narrow for the two bottom rows side by side (see kNarrowBelow) the languages stand
// a row higher; the totals rise between them and the editor button, drawn smaller to fit the room.
constexpr float kTotalsNarrowRaise = 0.725f;
constexpr float kTotalsNarrowScale = 0.72f;
// The save notice: wider than the column, so the longest message (Spanish, no permission) takes
// three lines; its plate stands a gap above the languages' row and grows up, clear of the editor
// button with four.
constexpr float kSaveNoticeY = -2.8f;
constexpr float kSaveNoticeWidth = 9.0f;
constexpr float kTotalsHeadingRaise = 0.62f;
constexpr float kTotalsRowY = -0.2f;
constexpr float kTotalSlot = 1.6f;
constexpr float kTotalIcon = 0.55f;

// The language buttons, with the marker on the chosen one's upper right corner (button units).
constexpr float kLanguageSize = 1.1f;
constexpr float kMarkerSize = 0.42f / kLanguageSize;
constexpr engine::Vec3 kMarkerOffset{0.4f, 0.4f, -0.01f};

constexpr engine::Vec2 kDeleteButton{2.9f, kButtonSize};
// A window too narrow for delete and quit side by side at full width (a 9:21 phone) sets delete
// narrower, its caption smaller where it must be to keep this share of the face free at its ends.
constexpr float kLeaveNarrowBelow = kEdge + kDeleteButton.x + kGap + kButtonSize + kEdge;
constexpr float kNarrowDeleteWidth = 2.5f;
constexpr float kDeleteCaptionShare = 0.84f;
// A window narrower than the two bottom rows side by side (the three languages, then delete and
// quit, a gap apart inside the margins) stacks them: a portrait window.
constexpr float kNarrowBelow = kEdge + (3.0f * kLanguageSize + 2.0f * kGap) + kGap + (kDeleteButton.x + kGap + kButtonSize) + kEdge;
// The question is the longest the menu asks (five lines in Spanish at the usual width): wider, it
// keeps to three or four lines and its buttons stand further apart.
constexpr float kDeleteDialogWidth = 8.0f;

struct Total {
  const char* name;
  const char* icon;
  engine::Ref<engine::GameObject> game::SCRIPT_Welcome::*display;
  engine::Ref<common::COMP_Label> game::SCRIPT_Welcome::*counter;
};
// In the order the menu shows them.
constexpr std::array kTotals{
    Total{"CoinsCount", "coin.svg", &game::SCRIPT_Welcome::CoinsCount, &game::SCRIPT_Welcome::CoinCounter},
    Total{"MedalsCount", "medal_plain.svg", &game::SCRIPT_Welcome::MedalsCount, &game::SCRIPT_Welcome::MedalCounter},
    Total{"CupsCount", "cup.svg", &game::SCRIPT_Welcome::CupsCount, &game::SCRIPT_Welcome::CupCounter},
    Total{"CrownsCount", "crown.svg", &game::SCRIPT_Welcome::CrownsCount, &game::SCRIPT_Welcome::CrownCounter},
};

struct LanguageButton {
  const char* name;
  const char* code;
  const char* face;
  engine::Ref<common::COMP_Button> game::SCRIPT_Welcome::*field;
};
constexpr std::array kLanguages{
    LanguageButton{"BTN_En", "en", "btn_lang_en.svg", &game::SCRIPT_Welcome::BTN_En},
    LanguageButton{"BTN_Es", "es", "btn_lang_es.svg", &game::SCRIPT_Welcome::BTN_Es},
    LanguageButton{"BTN_Zh", "zh", "btn_lang_zh.svg", &game::SCRIPT_Welcome::BTN_Zh},
};

// One of the two groups of the main button: a fixed patch in the middle of the screen that the
// script shows or hides.
common::COMP_Container* AddMainButton(engine::Scene& scene, OverlayList& overlay, game::SCRIPT_Welcome* script,
                                      const char* group, const char* name, const char* command, int caption) {
  const Anchor div = AddAnchor(scene, {.name = group, .setUpBy = &overlay, .alignment = ContainerAlignment::Center,
                                       .size = kMainButton, .offset = {0.0f, kMainButtonY}});
  AddButton(scene, {.name = name, .setUpBy = div.objects, .parent = div.transform,
                    .position = {kMainButton.x / 2.0f, -kMainButton.y / 2.0f, 0.0f}, .size = kMainButton,
                    .face = "btn_wide_teal.svg", .listener = script, .command = command, .captionTextId = caption,
                    .captionCharacterSize = kTitleCharacterSize});
  return div.container;
}

}  // namespace

void BuildWelcomeScene(engine::Scene& scene) {
  // Cameras and views: the main view only carries the background; nothing on it takes a touch.
  const Views views = AddViews(scene);
  AddBackgroundController(scene, views);
  // Controller and input.
  const SceneControllerParts controller = AddSceneController(scene, {.views = &views, .mainTouchLayers = 0});
  common::COMP_SceneController* sc = controller.controller;
  // Scene script.
  auto* script = scene.CreateObject("Welcome")->AddComponent<game::SCRIPT_Welcome>();
  OverlayList& overlay = views.overlay->OverlayObjects;
  // First in the list: it sets the leave row for the window's shape before the row lays itself out.
  common::COMP_ShapeLayout* shapes = AddShapeLayout(scene, {.name = "Welcome Shapes", .setUpBy = &overlay});

  // The middle column: wordmark, the main button's two groups, the editor and the totals.
  const float half = kOverlayCameraSize;
  const Anchor column = AddAnchor(scene, {.name = "Menu Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::Center,
                                          .size = {kColumnWidth, 2.0f * half}});
  // From the screen's centre to the column's own units (its origin is the top-left corner).
  const auto at = [half](float x, float y) { return engine::Vec3(kColumnWidth / 2.0f + x, y - half, 0.0f); };
  {
    // On an anchor of its own, drawn smaller where the window is narrower than the wordmark and the
    // safe margins (a portrait phone).
    const Anchor place = AddAnchor(scene, {.name = "Wordmark Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::Center,
                                           .size = kWordmarkSize, .offset = {0.0f, kWordmarkY}});
    place.container->FitWidthMargin = kEdge;
    AddPicture(scene, {.name = "Wordmark", .parent = place.transform, .file = "logo_wordmark.svg",
                       .position = {kWordmarkSize.x / 2.0f, -kWordmarkSize.y / 2.0f, 0.0f}, .size = kWordmarkSize,
                       .order = kOverlayOrder, .layer = common::Layer::Overlay});
  }
  script->DIV_Play = AddMainButton(scene, overlay, script, "DIV_Play", "BTN_Play", "dostart", text::kPlayCaption);
  script->DIV_Continue = AddMainButton(scene, overlay, script, "DIV_Continue", "BTN_Continue", "docontinue", text::kContinueGameCaption);
  AddButton(scene, {.name = "BTN_Editor", .setUpBy = column.objects, .parent = column.transform,
                    .position = at(0.0f, kEditorButtonY), .size = kEditorButton, .listener = script,
                    .command = "doleveleditor", .captionTextId = text::kLevelEditorCaption});
  {
    // An anchor of their own, so that a portrait window, where the languages stand a row higher,
    // can raise them clear of that row and draw them smaller to its width.
    const Anchor place = AddAnchor(scene, {.name = "Totals Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::Center,
                                           .size = kTotalsSize, .offset = {0.0f, kTotalsY}});
    place.container->NarrowBelow = kNarrowBelow;
    place.container->NarrowOffset = {0.0f, kTotalsNarrowRaise};
    place.container->NarrowScale = kTotalsNarrowScale;
    place.container->FitWidthMargin = kEdge;
    engine::GameObject* totals = scene.CreateObject("AchievementsBG", place.transform);
    totals->transform().SetLocalPosition(engine::Vec3(kTotalsSize.x / 2.0f, -kTotalsSize.y / 2.0f, 0.0f));
    totals->SetLayer(common::LayerIndex(common::Layer::Overlay));
    AddPicture(scene, {.name = "Plate", .parent = &totals->transform(), .file = "panel.svg", .size = kTotalsSize,
                       .order = kOverlayOrder - 1, .layer = common::Layer::Overlay});
    AddLabel(scene, {.name = "LBL_Totals", .setUpBy = place.objects, .parent = &totals->transform(),
                     .position = {0.0f, kTotalsHeadingRaise, 0.0f}, .textId = text::kTotalsHeading,
                     .textGroup = common::GameTextGroup::Title, .lineWidth = kTotalsSize.x,
                     .characterSize = kSmallCharacterSize, .alignment = engine::TextAlignment::Center, .color = kPaper});
    for (std::size_t i = 0; i < kTotals.size(); ++i) {
      const Total& t = kTotals[i];
      const float x = (static_cast<float>(i) - 1.5f) * kTotalSlot;
      // Every display starts shown with 0; the script writes the totals that are above it.
      engine::GameObject* display = scene.CreateObject(t.name, &totals->transform());
      display->transform().SetLocalPosition(engine::Vec3(x, kTotalsRowY, 0.0f));
      display->SetLayer(common::LayerIndex(common::Layer::Overlay));
      AddPicture(scene, {.name = "Icon", .parent = &display->transform(), .file = t.icon, .position = {-0.35f, 0.0f, 0.0f},
                         .size = {kTotalIcon, kTotalIcon}, .order = kOverlayOrder, .layer = common::Layer::Overlay});
      script->*t.display = display;
      script->*t.counter = AddLabel(scene, {.name = std::string("LBL_") + t.name, .setUpBy = place.objects,
                                            .parent = &display->transform(),
                                            .position = {0.05f, kBodyCharacterSize * 6.0f, 0.0f}, .text = "0",
                                            .lineWidth = kTotalSlot / 2.0f, .style = engine::FontStyle::Bold});
    }
    script->AchievementsBG = totals;
  }

  // Options top-right.
  AddCornerRow(scene, {.name = "Options Anchor", .setUpBy = &overlay, .corner = ContainerAlignment::TopRight,
                       .buttons = {{.name = "BTN_Options", .face = "btn_options.svg", .listener = script, .command = "dogameoptions"}}});
  // The player's titles, when there are any, beside the options.
  AddAchieverBadge(scene, {.setUpBy = &overlay, .margin = {kEdge + kButtonSize + kGap, kEdge}});

  // The languages bottom-left, each button in its own language.
  CornerRowDef languagesDef{.name = "Languages Anchor", .setUpBy = &overlay, .corner = ContainerAlignment::BottomLeft};
  for (const LanguageButton& l : kLanguages) {
    languagesDef.buttons.push_back({.name = l.name, .size = {kLanguageSize, kLanguageSize}, .face = l.face, .listener = script,
                                    .command = "setlanguage", .arguments = {l.code}});
  }
  const CornerRow languages = AddCornerRow(scene, languagesDef);
  // Drawn a little smaller where the window is narrower than the row and the margins (9:21).
  languages.anchor.container->FitWidthMargin = kEdge;
  for (std::size_t i = 0; i < kLanguages.size(); ++i) script->*kLanguages[i].field = languages.buttons[i];
  script->LanguageMarker = &AddPicture(scene, {.name = "Language Marker", .parent = languages.anchor.transform, .file = "lang_marker.svg",
                                               .size = {kMarkerSize, kMarkerSize}, .order = kOverlayOrder + 5,
                                               .layer = common::Layer::Overlay})
                                ->transform();
  script->LanguageMarkerOffset = kMarkerOffset;

  // Deleting the progress and quitting bottom-right, quit in the corner.
  const CornerRow leave = AddCornerRow(scene, {.name = "Leave Anchor", .setUpBy = &overlay, .corner = ContainerAlignment::BottomRight,
                       .buttons = {{.name = "BTN_DeleteProgress", .size = kDeleteButton, .face = "btn_wide_coral.svg",
                                    .listener = script, .command = "opendeleteprogressdialog",
                                    .captionTextId = text::kDeleteProgressCaption, .captionCharacterSize = kSmallCharacterSize},
                                   {.name = "BTN_Quit", .face = "btn_exit.svg", .listener = script, .command = "quit"}}});
  // A window too narrow for both rows side by side (portrait) stacks them: the languages stand a
  // gap above the leave row.
  languages.anchor.container->NarrowBelow = kNarrowBelow;
  languages.anchor.container->NarrowOffset = {0.0f, leave.size.y + kGap};
  // Narrower still (a 9:21 phone), delete is set narrower so that the row keeps the margins and
  // quit its touch size; narrower than that the row is drawn smaller.
  leave.anchor.container->FitWidthMargin = kEdge;
  {
    using Place = common::COMP_ShapeLayout::AnchorPlace;
    engine::Transform& deleteButton = leave.buttons[0]->transform();
    engine::Transform& quitButton = leave.buttons[1]->transform();
    common::COMP_ShapeLayout::Arrangement narrow;
    common::COMP_ShapeLayout::Arrangement wide{.fromAspect = kLeaveNarrowBelow / (2.0f * kOverlayCameraSize)};
    const common::COMP_Container& row = *leave.anchor.container;
    const float narrowWidth = kNarrowDeleteWidth + kGap + kButtonSize;
    narrow.anchors.push_back(Place{.anchor = leave.anchor.container, .alignment = row.Alignment,
                                   .size = {narrowWidth, leave.size.y}, .offset = row.PositionOffset});
    narrow.items.push_back({.item = &deleteButton, .position = {kNarrowDeleteWidth / 2.0f, -leave.size.y / 2.0f, 0.0f}});
    narrow.items.push_back({.item = &quitButton, .position = {narrowWidth - kButtonSize / 2.0f, -leave.size.y / 2.0f, 0.0f}});
    wide.anchors.push_back(PlaceOf(leave.anchor));
    wide.items.push_back(PlaceOf(deleteButton));
    wide.items.push_back(PlaceOf(quitButton));
    shapes->Arrangements = {std::move(narrow), std::move(wide)};
    const auto fitDelete = [button = engine::Ref<common::COMP_Button>(leave.buttons[0]),
                            wideFrom = shapes->Arrangements[1].fromAspect](float aspect) {
      const float width = aspect < wideFrom ? kNarrowDeleteWidth : kDeleteButton.x;
      if (button) button->Resize({width, kDeleteButton.y}, kSmallCharacterSize, kDeleteCaptionShare);
    };
    const float aspect = WindowAspect(scene);
    shapes->ApplyFor(aspect);
    if (aspect < shapes->Arrangements[1].fromAspect) fitDelete(aspect);
    shapes->Arranged = fitDelete;
  }

  // A save that failed here (the language) or just before (the options) is told in the middle
  // column, below the editor button: the bottom corners hold buttons, which a 4:3 screen brings
  // within reach of a wide message. It may cover the totals for the while it stands.
  AddSaveNotice(scene, {.setUpBy = &overlay, .controller = controller.controller, .camera = views.overlayCamera,
                        .alignment = ContainerAlignment::Center, .offset = {0.0f, kSaveNoticeY}, .width = kSaveNoticeWidth,
                        .narrowLift = 0.0f});

  // Dialogs: all progress goes only after the player unlocks the question.
  script->DeleteProgressDialogIndex = AddDialog(scene, {.name = "DeleteProgressDialog", .controller = sc, .setUpBy = &overlay,
                                                        .listener = script, .textId = text::kDeleteProgressDialog,
                                                        .width = kDeleteDialogWidth, .acceptResponse = "deleteprogressdatafile",
                                                        .acceptCaption = text::kDeleteCaption, .locked = true})
                                          .index;

  // Links.
  sc->SceneScript = script;
  script->SceneController = sc;
}

}  // namespace content
