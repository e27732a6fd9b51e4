#include "content/prefabs/StageCard.h"

#include <array>
#include <memory>
#include <string>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_AnimatedSprite.h"
#include "common/components/COMP_Label.h"
#include "common/constants/Enums.h"
#include "common/helpers/RecursiveHelper.h"
#include "content/Assets.h"
#include "content/parts/Label.h"
#include "content/parts/Picture.h"
#include "content/parts/PopIn.h"
#include "content/parts/Sound.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_StageCard.h"

namespace content {

namespace {

// Places on the frame, in card units from its centre (the art's 128 pixels are one unit): the
// preview window's middle, the node-count strip and the stage number's badge.
// The figure keeps clear of the medals below it.
constexpr engine::Vec3 kPreviewCentre{0.0f, 0.34f, 0.0f};
constexpr float kPreviewSize = 1.2f;
constexpr engine::Vec3 kNodeCountCentre{0.14f, -0.87f, 0.0f};
constexpr float kNodeCountWidth = 1.35f;
constexpr engine::Vec3 kStageNumberCentre{-0.633f, -0.87f, 0.0f};
// Text heights: a font pixel is a tenth of the character size, DejaVu's line about 117 of them.
constexpr float kNodeCountCharacterSize = 0.024f;
// Two digits still fit the badge.
constexpr float kStageNumberCharacterSize = 0.0175f;
// The medals sit in a row along the bottom of the preview window, the coin last.
constexpr float kMedalRowY = -0.42f;
constexpr float kMedalSpacing = 0.38f;
constexpr float kMedalSize = 0.36f;
constexpr float kMedalPopSeconds = 0.12f;
constexpr float kPreviewGrowSeconds = 0.2f;
// A press shrinks the card a little, quickly.
constexpr float kPressScale = 0.92f;
constexpr float kPressSeconds = 0.06f;
constexpr float kMedalShowSeconds = 0.25f;
// The title of one of the player's own levels runs along the top of the preview window; the reason a
// broken one does not read sits in the window's lower half, below the crack.
constexpr engine::Vec3 kTitleTop{0.0f, 1.01f, 0.0f};
constexpr float kTitleWidth = 1.5f;
constexpr float kTitleCharacterSize = 0.0165f;
constexpr engine::Vec3 kReasonTop{0.0f, -0.05f, 0.0f};
constexpr float kReasonWidth = 1.45f;
constexpr float kReasonCharacterSize = 0.019f;
constexpr engine::Color kTitleColor{0.96f, 0.94f, 0.89f, 1.0f};

// The medals' sparkles draw one above the medals.
enum Order : int { kFrame = kStageCardOrder, kPreview, kText, kMedal, kSparkle, kCurtain };
static_assert(kCurtain <= kStageCardTopOrder);

common::COMP_AnimatedSprite* AddMedal(engine::Scene& scene, engine::Transform& parent, const std::string& name,
                                      const std::string& picture, const std::string& sound, int place) {
  const engine::Vec3 at{(static_cast<float>(place) - 1.5f) * kMedalSpacing, kMedalRowY, 0.0f};
  return AddPopIn(scene, {.name = name, .parent = &parent, .position = at, .picture = picture, .size = kMedalSize,
                          .growSeconds = kMedalPopSeconds, .order = kMedal, .sparkles = true, .sound = sound});
}

engine::GameObject* BuildStageCard(engine::Scene& scene, engine::Transform* parent) {
  engine::GameObject* root = scene.CreateObject("StageCard", parent);
  root->AddComponent<common::BEH_SmoothProperties>();
  root->AddComponent<engine::BoxCollider2D>()->SetSize(kStageCardSize);
  // The frame is drawn by the root itself: as a touch target the card is then as high as its frame,
  // above the scrolling list that holds it.
  auto* frame = root->AddComponent<engine::SpriteRenderer>();
  frame->SetSprite(LoadSprite(scene, "stage_card_frame.svg"));
  frame->SetSize(kStageCardSize);
  frame->SetSortingOrder(kFrame);
  auto* card = root->AddComponent<game::GCOMP_StageCard>();
  engine::Transform& t = root->transform();

  card->PreviewSprite = AddPopIn(scene, {.name = "Preview", .parent = &t, .position = kPreviewCentre, .size = kPreviewSize,
                                          .growSeconds = kPreviewGrowSeconds, .order = kPreview});
  card->NodeCountTextMesh = AddLabel(scene, {.name = "Node Count", .parent = &t,
                                             .position = kNodeCountCentre + engine::Vec3(0.0f, kNodeCountCharacterSize * 6.0f, 0.0f),
                                             .lineWidth = kNodeCountWidth, .characterSize = kNodeCountCharacterSize,
                                             .alignment = engine::TextAlignment::Center, .order = kText});
  card->StageNumberTextMesh = AddLabel(scene, {.name = "Stage Number", .parent = &t,
                                               .position = kStageNumberCentre + engine::Vec3(0.0f, kStageNumberCharacterSize * 6.0f, 0.0f),
                                               .lineWidth = 0.6f, .characterSize = kStageNumberCharacterSize,
                                               .alignment = engine::TextAlignment::Center,
                                               .style = engine::FontStyle::Bold, .order = kText});
  card->NodeCountFont = LoadFont(scene);
  card->StageNumberFont = card->NodeCountFont;
  card->MedalA = AddMedal(scene, t, "Medal A", "star.svg", "medal_pop.wav", 0);
  card->MedalB = AddMedal(scene, t, "Medal B", "star.svg", "medal_pop.wav", 1);
  card->MedalC = AddMedal(scene, t, "Medal C", "star.svg", "medal_pop.wav", 2);
  card->Coin = AddMedal(scene, t, "Coin", "coin.svg", "coin.wav", 3);
  card->MedalShowDelay = kMedalShowSeconds;

  engine::GameObject* curtain = scene.CreateObject("Curtain", &t);
  AddPicture(scene, {.name = "Cover", .parent = &curtain->transform(), .file = "stage_card_curtain.svg", .size = kStageCardSize,
                     .order = kCurtain});
  curtain->SetActive(false);
  card->Curtain = curtain;

  // Only the player's own levels show these.
  card->TitleTextMesh = AddLabel(scene, {.name = "Title", .parent = &t, .position = kTitleTop, .lineWidth = kTitleWidth,
                                         .characterSize = kTitleCharacterSize, .alignment = engine::TextAlignment::Center,
                                         .color = kTitleColor, .order = kSparkle});
  // A polygon id breaks after its date in every language.
  card->TitleTextMesh->WrapByWordOnly = true;
  card->TitleTextMesh->gameObject().SetActive(false);
  engine::GameObject* broken = scene.CreateObject("Broken", &t);
  AddPicture(scene, {.name = "Crack", .parent = &broken->transform(), .file = "stage_card_broken.svg", .size = kStageCardSize,
                     .order = kMedal});
  broken->SetActive(false);
  card->Broken = broken;
  card->BrokenTextMesh = AddLabel(scene, {.name = "Reason", .parent = &t, .position = kReasonTop, .lineWidth = kReasonWidth,
                                          .characterSize = kReasonCharacterSize, .alignment = engine::TextAlignment::Center,
                                          .color = kTitleColor, .order = kSparkle});
  card->BrokenTextMesh->gameObject().SetActive(false);

  card->SelectedSound = AddSound(scene, {.name = "Selected Sound", .parent = &t, .file = "card_selected.wav"});
  card->ShakeSound = AddSound(scene, {.name = "Shake Sound", .parent = &t, .file = "card_shake.wav"});
  card->PressScale = kPressScale;
  card->PressDuration = kPressSeconds;
  // The interface's layer from the start: a card outside a list is drawn by the overlay camera too.
  common::RecursiveHelper::SetLayerRecursively(root, common::LayerIndex(common::Layer::Overlay));
  return root;
}

}  // namespace

engine::Prefab StageCardPrefab() { return engine::Prefab{"GPREF_StageCard", &BuildStageCard}; }

}  // namespace content
