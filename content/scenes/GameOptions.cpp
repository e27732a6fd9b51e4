// SCN_GameOptions, build index 5: back, the heading and the player's titles in a strip along the
// top, over one scrolling list of the picture backgrounds (the rotation card last), the colour
// swatches and the sound switch with its label, all over the player's background.
#include "content/scenes/GameOptions.h"

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_TextLabel.h"
#include "common/components/COMP_View2DOverlay.h"
#include "content/Assets.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/AchieverBadge.h"
#include "content/parts/Anchor.h"
#include "content/parts/BackgroundController.h"
#include "content/parts/CornerRow.h"
#include "content/parts/Label.h"
#include "content/parts/Picture.h"
#include "content/parts/SaveNotice.h"
#include "content/parts/ScrollList.h"
#include "content/parts/SceneController.h"
#include "content/parts/Views.h"
#include "content/prefabs/BackgroundCard.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/scenes/SCRIPT_GameOptions.h"
#include "game/shared/Session.h"

namespace content {

namespace {

using namespace theme;
using common::ContainerAlignment;

// The save notice keeps this far from the right edge: the scroll slider runs down it.
constexpr float kSaveNoticeRight = 1.0f;
constexpr float kHeader = kEdge + kButtonSize + kEdge;
constexpr float kHeadingWidth = 6.0f;

// Rows of the list: picture cards, colour swatches, the sound switch. Every item's origin sits at
// the same height above its row's bottom; the rows' heights leave the gaps between them, about half
// a unit between a title and its row and between one row and the next.
constexpr float kItemCentre = 0.8f;
// Seven cells a row at 4:3 are 1.7 wide: a thumbnail of 1.3 leaves room between two frames for the
// chosen card's check, which stands out over its corner.
constexpr float kThumbnailSize = 1.3f;
constexpr float kPictureRowHeight = 1.9f;
constexpr float kPictureCell = 1.7f;
constexpr float kSwatchSize = 1.0f;
// The swatches' section has no title; their row reaches up into its empty title row, so they keep
// the same gap below the pictures as the other rows keep below their titles.
constexpr float kSwatchRowHeight = 1.0f;
constexpr float kSwatchCell = 1.5f;
// Wrapped to more rows (portrait), the swatches' frames (0.06 beyond the swatch all round) keep
// about the gap between touch targets.
constexpr float kSwatchRowGap = kGap + 0.15f;
// A portrait window holds two a row.
constexpr int kFewestPerRow = 2;
constexpr int kMostPerRow = 7;
constexpr float kSoundSize = 1.3f;
constexpr float kSoundRowHeight = 1.8f;
// The switch's label stands right of its face (button units: the face is one wide).
constexpr float kSoundLabelGap = 0.25f;

// A veil over the background, so the list's white titles and labels read over light pictures too:
// dark enough that white text keeps a contrast of about 5:1 over the paper picture and the lightest
// swatch, the lightest backgrounds there are.
constexpr engine::Color kVeil{0.12f, 0.16f, 0.27f, 0.7f};
constexpr int kVeilOrder = kOverlayOrder - 50;

// Above the back button and every interface object behind the list, below the dialogs.
constexpr int kOptionsOrder = kOverlayOrder + 10;

// Half the widest heading ("Opciones" in bold at the title size) and a little room.
constexpr float kHeadingRoom = 1.5f;
// A screen too narrow for the heading centred clear of back (a 9:21 phone) centres it in the room
// between back and the right margin instead.
constexpr float kHeadingNarrowBelow = 2.0f * (kHeadingRoom + kEdge + kButtonSize + kGap);
constexpr float kHeadingNarrowShift = (kButtonSize + kGap) / 2.0f;

// Whether the titles the profile holds would reach into the heading's room at this aspect.
bool TitlesBelowTheHeading(float aspect) {
  const auto& profile = game::Session::dto_Progress.Profile;
  if (!profile || !(profile->Achiever || profile->TopAchiever)) return false;
  const float width = 2.0f * kOverlayCameraSize * aspect;
  if (width < kHeadingNarrowBelow) return width / 2.0f - kEdge - AchieverBadgeSize().x < kHeadingRoom + kHeadingNarrowShift;
  return aspect * kOverlayCameraSize - kEdge - AchieverBadgeSize().x < kHeadingRoom;
}

}  // namespace

void BuildGameOptionsScene(engine::Scene& scene) {
  // Cameras and views: the main view only carries the background; nothing on it takes a touch.
  const Views views = AddViews(scene);
  AddBackgroundController(scene, views);
  OverlayList& overlay = views.overlay->OverlayObjects;
  const float aspect = views.overlayCamera->aspect();
  // The player's titles stand beside the heading; a window too narrow for that (portrait) gives
  // them a row of their own below back, and the list starts under it.
  const float badgeRow = TitlesBelowTheHeading(aspect) ? AchieverBadgeSize().y + kEdge : 0.0f;
  // The list is made before the controller, which hands it the wheel.
  ScrollListDef listDef{.name = "Options", .setUpBy = &overlay, .camera = views.overlayCamera, .top = kHeader + badgeRow,
                        .edge = kEdge, .itemOffset = {0.0f, kItemCentre, 0.0f}};
  const ScrollList list = AddScrollList(scene, listDef);
  // Controller and input.
  const SceneControllerParts controller = AddSceneController(
      scene, {.views = &views, .mainTouchLayers = 0, .wheelListener = &list.container->gameObject()});
  common::COMP_SceneController* sc = controller.controller;
  // Scene script.
  auto* script = scene.CreateObject("Game Options")->AddComponent<game::SCRIPT_GameOptions>();
  script->BackgroundCard = BackgroundCardPrefab();
  script->ColorSampleSprite = LoadSprite(scene, "color_sample.svg");
  script->BackgroundThumbnailSize = kThumbnailSize;
  script->BackgroundItemsPerRow = ItemsPerRowFor(aspect, kPictureCell, kFewestPerRow, kMostPerRow, listDef);
  script->BackgroundItemsRowHeight = kPictureRowHeight;
  script->BackgroundColorSampleSize = kSwatchSize;
  script->ColorItemsPerRow = ItemsPerRowFor(aspect, kSwatchCell, kFewestPerRow, kMostPerRow, listDef);
  script->ColorItemsRowHeight = kSwatchRowHeight;
  script->ColorItemsRowGap = kSwatchRowGap;
  // The rows follow the list's width at every resize.
  script->BackgroundItemCellWidth = kPictureCell;
  script->ColorItemCellWidth = kSwatchCell;
  // Narrower cells (two a row at 9:21) set the cards smaller to fit.
  script->BackgroundItemFitWidth = kPictureCell;
  script->ColorItemFitWidth = kSwatchCell;
  script->FewestItemsPerRow = kFewestPerRow;
  script->MostItemsPerRow = kMostPerRow;
  script->BackgroundRotationThumbnail = LoadSprite(scene, "rotation_thumb.svg");
  script->ItemBorderColor = kPaper;
  script->DefaultbackgroundType = game::BackgroundType::RotationBackground;
  script->OptionsOrderInLayer = kOptionsOrder;
  script->AudioToggleItemsRowHeight = kSoundRowHeight;
  script->AudioOn = LoadSprite(scene, "btn_sound_on.svg");
  script->AudioOff = LoadSprite(scene, "btn_sound_off.svg");
  script->TitlesTextGroup = common::GameTextGroup::Title;
  script->BackgroundTitleTextId = text::kBackgroundTitle;
  script->SoundEffectsTitleTextId = text::kSoundEffectsTitle;
  script->LabelsTextGroup = common::GameTextGroup::Label;
  script->AudioOnLabelTextId = text::kSoundOnLabel;
  script->AudioOffLabelTextId = text::kSoundOffLabel;

  // The sound switch: the list places it in its row; its caption is the label, beside the face.
  {
    common::COMP_Button* toggle =
        AddButton(scene, {.name = "BTN_ToggleAudio", .setUpBy = &list.container->OverlayObjects,
                          .parent = list.container->Content.get(), .size = {kSoundSize, kSoundSize},
                          .face = "btn_sound_on.svg", .listener = script, .command = "toggleAudio",
                          .captionText = "", .captionColor = kPaper});
    engine::Transform& caption = toggle->TextMesh->transform();
    caption.SetLocalPosition(engine::Vec3(0.5f + kSoundLabelGap / kSoundSize, 0.0f, caption.localPosition().z));
    toggle->TextMesh->SetAnchor(engine::TextAnchor::MiddleLeft);
    toggle->TextMesh->SetAlignment(engine::TextAlignment::Left);
    script->BTN_ToggleAudio = toggle;
    // Its lines break short of the slider's column, where a narrow window's list ends ("Sonido
    // activado" in two lines at 9:16 and narrower), again at every resize.
    auto* lines = caption.gameObject().AddComponent<common::COMP_TextLabel>();
    lines->TextMesh = toggle->TextMesh;
    lines->CharacterSize = toggle->TextMesh->characterSize();
    lines->Alignment = engine::TextAlignment::Left;
    lines->Anchor = engine::TextAnchor::MiddleLeft;
    lines->TextColor = kPaper;
    lines->OrderInLayer = toggle->OrderInLayer + 1;
    lines->RightEdgeMargin = kEdge + listDef.sliderColumn;
    // "Sonido activado" at 9:21: "activado" alone is wider than the room beside the switch, so the
    // caption is drawn smaller rather than cut inside the word.
    lines->KeepWordsWhole = true;
    list.container->OverlayObjects.push_back(lines);
    script->LBL_ToggleAudio = lines;
  }

  // Overlay objects: the veil over the whole screen, back top-left, the heading top-centre.
  {
    AddPicture(scene, {.name = "Veil", .parent = &views.overlayCamera->transform(), .file = "camera_curtain.svg",
                       .position = {0.0f, 0.0f, -kCameraZ}, .size = {2.0f * kOverlayCameraSize * kWidestAspect, 2.0f * kOverlayCameraSize},
                       .order = kVeilOrder, .layer = common::Layer::Overlay, .color = kVeil});
  }
  AddCornerRow(scene, {.name = "Back Anchor", .setUpBy = &overlay,
                       .buttons = {{.name = "BTN_Back", .face = "btn_back.svg", .listener = script, .command = "goback"}}});
  const Anchor heading = AddAnchor(scene, {.name = "Heading Anchor", .setUpBy = &overlay, .alignment = ContainerAlignment::TopCenter,
                                           .size = {kHeadingWidth, kButtonSize}, .offset = {0.0f, -kEdge}});
  AddLabel(scene, {.name = "LBL_Heading", .setUpBy = heading.objects, .parent = heading.transform,
                   .position = {kHeadingWidth / 2.0f, -0.1f, 0.0f}, .textId = text::kOptionsHeading,
                   .textGroup = common::GameTextGroup::Title, .lineWidth = kHeadingWidth,
                   .characterSize = kTitleCharacterSize, .alignment = engine::TextAlignment::Center,
                   .style = engine::FontStyle::Bold});
  heading.container->NarrowBelow = kHeadingNarrowBelow;
  heading.container->NarrowOffset = {kHeadingNarrowShift, 0.0f};
  // The player's titles, when there are any, top-right.
  AddAchieverBadge(scene, {.setUpBy = &overlay, .margin = {kEdge, badgeRow > 0.0f ? kHeader : kEdge}});

  // A save that fails as the player goes back is told by the welcome scene; this one serves a
  // failure that the scene is entered with.
  // Bottom-right, left of the scroll slider: the sound switch, the list's last row, sits at the
  // left, and at 4:3 its caption reaches the middle.
  AddSaveNotice(scene, {.setUpBy = &overlay, .controller = controller.controller, .camera = views.overlayCamera,
                        .alignment = ContainerAlignment::BottomRight, .offset = {-kSaveNoticeRight, kEdge}, .width = 5.5f});

  // Links.
  sc->SceneScript = script;
  script->SceneController = sc;
  script->Container = list.container;
}

}  // namespace content
