/*
 * Gives the game layer's shared state its storage and starting values, and puts it back, with some
 * exceptions, when the game is reloaded. The members are public statics, so any code can write
 * them and no setter guards an update. The node and line colours start from one set of constants
 * that Clear() uses again, so a first start and a reload begin alike. A member added to the class
 * needs a definition here and, unless it is meant to outlive a reload, a line in Clear().
 */
#include "game/shared/Session.h"

namespace game {

namespace {
// The node and line colours before start-up and after a reload.
constexpr engine::Color kPositiveNodeColor = engine::Color::Black();
constexpr engine::Color kNegativeNodeColor = engine::Color::White();
constexpr engine::Color kNeutralNodeColor = engine::Color::Gray();
constexpr engine::Color kNodeMarkerColor = engine::Color::Green();
constexpr engine::Color kNodeRimColor = engine::Color::Green();
constexpr engine::Color kConnectionLineNormalColor = engine::Color::Green();
constexpr engine::Color kConnectionLineProblemColor = engine::Color::Red();
constexpr engine::Color kConnectionLineHandleColor = engine::Color::Blue();
}  // namespace

// The records start as present but blank, so has_value() is true before any data is loaded and
// does not tell a loaded game from none.
std::optional<DTO_Game> Session::DTO_GameFromXML = DTO_Game{};
std::optional<DTO_Game> Session::dto_Game = DTO_Game{};
std::optional<DTO_Chapter> Session::dto_Chapter = DTO_Chapter{};
std::optional<DTO_Level> Session::dto_Level = DTO_Level{};
DTO_Progress Session::dto_Progress;

// Reading an unknown id with operator[] adds a zero entry to these tables; use find() or count()
// where absence matters.
std::map<int, int> Session::ChapterEndStage;
std::map<int, std::map<int, bool>> Session::StageCompletionStatus;
int Session::GameEndChapter = 0;

bool Session::LevelCompleted = false;
bool Session::ChapterCompleted = false;
bool Session::GameCompleted = false;
bool Session::BonusCompleted = false;
AccomplishmentLevel Session::LevelAccomplishment = AccomplishmentLevel::None;
bool Session::PreviouslyCompletedLevel = false;
int Session::IncompatibleAttempts = 0;
int Session::FullConnectionAttempts = 0;
int Session::PreviousHintTextId = 0;

int Session::IntroductionChapters = 0;
int Session::DevelopmentToolsChapterId = 0;
int Session::BonusChapterId = 0;

engine::Color Session::PositiveNodeColor = kPositiveNodeColor;
engine::Color Session::NegativeNodeColor = kNegativeNodeColor;
engine::Color Session::NeutralNodeColor = kNeutralNodeColor;
engine::Color Session::NodeMarkerColor = kNodeMarkerColor;
engine::Color Session::NodeRimColor = kNodeRimColor;
engine::Color Session::ConnectionLineNormalColor = kConnectionLineNormalColor;
engine::Color Session::ConnectionLineProblemColor = kConnectionLineProblemColor;
engine::Color Session::ConnectionLineHandleColor = kConnectionLineHandleColor;
std::shared_ptr<engine::Material> Session::NodePositiveMaterial;
std::shared_ptr<engine::Material> Session::NodeNegativeMaterial;
std::shared_ptr<engine::Material> Session::NodeNeutralMaterial;
std::shared_ptr<engine::Material> Session::NodeMarkerMaterial;
std::shared_ptr<engine::Material> Session::NodeRimMaterial;
std::shared_ptr<engine::Material> Session::ConnectionLineMaterial;
std::shared_ptr<engine::Material> Session::ConnectionLineHandleMaterial;
std::shared_ptr<engine::Material> Session::BarrierMaterial;
std::shared_ptr<engine::Sprite> Session::NodeOrbSprite;
std::shared_ptr<engine::Sprite> Session::NodeRimSprite;
std::shared_ptr<engine::Sprite> Session::NodeMarkerSprite;

std::shared_ptr<engine::Material> Session::StageCardStarMaterial;
std::shared_ptr<engine::Material> Session::StageCardPreviewMaterial;
std::shared_ptr<engine::Material> Session::StageCardCurtainMaterial;
std::shared_ptr<engine::Material> Session::StageCardBackgroundMaterial;
std::shared_ptr<engine::Material> Session::StageCardNodeCountMaterial;
std::shared_ptr<engine::Material> Session::StageCardStageNumberMaterial;
engine::Color Session::StageCardPreviewColor = engine::Color::Clear();
engine::Color Session::StageCardCurtainColor = engine::Color::Clear();
engine::Color Session::StageCardStageNumberColor = engine::Color::Clear();
engine::Color Session::StageCardNodeCountColor = engine::Color::Clear();
std::vector<std::shared_ptr<engine::SpriteAtlas>> Session::StageCardPreviewAtlas;
std::shared_ptr<engine::SpriteAtlas> Session::BonusCardPreviewAtlas;

std::vector<engine::Color> Session::BackgroundColors;
std::vector<engine::Prefab> Session::CameraBackgrounds;
// A shared_ptr to void keeps the deleter of the pointer it was made from, so the art is destroyed
// as its real type although this class does not know it.
std::shared_ptr<const void> Session::ShownBackgroundArt;
int Session::BackgroundIndex = 0;
BackgroundType Session::DefaultBackgroundType = BackgroundType::Color;
int Session::DefaultBackgroundIndex = 0;
engine::Color Session::FallbackCameraBGColor = engine::Color::Clear();
std::optional<std::string> Session::ExportFolder;
std::optional<SaveFailure> Session::LastSaveFailure;
int Session::FailedSaves = 0;

void Session::Clear() {
  // Blank records are assigned instead of calling reset(), so the optionals stay engaged and code
  // that dereferences them after a reload still finds a record.
  dto_Game = DTO_Game{};
  dto_Chapter = DTO_Chapter{};
  dto_Level = DTO_Level{};
  dto_Progress = DTO_Progress{};
  LastSaveFailure.reset();
  // Emptied rather than overwritten, so a chapter or level that the reloaded data no longer has
  // leaves no entry behind.
  ChapterEndStage.clear();
  StageCompletionStatus.clear();
  GameEndChapter = 0;

  PositiveNodeColor = kPositiveNodeColor;
  NegativeNodeColor = kNegativeNodeColor;
  NeutralNodeColor = kNeutralNodeColor;
  NodeMarkerColor = kNodeMarkerColor;
  NodeRimColor = kNodeRimColor;
  ConnectionLineNormalColor = kConnectionLineNormalColor;
  ConnectionLineProblemColor = kConnectionLineProblemColor;
  ConnectionLineHandleColor = kConnectionLineHandleColor;

  // The outcome flags fall together: one left true would carry a finished level's result over into
  // the reloaded game.
  LevelCompleted = false;
  ChapterCompleted = false;
  GameCompleted = false;
  BonusCompleted = false;
  LevelAccomplishment = AccomplishmentLevel::None;
  PreviouslyCompletedLevel = false;

  // Each reset() gives up this class's share only; an object held elsewhere lives until that
  // holder lets go too. The pointers are null from here until they are set again, so nothing may
  // dereference them in between.
  NodePositiveMaterial.reset();
  NodeNegativeMaterial.reset();
  NodeNeutralMaterial.reset();
  NodeRimMaterial.reset();
  ConnectionLineMaterial.reset();
  ConnectionLineHandleMaterial.reset();
  BarrierMaterial.reset();
  StageCardStarMaterial.reset();
  StageCardPreviewMaterial.reset();
  StageCardCurtainMaterial.reset();
  StageCardBackgroundMaterial.reset();
  StageCardNodeCountMaterial.reset();
  StageCardStageNumberMaterial.reset();
  NodeOrbSprite.reset();
  NodeRimSprite.reset();
  NodeMarkerSprite.reset();
  // Until this list is filled again, entry (chapter id - 1) exists for no chapter.
  StageCardPreviewAtlas.clear();

  IncompatibleAttempts = 0;
  FullConnectionAttempts = 0;
  BackgroundColors.clear();
  CameraBackgrounds.clear();
  ShownBackgroundArt.reset();
  BackgroundIndex = 0;
  // Introduction chapters count from id 1, so 0 means that there are none.
  IntroductionChapters = 0;
  DevelopmentToolsChapterId = 0;
  BonusChapterId = 0;
  PreviousHintTextId = 0;
}

}  // namespace game
