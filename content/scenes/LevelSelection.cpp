// SCN_LevelSelection, build index 2: a header strip (back and the current game's counters on the
// left, the level editor and a new game on the right) over one scrolling list with a section per
// chapter, its title above its rows of stage cards, and the scroll slider on the right edge.
#include "content/scenes/LevelSelection.h"

#include <array>
#include <string>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_Slider.h"
#include "common/components/COMP_View2DOverlay.h"
#include "content/Assets.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/Anchor.h"
#include "content/parts/CornerRow.h"
#include "content/parts/Dialog.h"
#include "content/parts/Label.h"
#include "content/parts/Picture.h"
#include "content/parts/SaveNotice.h"
#include "content/parts/ScrollList.h"
#include "content/parts/SceneController.h"
#include "content/parts/Views.h"
#include "content/scenes/LevelSelectionPuzzles.h"
#include "content/prefabs/StageCard.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_LevelSelectionHeader.h"
#include "game/scenes/SCRIPT_LevelSelection.h"

namespace content {

namespace {

using namespace theme;
using common::ContainerAlignment;

constexpr float kHeader = kEdge + kButtonSize + kEdge;
constexpr engine::Vec2 kWideButton{2.5f, kButtonSize};

// Cards: their size on screen, the room between them, and how many a row holds by the aspect.
constexpr float kCardScale = 0.9f;
constexpr float kCardWidth = kStageCardSize.x * kCardScale;
constexpr float kCardHeight = kStageCardSize.y * kCardScale;
constexpr float kCardGap = 0.5f;
constexpr int kFewestCards = 2;
constexpr int kMostCards = 7;
// Above each row, room for the tag and the wobble's corners.
constexpr float kRowHeight = kCardHeight + 0.55f;
constexpr float kCardBottom = 0.25f;

// The editor's and new game's captions keep this share of their face free at its ends.
constexpr float kCaptionShare = 0.84f;

// The counters: one slot per picture and number, on a plate.
constexpr float kCounterSlot = 1.4f;
constexpr float kCounterIcon = 0.45f;
constexpr float kCounterPad = 0.2f;
struct Counter {
  const char* icon;
  const char* name;
  engine::Ref<common::COMP_Label> game::SCRIPT_LevelSelection::*label;
};
constexpr std::array kCounters{
    Counter{"medal_plain.svg", "LBL_MedalCount", &game::SCRIPT_LevelSelection::MedalCountLabel},
    Counter{"coin.svg", "LBL_CoinCount", &game::SCRIPT_LevelSelection::CoinCountLabel},
    Counter{"cup.svg", "LBL_CupCount", &game::SCRIPT_LevelSelection::CupCountLabel},
    Counter{"crown.svg", "LBL_CrownCount", &game::SCRIPT_LevelSelection::CrownCountLabel},
};

// The tag rides on the next card's top edge, its pointer down into the card (card units).
constexpr engine::Vec2 kTagSize{1.5f, 0.525f};
constexpr engine::Vec2 kTagOffset{0.0f, kStageCardSize.y / 2.0f - 0.05f};
// Its text sits in the band above the pointer.
constexpr float kTagTextRaise = 0.04f;
// "Siguiente", the longest, fits the band.
constexpr float kTagCharacterSize = 0.021f;

constexpr float kInitialScrollSeconds = 0.4f;
constexpr float kMedalDelayStep = 0.08f;

}  // namespace

void BuildLevelSelectionScene(engine::Scene& scene) {
  // Cameras and views: the interface alone, on the ink backdrop.
  const Views views = AddViews(scene, {.main = false});
  OverlayList& overlay = views.overlay->OverlayObjects;
  // The header's layout for the window's width comes first: the anchors, the list and its slider
  // take the places it gives them.
  auto* header = scene.CreateObject("Header Layout")->AddComponent<game::GCOMP_LevelSelectionHeader>();
  overlay.push_back(header);
  // The list is made before the controller, which hands it the wheel.
  ScrollListDef listDef{.name = "Stages", .setUpBy = &overlay, .camera = views.overlayCamera, .top = kHeader,
                        .edge = kEdge, .itemCellWidth = kCardWidth + kCardGap, .fewestPerRow = kFewestCards,
                        .mostPerRow = kMostCards, .itemFitWidth = kCardWidth + kGap, .itemRowHeight = kRowHeight,
                        .itemOffset = {0.0f, kCardBottom + kCardHeight / 2.0f, 0.0f}};
  const ScrollList list = AddScrollList(scene, listDef);
  // Controller and input.
  const SceneControllerParts controller =
      AddSceneController(scene, {.views = &views, .wheelListener = &list.container->gameObject()});
  common::COMP_SceneController* sc = controller.controller;
  // Scene script.
  auto* script = scene.CreateObject("Level Selection")->AddComponent<game::SCRIPT_LevelSelection>();
  script->StageCard = StageCardPrefab();
  script->StageCardScale = kCardScale;
  script->TitlesTextGroup = common::GameTextGroup::Title;
  script->IntroTitleTextId = text::kIntroductionTitle;
  script->ChapterTitleTextId = text::kChapterTitle;
  script->BonusTitleTextId = text::kBonusChapterTitle;
  script->NodeCountTitleTextId = text::kNodesWord;
  script->InitialScrollSmoothTime = kInitialScrollSeconds;
  script->CoinDelayIncrement = kMedalDelayStep;
  // The three kinds of section read apart at a glance.
  script->IntroTitleMaterial = engine::Material::Create(kTealLight);
  script->ChapterTitleMaterial = engine::Material::Create(kPaper);
  script->BonusTitleMaterial = engine::Material::Create(kGold);
  ConfigureMyLevelsSection(*script);

  // Overlay objects: back and the counters top-left, the editor and a new game top-right; the
  // header layout puts the counters under them on a narrow screen.
  const float round = kButtonSize / 2.0f;
  const float counters = kCounterPad * 2.0f + kCounterSlot * static_cast<float>(kCounters.size());
  const CornerRow back = AddCornerRow(scene, {.name = "Back Anchor", .setUpBy = &overlay,
                                              .buttons = {{.name = "BTN_Back", .face = "btn_back.svg", .listener = script,
                                                           .command = "goback"}},
                                              .room = counters});
  // The counters' own anchor stands where back's does, the plate in the room after back.
  const Anchor counterAnchor = AddAnchor(scene, {.name = "Counters Anchor", .setUpBy = &overlay,
                                                 .size = back.size, .offset = {kEdge, -kEdge}});
  const float x0 = back.roomLeft;
  {
    const Anchor& left = counterAnchor;
    AddPicture(scene, {.name = "Counters", .parent = left.transform, .file = "panel.svg", .position = {x0 + counters / 2.0f, -round, 0.0f},
                       .size = {counters, kButtonSize}, .order = kOverlayOrder - 1});
    for (std::size_t i = 0; i < kCounters.size(); ++i) {
      const Counter& c = kCounters[i];
      const float slot = x0 + kCounterPad + static_cast<float>(i) * kCounterSlot;
      AddPicture(scene, {.name = std::string("Counter Icon ") + c.icon, .parent = left.transform, .file = c.icon,
                         .position = {slot + kCounterIcon / 2.0f + 0.05f, -round, 0.0f}, .size = {kCounterIcon, kCounterIcon},
                         .order = kOverlayOrder});
      // "0" until the profile has a count of its kind.
      script->*c.label = AddLabel(scene, {.name = c.name, .setUpBy = left.objects, .parent = left.transform,
                                          .position = {slot + kCounterIcon + 0.15f, -round + kBodyCharacterSize * 6.0f, 0.0f},
                                          .text = "0", .lineWidth = kCounterSlot - kCounterIcon - 0.15f,
                                          .style = engine::FontStyle::Bold});
    }
  }
  const CornerRow actions =
      AddCornerRow(scene, {.name = "Actions Anchor", .setUpBy = &overlay, .corner = ContainerAlignment::TopRight,
                           .buttons = {{.name = "BTN_Editor", .size = kWideButton, .listener = script, .command = "editlevel",
                                        .captionTextId = text::kLevelEditorCaption, .captionCharacterSize = kSmallCharacterSize},
                                       {.name = "BTN_NewGame", .size = kWideButton, .face = "btn_wide_coral.svg", .listener = script,
                                        .command = "openstartnewgamedialog", .captionTextId = text::kNewGameCaption,
                                        .captionCharacterSize = kSmallCharacterSize}}});
  header->CountersAnchor = counterAnchor.container;
  header->ActionsAnchor = actions.anchor.container;
  for (common::COMP_Button* button : actions.buttons) header->ActionButtons.emplace_back(button);
  header->List = list.container;
  header->SliderAnchor = list.sliderAnchor;
  header->Slider = list.slider;
  header->Edge = kEdge;
  header->Gap = kGap;
  header->ButtonHeight = kButtonSize;
  header->BackWidth = kButtonSize;
  header->ActionWidth = kWideButton.x;
  header->CaptionCharacterSize = kSmallCharacterSize;
  header->CaptionShare = kCaptionShare;
  header->CountersSize = {counters, kButtonSize};
  header->CountersLeft = x0;
  {
    // The next-stage tag; the script moves it onto the next card.
    engine::SpriteRenderer* sprite = AddPicture(scene, {.name = "Next Stage Tag", .file = "next_stage_tag.svg", .size = kTagSize});
    engine::GameObject* tag = &sprite->gameObject();
    engine::GameObject* text = scene.CreateObject("Next Stage Tag Text", &tag->transform());
    text->transform().SetLocalPosition(engine::Vec3(0.0f, kTagTextRaise, 0.0f));
    auto* mesh = text->AddComponent<engine::TextMesh>();
    mesh->SetFont(LoadFont(scene));
    mesh->SetCharacterSize(kTagCharacterSize);
    mesh->SetFontStyle(engine::FontStyle::Bold);
    mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
    mesh->SetAlignment(engine::TextAlignment::Center);
    mesh->SetColor(engine::Color::White());
    for (engine::GameObject* part : {tag, text}) part->SetLayer(common::LayerIndex(common::Layer::Overlay));
    script->NextStageTag = &tag->transform();
    script->NextStageTagSpriteRenderer = sprite;
    script->NextStageTagTextMesh = mesh;
    script->NextStageTagTextMeshRenderer = mesh;
    script->NextStageTagTextId = text::kNextStageTag;
    script->NextStageTagOffset = kTagOffset;
    script->NextStageTagOrderInLayer = kStageCardTopOrder + 1;
  }

  // A save that failed here (a new game) or just before (leaving a level) is told here, over the
  // cards at the bottom: the header holds the buttons.
  AddSaveNotice(scene, {.setUpBy = &overlay, .controller = controller.controller, .camera = views.overlayCamera});

  // Dialogs.
  script->StartNewGameDialogIndex = AddDialog(scene, {.name = "StartNewGameDialog", .controller = sc, .setUpBy = &overlay,
                                                      .listener = script, .textId = text::kNewGameDialog,
                                                      .acceptResponse = "startnewgame_accept"})
                                        .index;

  // The puzzles section's texts and its size question (LevelSelectionPuzzles.cpp).
  AddPuzzleSection(scene, sc, overlay, *script);

  // Links.
  sc->SceneScript = script;
  script->SceneController = sc;
  script->View2DOverlay = views.overlay;
  script->StagesContainer = list.container;
  script->ScrollSlider = list.slider;
}

}  // namespace content
