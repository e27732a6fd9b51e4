// SCN_LevelCompletion, build index 4: the won level's card large in the middle with its medals
// popping in, the heading and the praise above it, the tip on a plate below; one wide continue
// button bottom-right steps through the reward panels (the chapter cup, the crown with the credits
// rolling up the left side, the achiever or top-achiever badge) and then leaves.
#include "content/scenes/LevelCompletion.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/behaviours/BEH_SimpleAnimation.h"
#include "common/components/COMP_AnimatedSprite.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_CreditsRoll.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/constants/Enums.h"
#include "content/Assets.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/Anchor.h"
#include "content/parts/CornerRow.h"
#include "content/parts/Label.h"
#include "content/parts/Mover.h"
#include "content/parts/Picture.h"
#include "content/parts/PopIn.h"
#include "content/parts/SaveNotice.h"
#include "content/parts/SceneController.h"
#include "content/parts/Views.h"
#include "content/prefabs/StageCard.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_LevelCompletionLayout.h"
#include "game/components/GCOMP_StageCard.h"
#include "game/scenes/SCRIPT_LevelCompletion.h"
#include "game/scenes/SCRIPT_LevelSelection.h"
#include "game/shared/Session.h"

namespace content {

namespace {

using namespace theme;
using common::ContainerAlignment;
using Script = game::SCRIPT_LevelCompletion;

constexpr float kScreenHeight = 2.0f * kOverlayCameraSize;
constexpr engine::Vec2 kContinueSize{3.0f, kButtonSize};

// The level panel, top to bottom (y from the screen's top edge): heading, praise, card, tip plate.
constexpr float kLevelPanelWidth = 9.4f;
constexpr float kHeadingTop = 0.4f;
constexpr float kPraiseTop = 1.15f;
constexpr float kCardScale = 1.7f;
constexpr float kCardTop = 2.25f;
// Room for the heading and three lines of body text, what the longest tip (in Spanish) takes.
constexpr float kTipHeight = 2.3f;
constexpr float kTipPad = 0.3f;
// The tip starts this far below the top of its heading.
constexpr float kTipHeadingLine = 0.4f;
// The won card shows neither its node count nor its stage number, so it wears a frame without the
// strip and the badge that carry them: its paper ends below the preview window, with a gold edge,
// at pixels 10 to 252 of the frame's 320 (its canvas keeps the level selection's frame size).
constexpr const char* kWonFrame = "stage_card_frame_won.svg";
constexpr float kWonFrameTop = kStageCardSize.y * (0.5f - 10.0f / 320.0f);
constexpr float kWonFrameHeight = kStageCardSize.y * (242.0f / 320.0f);
constexpr float kTipGap = 0.4f;
// A portrait window's column: a little closer than the wide panel, the tip's plate with a thinner
// padding right below the card's touch area (its canvas reaches about half a unit below the paper,
// and no text may lie on what a tap reaches), and the card set down to this scale where the room
// is short (the longest Spanish tips at 9:21).
constexpr float kNarrowHeadingGap = 0.1f;
constexpr float kNarrowPraiseGap = 0.2f;
constexpr float kNarrowTipPad = 0.2f;
constexpr float kCardTouchHeight = kWonFrameTop + kStageCardSize.y / 2.0f;
constexpr float kNarrowCardScale = 0.75f;
constexpr float kTipTop = kCardTop + kWonFrameHeight * kCardScale + kTipGap;
// The preview pops from this fraction of the card up to its window's size.
constexpr float kPreviewStartScale = 0.3f;
constexpr float kMedalsDelay = 0.6f;

// A reward panel: its title over its picture; the crown's stands right of the credits' column.
// Wide enough that a Chinese title keeps its closing mark on its line.
constexpr float kRewardWidth = 8.4f;
// The title and the picture stand together as one group a little above the middle: a title of up to
// three lines (the Spanish top achiever's) still clears the picture.
constexpr float kRewardTitleTop = 1.5f;
constexpr float kRewardPicture = 3.6f;
constexpr float kRewardPictureCentre = 5.5f;
constexpr float kCrownShift = 1.6f;
constexpr float kRewardGrowSeconds = 0.25f;
struct Reward {
  const char* panel;
  const char* title;
  const char* picture;
  int titleTextId;
  float shift;
  engine::Ref<common::COMP_Container> Script::*container;
  engine::Ref<common::COMP_Label> Script::*label;
  int Script::*textId;
};
constexpr std::array kRewards{
    Reward{"ChapterCompletion", "LBL_ChapterCompletionTitle", "cup.svg", text::kChapterCompleteLabel, 0.0f, &Script::ChapterCompletion,
           &Script::LBL_ChapterCompletionTitle, &Script::ChapterCompletionTitleTextId},
    Reward{"GameCompletion", "LBL_GameCompletionTitle", "crown.svg", text::kGameCompleteLabel, kCrownShift, &Script::GameCompletion,
           &Script::LBL_GameCompletionTitle, &Script::GameCompletionTitleTextId},
    Reward{"BonusCompletionAchiever", "LBL_AchieverCompletionTitle", "achiever_badge.svg", text::kAchieverCompleteLabel, 0.0f,
           &Script::BonusCompletionAchiever, &Script::LBL_AchieverCompletionTitle, &Script::AchieverCompletionTitleTextId},
    Reward{"BonusCompletionTopAchiever", "LBL_TopAchieverCompletionTitle", "top_achiever_badge.svg", text::kTopAchieverCompleteLabel, 0.0f,
           &Script::BonusCompletionTopAchiever, &Script::LBL_TopAchieverCompletionTitle,
           &Script::TopAchieverCompletionTitleTextId},
};

// The credits: each title's people (names of the game's parts are not translated).
constexpr float kCreditsSeconds = 24.0f;
constexpr float kCreditsLeft = 0.5f;
const std::vector<std::string> kCreditPeople{
    "The Polylink team",     "The Polylink team", "The Polylink team",
    "The Polylink team",     "The Polylink team", "The Polylink team",
    "Everyone who played",   "SDL|Box2D|pugixml|GLM|DejaVu and WenQuanYi fonts"};

// The praises of medals I to IV, and the credit titles in the roll's order.
constexpr std::array kPraises{text::kMedalIPraise, text::kMedalIIPraise, text::kMedalIIIPraise, text::kMedalIVPraise};
constexpr std::array kCreditTitles{text::kGameDesignCredit,  text::kProgrammingCredit, text::kLevelDesignCredit,
                                   text::kArtCredit,         text::kSoundCredit,       text::kTranslationCredit,
                                   text::kTestingCredit,     text::kSpecialThanksCredit};

// The card of the level in play, named as the level selection names it, in its won frame whose top
// edge stands at `top` (panel units, downwards from the panel's top).
game::GCOMP_StageCard* AddWonCard(engine::Scene& scene, engine::Transform* parent, float x, float top) {
  engine::GameObject* root = scene.Instantiate(StageCardPrefab(), parent);
  if (root == nullptr) return nullptr;
  if (auto* frame = root->GetComponent<engine::SpriteRenderer>()) frame->SetSprite(LoadSprite(scene, kWonFrame));
  if (game::Session::dto_Chapter && game::Session::dto_Level) {
    root->SetName("Card " + game::SCRIPT_LevelSelection::LevelKey(game::Session::dto_Chapter->id, game::Session::dto_Level->id));
  }
  root->transform().SetLocalPosition(engine::Vec3(x, -top - kWonFrameTop * kCardScale, 0.0f));
  root->transform().SetLocalScale(engine::Vec3(kCardScale));
  return root->GetComponent<game::GCOMP_StageCard>();
}

common::COMP_CreditsRoll* AddCredits(engine::Scene& scene, OverlayList& overlay, engine::ClipArea2D*& window) {
  // The roll rises in a window of the screen; in portrait, only below the centred crown.
  engine::GameObject* windowObject = scene.CreateObject("Credits Window");
  windowObject->SetLayer(common::LayerIndex(common::Layer::Overlay));
  window = windowObject->AddComponent<engine::ClipArea2D>();
  window->SetEnabled(false);
  engine::GameObject* go = scene.CreateObject("Credits", &windowObject->transform());
  auto* roll = go->AddComponent<common::COMP_CreditsRoll>();
  roll->RollDuration = kCreditsSeconds;
  roll->LeftMargin = kCreditsLeft;
  roll->OrderInLayer = kOverlayOrder;
  roll->TitleTextGroup = common::GameTextGroup::CreditTitle;
  for (const text::TextId& title : kCreditTitles) roll->TitleTextId.push_back(title);
  roll->Recipient = kCreditPeople;
  roll->ClosingLineTextId = text::kClosingLineCredit;
  roll->CreditSeparation = 0.5f;
  roll->TitleColor = kGold;
  roll->TitleFontStyle = engine::FontStyle::Bold;
  // The roll draws its texts at half the font size the labels use, so its sizes are doubled to
  // match the scene's body, small and title texts.
  roll->TitleCharacterSize = 2.0f * kBodyCharacterSize;
  roll->TitleLineSpacing = 1.0f;
  roll->TitleBottomMargin = 0.1f;
  roll->RecipientColor = kPaper;
  roll->RecipientCharacterSize = 2.0f * kSmallCharacterSize;
  roll->RecipientLineSpacing = 1.1f;
  roll->ClosingLineColor = kTealLight;
  roll->ClosingLineFontStyle = engine::FontStyle::Bold;
  roll->ClosingLineCharacterSize = 2.0f * kBodyCharacterSize;
  roll->ClosingLineLineSpacing = 1.0f;
  roll->TextMaterial = engine::Material::Create(engine::Color::White());
  roll->TextFont = LoadFont(scene);
  roll->SimpleAnimation = AddMover(*go);
  overlay.push_back(roll);
  return roll;
}

}  // namespace

void BuildLevelCompletionScene(engine::Scene& scene) {
  // Cameras and views: the interface alone, on the ink backdrop.
  const Views views = AddViews(scene, {.main = false});
  // Controller and input.
  const SceneControllerParts controller = AddSceneController(scene, {.views = &views});
  common::COMP_SceneController* sc = controller.controller;
  // Scene script.
  auto* script = scene.CreateObject("Level Completion")->AddComponent<Script>();
  script->PreviewImageScale = kPreviewStartScale;
  script->Accomplishment1TextId = kPraises[0];
  script->Accomplishment2TextId = kPraises[1];
  script->Accomplishment3TextId = kPraises[2];
  script->Accomplishment4TextId = kPraises[3];
  script->MedalsDelay = kMedalsDelay;
  {
    engine::GameObject* go = scene.CreateObject("Completion Sound");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(LoadSound(scene, "level_complete.wav"));
    script->Accomplishment0Sound = source;
  }
  OverlayList& overlay = views.overlay->OverlayObjects;

  // The level panel, laid out for the window's shape before its anchor (a portrait window wraps it
  // into one column at full size).
  auto* layout = scene.CreateObject("Level Panel Layout")->AddComponent<game::GCOMP_LevelCompletionLayout>();
  overlay.push_back(layout);
  const float mid = kLevelPanelWidth / 2.0f;
  const Anchor level = AddAnchor(scene, {.name = "LevelCompletion", .setUpBy = &overlay, .alignment = ContainerAlignment::Center,
                                         .size = {kLevelPanelWidth, kScreenHeight}});
  layout->Heading = AddLabel(scene, {.name = "LBL_Heading", .setUpBy = level.objects, .parent = level.transform, .position = {mid, -kHeadingTop, 0.0f},
                   .textId = text::kLevelCompleteHeading, .textGroup = common::GameTextGroup::Title, .lineWidth = kLevelPanelWidth,
                   .characterSize = kTitleCharacterSize, .alignment = engine::TextAlignment::Center,
                   .style = engine::FontStyle::Bold, .color = kGold});
  script->LBL_Praise = AddLabel(scene, {.name = "LBL_Praise", .setUpBy = level.objects, .parent = level.transform,
                                        .position = {mid, -kPraiseTop, 0.0f}, .textGroup = common::GameTextGroup::Praise,
                                        .lineWidth = kLevelPanelWidth, .alignment = engine::TextAlignment::Center});
  script->StageCard = AddWonCard(scene, level.transform, mid, kCardTop);
  layout->TipPlate = AddPicture(scene, {.name = "Tip Plate", .parent = level.transform, .file = "panel.svg",
                                        .position = {mid, -kTipTop - kTipHeight / 2.0f, 0.0f}, .size = {kLevelPanelWidth, kTipHeight},
                                        .order = kOverlayOrder - 1});
  const float tipWidth = kLevelPanelWidth - 2.0f * kTipPad;
  layout->TipHeading = AddLabel(scene, {.name = "LBL_TipHeading", .setUpBy = level.objects, .parent = level.transform,
                   .position = {kTipPad, -kTipTop - kTipPad, 0.0f}, .textId = text::kTipHeading,
                   .textGroup = common::GameTextGroup::Title, .lineWidth = tipWidth, .characterSize = kSmallCharacterSize,
                   .style = engine::FontStyle::Bold, .color = kGold});
  script->LBL_Tip = AddLabel(scene, {.name = "LBL_Tip", .setUpBy = level.objects, .parent = level.transform,
                                     .position = {kTipPad, -kTipTop - kTipPad - kTipHeadingLine, 0.0f},
                                     .textGroup = common::GameTextGroup::Tip, .lineWidth = tipWidth});
  script->LevelCompletion = level.container;
  layout->Panel = level.container;
  layout->Praise = script->LBL_Praise;
  layout->Tip = script->LBL_Tip;
  if (script->StageCard) layout->Card = &script->StageCard->transform();
  layout->Edge = kEdge;
  layout->BottomRow = kEdge + kContinueSize.y + kGap;
  layout->CardHeight = kCardTouchHeight * kCardScale;
  layout->CardTopToOrigin = kWonFrameTop * kCardScale;
  layout->MinCardScale = kNarrowCardScale;
  layout->HeadingGap = kNarrowHeadingGap;
  layout->PraiseGap = kNarrowPraiseGap;
  layout->CardGap = 0.0f;
  layout->TipPad = kNarrowTipPad;
  layout->TipHeadingLine = kTipHeadingLine;
  layout->TipSmallCharacterSize = kSmallCharacterSize;
  layout->PictureSize = kRewardPicture;
  layout->RewardSmallCharacterSize = kBodyCharacterSize;
  script->Layout = layout;
  // Narrower than the narrowest column (below 9:21) the panel is drawn smaller to fit.
  level.container->FitWidthMargin = kEdge;

  // The reward panels; the script shows one at a time.
  for (const Reward& r : kRewards) {
    const Anchor panel = AddAnchor(scene, {.name = r.panel, .setUpBy = &overlay, .alignment = ContainerAlignment::Center,
                                           .size = {kRewardWidth, kScreenHeight}, .offset = {r.shift, 0.0f}});
    script->*r.label = AddLabel(scene, {.name = r.title, .setUpBy = panel.objects, .parent = panel.transform,
                                        .position = {kRewardWidth / 2.0f, -kRewardTitleTop, 0.0f}, .lineWidth = kRewardWidth,
                                        .characterSize = kTitleCharacterSize, .alignment = engine::TextAlignment::Center,
                                        .style = engine::FontStyle::Bold, .color = kGold});
    // The reward pops in with a burst and a chime when its panel first shows.
    common::COMP_AnimatedSprite* picture = AddPopIn(scene, {.name = std::string("Reward ") + r.picture, .parent = panel.transform,
                     .position = {kRewardWidth / 2.0f, -kRewardPictureCentre, 0.0f}, .picture = r.picture,
                     .size = kRewardPicture, .growSeconds = kRewardGrowSeconds, .sparkles = true, .sparkleCount = 24,
                     .sparkleSize = 0.18f, .sparkleSpeed = 0.9f, .sound = "coin.wav", .playAtStart = 0.0f});
    script->*r.container = panel.container;
    script->*r.textId = r.titleTextId;
    layout->Rewards.push_back({.panel = panel.container, .title = script->*r.label, .picture = &picture->transform()});
  }
  engine::ClipArea2D* creditsWindow = nullptr;
  script->CreditsRoll = AddCredits(scene, overlay, creditsWindow);
  layout->CreditsWindow = creditsWindow;
  for (std::size_t i = 0; i < kRewards.size(); ++i) {
    if (std::string_view(kRewards[i].panel) == "GameCompletion") layout->CreditsBelowReward = static_cast<int>(i);
  }

  // Continue, bottom-right.
  AddCornerRow(scene, {.name = "Exit Anchor", .setUpBy = &overlay, .corner = ContainerAlignment::BottomRight,
                       .buttons = {{.name = "BTN_Exit", .size = kContinueSize, .face = "btn_wide_teal.svg", .listener = script,
                                    .command = "exit", .captionTextId = text::kCompletionContinueCaption}}});

  // A win whose save failed is told here. Bottom-left, clear of the continue button at 4:3 too,
  // and wide enough for two lines, which keeps it below the tip's panel.
  AddSaveNotice(scene, {.setUpBy = &overlay, .controller = controller.controller, .camera = views.overlayCamera,
                        .alignment = ContainerAlignment::BottomLeft, .offset = {kEdge, kEdge}, .width = 8.0f});

  // Links.
  sc->SceneScript = script;
  script->SceneController = sc;
}

}  // namespace content
