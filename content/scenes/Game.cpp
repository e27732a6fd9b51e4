// SCN_Game, build index 0: the start-up scene. It holds the two start-up controllers with the
// game's configuration; the common one is created first so that its copy (the language above all)
// is in the session before the game controller loads the progress.
#include "content/scenes/Game.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/components/COMP_GameController.h"
#include "common/components/COMP_SceneController.h"
#include "content/Assets.h"
#include "content/Theme.h"
#include "content/parts/SceneController.h"
#include "content/prefabs/PictureBackground.h"
#include "content/prefabs/SkyAboveTheClouds.h"
#include "content/prefabs/SkyAboveTheStorm.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "game/components/GCOMP_GameController.h"

namespace content {

namespace {

using namespace theme;

// Start-up screen until the start scene opens.
constexpr engine::Color kStartupBackground{0.07f, 0.08f, 0.11f, 1.0f};

// Dialog text and plate.
constexpr float kDialogLineSpacing = 1.0f;
// Wide enough that the longest words of a line keep clear of the plate's rim.
constexpr float kDialogBackgroundEdge = 0.7f;

// The special chapters of assets/data/game/gamedata.xml.
constexpr int kIntroductionChapters = 2;
constexpr int kBonusChapterId = 100;
constexpr int kDevelopmentToolsChapterId = 1000;

// The picture backgrounds in the order the rotation shows them.
std::vector<engine::Prefab> CameraBackgrounds() {
  return {
      PictureBackgroundPrefab({.name = "Dusk hills", .picture = "bg_dusk_hills.svg", .thumbnail = "bg_dusk_hills_thumb.svg",
                               .themeColor = kThemeColorOnDarkPicture}),
      SkyAboveTheCloudsPrefab(),
      PictureBackgroundPrefab({.name = "Lagoon", .picture = "bg_lagoon.svg", .thumbnail = "bg_lagoon_thumb.svg",
                               .themeColor = kThemeColorOnDarkPicture}),
      PictureBackgroundPrefab({.name = "Aurora", .picture = "bg_aurora.svg", .thumbnail = "bg_aurora_thumb.svg",
                               .themeColor = kThemeColorOnDarkPicture}),
      SkyAboveTheStormPrefab(),
      PictureBackgroundPrefab({.name = "Paper", .picture = "bg_paper.svg", .thumbnail = "bg_paper_thumb.svg",
                               .themeColor = kThemeColorOnLightPicture}),
  };
}

// A plain white material: the renderers' own colours (set per type, state or part) tint the art,
// and every renderer of one kind shares it.
std::shared_ptr<engine::Material> Tintable() { return engine::Material::Create(engine::Color::White()); }

// One preview atlas per regular chapter, in chapter id order from 1 (art/previews/chapterN).
std::vector<std::shared_ptr<engine::SpriteAtlas>> ChapterPreviews(const engine::Scene& scene) {
  std::vector<std::shared_ptr<engine::SpriteAtlas>> atlases;
  for (int id = 1; HasArtFolder(scene, "previews/chapter" + std::to_string(id)); ++id) {
    atlases.push_back(LoadAtlas(scene, "previews/chapter" + std::to_string(id)));
  }
  return atlases;
}

void AddCommonController(engine::Scene& scene) {
  auto* c = scene.CreateObject("GameController")->AddComponent<common::COMP_GameController>();
  c->EnableDevLog = false;
  c->TargetFrameRate = kTargetFrameRate;
  c->DialogTransitionType = common::DialogTransitionType::GlideDown;
  c->DialogTransitionSmoothTime = kDialogGlideSeconds;
  c->DialogFont = LoadFont(scene);
  // The text and the plate take their colours from the renderers; the materials only carry them.
  c->DialogTextMaterial = Tintable();
  c->DialogTextColor = kInk;
  c->DialogLineSpacing = kDialogLineSpacing;
  c->DialogFontStyle = engine::FontStyle::Normal;
  c->DialogCharSize = kBodyCharacterSize;
  c->DialogTextAlignment = engine::TextAlignment::Center;
  c->DialogBackgroundMaterial = Tintable();
  c->DialogBackgroundColor = kPaper;
  c->DialogBackgroundEdge = kDialogBackgroundEdge;
  c->ButtonPressScale = kButtonPressScale;
  c->ButtonPressDuration = kButtonPressSeconds;
  c->DefaultGameLanguage = common::Language::en;
  c->DefaultButtonSound = LoadSound(scene, "button_click.wav");
  c->DefaultDialogOpenSound = LoadSound(scene, "dialog_open.wav");
  c->DefaultDialogCloseSound = LoadSound(scene, "dialog_close.wav");
  c->DefaultDialogAcceptBtnSound = LoadSound(scene, "dialog_accept.wav");
  c->DefaultDialogRefuseBtnSound = LoadSound(scene, "dialog_refuse.wav");
  c->DefaultDialogCloseBtnSound = LoadSound(scene, "dialog_close_button.wav");
  c->DefaultSceneFadeInDuration = kSceneFadeSeconds;
  c->DefaultSceneFadeOutDuration = kSceneFadeSeconds;
}

game::GCOMP_GameController* AddGameController(engine::Scene& scene) {
  auto* g = scene.CreateObject("GameControllerGame")->AddComponent<game::GCOMP_GameController>();
  g->NodePositiveMaterial = Tintable();
  g->NodeNegativeMaterial = Tintable();
  g->NodeNeutralMaterial = Tintable();
  g->NodeMarkerMaterial = Tintable();
  g->NodeRimMaterial = Tintable();
  g->BarrierMaterial = Tintable();
  g->ConnectionLineMaterial = Tintable();
  g->ConnectionLineHandleMaterial = Tintable();
  g->StageCardStarMaterial = Tintable();
  g->StageCardPreviewMaterial = Tintable();
  g->StageCardBackgroundMaterial = Tintable();
  g->StageCardCurtainMaterial = Tintable();
  g->StageCardNodeCountMaterial = Tintable();
  g->StageCardStageNumberMaterial = Tintable();
  g->StartScene = common::GameScenes::SCN_Welcome;
  const NodeArt node = LoadNodeArt(scene);
  g->NodeOrbSprite = node.orb;
  g->NodeRimSprite = node.rim;
  g->NodeMarkerSprite = node.marker;
  // Light and dark nodes never join; grey ones join anything.
  g->NodePositiveColor = kPaper;
  // Three steps of lightness, so the types read without colour vision; the darkest is still
  // lighter than the dark board.
  g->NodeNegativeColor = kSlate;
  g->NodeNeutralColor = kGrey;
  g->NodeMarkerColor = kTealLight;
  // A light rim inside the node template's dark edge: on a dark background the rim outlines the
  // node, on a light one the edge does.
  g->NodeRimColor = kPaper;
  g->ConnectionLineNormalColor = kTeal;
  g->ConnectionLineProblemColor = kCoral;
  g->ConnectionLineHandleColor = kGold;
  g->StageCardPreviewColor = engine::Color::White();
  g->StageCardCurtainColor = kSlate;
  g->StageCardStageNumberColor = engine::Color::White();
  g->StageCardNodeCountColor = kInk;
  g->BackgroundColors = {kInk, kSlate, kTeal, kLavender, kSky, kCoral, kPaper};
  g->CameraBackgrounds = CameraBackgrounds();
  g->DefaultBackgroundType = game::BackgroundType::RotationBackground;
  g->DefaultBackgroundIndex = 0;
  g->FallbackCameraBGColor = kInk;
  g->StageCardPreviewAtlas = ChapterPreviews(scene);
  g->BonusCardPreviewAtlas = LoadAtlas(scene, "previews/bonus");
  g->IntroductionChapters = kIntroductionChapters;
  g->BonusChapterId = kBonusChapterId;
  g->DevelopmentToolsChapterId = kDevelopmentToolsChapterId;
  return g;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  StartUpOptions none;
  BuildGameSceneWith(scene, none);
}

void BuildGameSceneWith(engine::Scene& scene, StartUpOptions& startUp) {
  // Cameras and views: one plain camera behind the start-up (or error) screen.
  auto* camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(kStartupBackground);
  // The scene scripts of this scene: the two start-up controllers, the common one first.
  AddCommonController(scene);
  game::GCOMP_GameController* game = AddGameController(scene);
  // Links. The controller is made after the two, so its set-up sees the frame rate and the volume
  // they load.
  game->SceneController = AddSceneController(scene).controller;
  game->LevelToPlay = std::exchange(startUp.levelToPlay, nullptr);
  game->LevelNotPlayable = std::exchange(startUp.levelNotPlayable, nullptr);
  game->UnusableFolder = std::exchange(startUp.unusableFolder, std::nullopt);
}

}  // namespace content
