// SCN_Game, build index 0: the start-up scene. It holds the two start-up controllers with the
// game's configuration; the common one is created first so that its copy (the language above all)
// is in the session before the game controller loads the progress.
#include "content/scenes/Game.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/components/COMP_GameController.h"
#include "common/components/COMP_SceneController.h"
#include "content/prefabs/SceneController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "game/components/GCOMP_GameController.h"

namespace content {

namespace {

constexpr engine::Color Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}

// The palette of docs/art.md.
constexpr engine::Color kInk = Hex(0x1F2A44);
constexpr engine::Color kInkLight = Hex(0x2B3A5C);
constexpr engine::Color kSlate = Hex(0x4A5B7E);
constexpr engine::Color kTeal = Hex(0x2BB3A3);
constexpr engine::Color kTealLight = Hex(0x5FDCCB);
constexpr engine::Color kCoral = Hex(0xF26D5B);
constexpr engine::Color kGold = Hex(0xF6B93B);
constexpr engine::Color kLavender = Hex(0x8E7CC3);
constexpr engine::Color kSky = Hex(0x5BB6E6);
constexpr engine::Color kGrey = Hex(0x9AA5B8);
constexpr engine::Color kPaper = Hex(0xF7F3EA);

// Start-up screen until the start scene opens.
constexpr engine::Color kStartupBackground{0.07f, 0.08f, 0.11f, 1.0f};

// Common configuration: dialogs, buttons, scene fades.
constexpr int kTargetFrameRate = 60;
constexpr float kDialogTransitionSmoothTime = 0.15f;
constexpr float kDialogLineSpacing = 1.0f;
constexpr float kDialogCharacterSize = 0.035f;
constexpr float kDialogBackgroundEdge = 0.4f;
constexpr float kButtonPressScale = 0.9f;
constexpr float kButtonPressDuration = 0.1f;
constexpr float kSceneFadeInDuration = 0.3f;
constexpr float kSceneFadeOutDuration = 0.3f;

// Node art: the 256-pixel canvases are one unit across, the node's width.
constexpr float kNodePixelsPerUnit = 256.0f;

// The special chapters of assets/data/game/gamedata.xml.
constexpr int kIntroductionChapters = 2;
constexpr int kBonusChapterId = 100;
constexpr int kDevelopmentToolsChapterId = 1000;

std::shared_ptr<engine::AudioClip> Sound(const engine::Scene& scene, const char* file) {
  const std::string path = scene.engine().assets().FilePath(std::string("sounds/") + file);
  std::string error;
  auto clip = engine::AudioClip::LoadFile(path, &error);
  if (!clip) engine::DebugLog("SCN_Game: " + error);
  return clip;
}

std::shared_ptr<engine::Sprite> NodeSprite(const engine::Scene& scene, const char* file) {
  return engine::Sprite::LoadSVG(scene.engine().assets().FilePath(std::string("art/") + file), kNodePixelsPerUnit);
}

// One preview atlas per regular chapter, in chapter id order from 1 (art/previews/chapterN).
std::vector<std::shared_ptr<engine::SpriteAtlas>> ChapterPreviews(const engine::Scene& scene) {
  std::vector<std::shared_ptr<engine::SpriteAtlas>> atlases;
  for (int id = 1;; ++id) {
    const std::string folder = scene.engine().assets().FilePath("art/previews/chapter" + std::to_string(id));
    if (!std::filesystem::is_directory(folder)) break;
    atlases.push_back(engine::SpriteAtlas::LoadFolder(folder));
  }
  return atlases;
}

void AddCommonController(engine::Scene& scene) {
  auto* c = scene.CreateObject("GameController")->AddComponent<common::COMP_GameController>();
  c->EnableDevLog = false;
  c->TargetFrameRate = kTargetFrameRate;
  c->DialogTransitionType = common::DialogTransitionType::GlideDown;
  c->DialogTransitionSmoothTime = kDialogTransitionSmoothTime;
  c->DialogFont = engine::Font::LoadDefault(scene.engine().assets().FilePath("fonts"));
  c->DialogTextColor = kInk;
  c->DialogLineSpacing = kDialogLineSpacing;
  c->DialogFontStyle = engine::FontStyle::Normal;
  c->DialogCharSize = kDialogCharacterSize;
  c->DialogTextAlignment = engine::TextAlignment::Center;
  c->DialogBackgroundColor = kPaper;
  c->DialogBackgroundEdge = kDialogBackgroundEdge;
  c->ButtonPressScale = kButtonPressScale;
  c->ButtonPressDuration = kButtonPressDuration;
  c->DefaultGameLanguage = common::Language::en;
  c->DefaultButtonSound = Sound(scene, "button_click.wav");
  c->DefaultDialogOpenSound = Sound(scene, "dialog_open.wav");
  c->DefaultDialogCloseSound = Sound(scene, "dialog_close.wav");
  c->DefaultDialogAcceptBtnSound = Sound(scene, "dialog_accept.wav");
  c->DefaultDialogRefuseBtnSound = Sound(scene, "dialog_refuse.wav");
  c->DefaultDialogCloseBtnSound = Sound(scene, "dialog_close_button.wav");
  c->DefaultSceneFadeInDuration = kSceneFadeInDuration;
  c->DefaultSceneFadeOutDuration = kSceneFadeOutDuration;
}

// A plain white material: the renderers' own colours (set per type, state or part) tint the art,
// and every renderer of one kind shares it.
std::shared_ptr<engine::Material> Tintable() { return engine::Material::Create(engine::Color::White()); }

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
  g->NodeOrbSprite = NodeSprite(scene, "node_orb.svg");
  g->NodeRimSprite = NodeSprite(scene, "node_rim.svg");
  g->NodeMarkerSprite = NodeSprite(scene, "node_marker.svg");
  // Light and dark nodes never join; grey ones join anything.
  g->NodePositiveColor = kPaper;
  g->NodeNegativeColor = kInkLight;
  g->NodeNeutralColor = kGrey;
  g->NodeMarkerColor = kTealLight;
  // A mid-tone rim outlines light nodes on light backgrounds and dark ones on dark backgrounds.
  g->NodeRimColor = kGrey;
  g->ConnectionLineNormalColor = kTeal;
  g->ConnectionLineProblemColor = kCoral;
  g->ConnectionLineHandleColor = kGold;
  g->StageCardPreviewColor = engine::Color::White();
  g->StageCardCurtainColor = kSlate;
  g->StageCardStageNumberColor = engine::Color::White();
  g->StageCardNodeCountColor = kInk;
  g->BackgroundColors = {kInk, kSlate, kTeal, kLavender, kSky, kCoral, kPaper};
  g->DefaultBackgroundType = game::BackgroundType::RotationBackground;
  g->DefaultBackgroundIndex = 0;
  g->FallbackCameraBGColor = kInk;
  g->StageCardPreviewAtlas = ChapterPreviews(scene);
  g->BonusCardPreviewAtlas = engine::SpriteAtlas::LoadFolder(scene.engine().assets().FilePath("art/previews/bonus"));
  g->IntroductionChapters = kIntroductionChapters;
  g->BonusChapterId = kBonusChapterId;
  g->DevelopmentToolsChapterId = kDevelopmentToolsChapterId;
  return g;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  auto* camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(kStartupBackground);
  AddCommonController(scene);
  game::GCOMP_GameController* game = AddGameController(scene);
  // Made after the two controllers, so its set-up sees the frame rate and the volume they load.
  game->SceneController = AddSceneController(scene);
}

}  // namespace content
