/*
 * Takes the game from launch to its first scene, or to a text screen when it cannot go on. Awake
 * publishes the configured art, colours and chapter ids in Session; Start then shows the folder
 * screen, moves to the start scene or shows the error screen. Loading runs as a chain that stops
 * at its first failure, where Fail keeps the code and message the error screen is built from.
 * Awake has to come before Start, because the chapter tables skip and sort out chapters by the ids
 * it publishes.
 */
#include "game/components/GCOMP_GameController.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include "common/components/COMP_SceneController.h"
#include "common/devtools/DEV_Log.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_ProgressRestore.h"
#include "game/components/GCOMP_ScreenTextFit.h"
#include "game/scenes/SCRIPT_Welcome.h"
#include "game/shared/Methods.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace game {

namespace {
constexpr std::string_view kSender = "GCOMP_GameController";
constexpr const char* kGameDataMessage = "There was an error while loading the game data.";
constexpr const char* kGameTextMessage = "There was an error while loading the game text data.";
constexpr const char* kProgressMessage = "There was an error while loading the progress data.";

// The error screen: gray text, centred, on solid black.
constexpr float kErrorTextOffsetZ = 1.0f;
constexpr float kErrorTextCharacterSize = 0.04f;
constexpr int kErrorTextFontSize = 100;
}  // namespace

// Session is how objects built later reach these values without a reference to this component:
// GCOMP_ConnectionLine::Setup, for one, takes its material and normal colour from there. A line
// set up before this has run would be drawn with whatever Session held until then.
void GCOMP_GameController::Awake() {
  Session::NodeOrbSprite = NodeOrbSprite;
  Session::NodeRimSprite = NodeRimSprite;
  Session::NodeMarkerSprite = NodeMarkerSprite;
  Session::NodePositiveMaterial = NodePositiveMaterial;
  Session::NodeNegativeMaterial = NodeNegativeMaterial;
  Session::NodeNeutralMaterial = NodeNeutralMaterial;
  Session::NodeMarkerMaterial = NodeMarkerMaterial;
  Session::NodeRimMaterial = NodeRimMaterial;
  Session::BarrierMaterial = BarrierMaterial;
  Session::ConnectionLineMaterial = ConnectionLineMaterial;
  Session::ConnectionLineHandleMaterial = ConnectionLineHandleMaterial;
  Session::StageCardStarMaterial = StageCardStarMaterial;
  Session::StageCardPreviewMaterial = StageCardPreviewMaterial;
  Session::StageCardBackgroundMaterial = StageCardBackgroundMaterial;
  Session::StageCardCurtainMaterial = StageCardCurtainMaterial;
  Session::StageCardNodeCountMaterial = StageCardNodeCountMaterial;
  Session::StageCardStageNumberMaterial = StageCardStageNumberMaterial;
  Session::StageCardPreviewColor = StageCardPreviewColor;
  Session::StageCardCurtainColor = StageCardCurtainColor;
  Session::StageCardStageNumberColor = StageCardStageNumberColor;
  Session::StageCardNodeCountColor = StageCardNodeCountColor;
  Session::PositiveNodeColor = NodePositiveColor;
  Session::NegativeNodeColor = NodeNegativeColor;
  Session::NeutralNodeColor = NodeNeutralColor;
  Session::NodeMarkerColor = NodeMarkerColor;
  Session::NodeRimColor = NodeRimColor;
  Session::ConnectionLineNormalColor = ConnectionLineNormalColor;
  Session::ConnectionLineProblemColor = ConnectionLineProblemColor;
  Session::ConnectionLineHandleColor = ConnectionLineHandleColor;
  Session::BackgroundColors = BackgroundColors;
  Session::CameraBackgrounds = CameraBackgrounds;
  Session::DefaultBackgroundType = DefaultBackgroundType;
  Session::DefaultBackgroundIndex = DefaultBackgroundIndex;
  Session::FallbackCameraBGColor = FallbackCameraBGColor;
  Session::DevelopmentToolsChapterId = DevelopmentToolsChapterId;
  Session::BonusChapterId = BonusChapterId;
  Session::IntroductionChapters = IntroductionChapters;
  Session::StageCardPreviewAtlas = StageCardPreviewAtlas;
  Session::BonusCardPreviewAtlas = BonusCardPreviewAtlas;
}

void GCOMP_GameController::Start() {
  // Tested before loading, so that LoadProgressData never runs on a folder that cannot be used.
  if (UnusableFolder) {
    ShowFolderProblem();
    return;
  }
  if (LoadGameStatusToSession()) {
    MoveToStartScene();
    return;
  }
  // The player sees only the code; the log keeps it too so it can be reported.
  engine::DebugLog("Start-up failed: " + _errorMsg + " [" + _errorCode + "]");
  BuildErrorScreen();
}

// The constant false lets a loading step record its failure and leave in one return statement.
// BuildErrorScreen later decides by the stored code whether to offer a restore, so a new code has
// to be considered there too.
bool GCOMP_GameController::Fail(const char* code, const char* message) {
  _errorCode = code;
  _errorMsg = message;
  return false;
}

// The chapter tables come last because they read both the working copy of the game data and the
// loaded progress. Since the first failure returns at once, the code on the error screen names the
// earliest step that failed, not the last.
bool GCOMP_GameController::LoadGameStatusToSession() {
  engine::Engine& e = engine();
  if (!PersistentData::LoadGameData(e.assets())) return Fail("EC004", kGameDataMessage);
  if (!PersistentData::LoadProgressData(e)) return Fail("EC003", kProgressMessage);
  if (!PersistentData::LoadGameText(e.assets())) return Fail("EC002", kGameTextMessage);
  // Scenes read chapters and levels from this working copy; the parsed data stays untouched.
  Session::dto_Game = Session::DTO_GameFromXML;
  return BuildChapterTables();
}

bool GCOMP_GameController::BuildChapterTables() {
  // Completed levels by the profile: chapter id -> (level id -> completed).
  std::map<int, std::map<int, bool>> completed;
  // The player's own levels, by chapter and polygon id: each at most once too.
  std::set<std::pair<int, std::string>> ownLevels;
  // Without a profile both tables stay empty and the levels below are recorded as not completed.
  if (Session::dto_Progress.Profile) {
    for (const DTO_Accomplishment& a : Session::dto_Progress.Profile->Accomplishments) {
      if (a.PolygonId) {
        // An entry with a polygon id is checked for repeats and then left out of the completed
        // table, so its LevelId never marks a built-in level as done.
        if (!ownLevels.emplace(a.ChapterId, *a.PolygonId).second) return Fail("EC006", kGameDataMessage);
        continue;
      }
      auto& levels = completed[a.ChapterId];
      // A level of 0 is stored as false but still takes the key. Two entries for chapter 2, level
      // 5 therefore fail with EC006 even when they agree.
      if (!levels.emplace(a.LevelId, a.AccomplishmentLevel >= 1).second) return Fail("EC006", kGameDataMessage);
    }
  }

  int gameEndChapter = 0;
  for (const DTO_Chapter& chapter : Session::dto_Game->Chapters) {
    if (chapter.id == Session::DevelopmentToolsChapterId) continue;
    // The last matching chapter in list order wins, not the highest id: with ids 1, 2, 4, 3 and a
    // bonus chapter 9 at the end, the result is 3. It stays 0 when the list holds nothing but the
    // development and bonus chapters.
    if (chapter.id != Session::BonusChapterId) gameEndChapter = chapter.id;
    // Also follows list order; a chapter without levels is entered with end stage 0.
    int lastLevelId = 0;
    for (const DTO_Level& level : chapter.Levels) {
      lastLevelId = level.id;
      bool done = false;
      if (auto c = completed.find(chapter.id); c != completed.end()) {
        if (auto l = c->second.find(level.id); l != c->second.end()) done = l->second;
      }
      // Levels the profile does not mention get an entry too, with false. A repeated level id
      // makes emplace refuse and ends start-up; since nothing here clears the Session tables,
      // filling them a second time would fail the same way.
      if (!Session::StageCompletionStatus[chapter.id].emplace(level.id, done).second) return Fail("EC005", kGameDataMessage);
    }
    // Two chapters with the same id that share a level id already stop above with EC005; EC001 is
    // left for doubles whose level ids differ or that have no levels.
    if (!Session::ChapterEndStage.emplace(chapter.id, lastLevelId).second) return Fail("EC001", kGameDataMessage);
  }
  Session::GameEndChapter = gameEndChapter;
  return true;
}

std::string GCOMP_GameController::ErrorScreenText() const {
  constexpr const char* nl = "\n";
  std::string text = ":'(";
  text.append(nl).append(nl).append(nl);
  text.append(_errorMsg).append(" [").append(_errorCode).append("]");
  text.append(nl).append(nl).append("__________________").append(nl).append(nl);
  text.append("Please close the application and try again. Contact support if the error persists.");
  return text;
}

// Shared by the error and folder screens. Camera, text and fitting sit on one new object, which is
// returned so that the caller can add to it, as BuildErrorScreen does with the restore component.
engine::GameObject* GCOMP_GameController::BuildTextScreen(const std::string& name, const std::string& content) {
  engine::GameObject* screen = scene().CreateObject(name);
  auto* camera = screen->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(engine::Color::Black());
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);

  auto* text = screen->AddComponent<engine::TextMesh>();
  // The dialog font when start-up got that far, otherwise the game's own font files.
  std::shared_ptr<engine::Font> font = common::Session::DialogFont;
  if (!font) font = engine::Font::LoadDefault(engine().assets().FilePath("fonts"));
  text->SetFont(std::move(font));
  // The text hangs on the camera's own object, so this offset is what sets the two apart.
  text->SetOffsetZ(kErrorTextOffsetZ);
  text->SetCharacterSize(kErrorTextCharacterSize);
  text->SetFontSize(kErrorTextFontSize);
  text->SetAlignment(engine::TextAlignment::Center);
  text->SetAnchor(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::Gray());
  text->SetText(content);
  // A long path or a portrait window would run the lines off the sides.
  auto* fit = screen->AddComponent<GCOMP_ScreenTextFit>();
  fit->Text = text;
  fit->View = camera;
  fit->BaseCharacterSize = kErrorTextCharacterSize;
  // Called last, once the content, the camera and the base size are in place.
  fit->Fit();
  return screen;
}

void GCOMP_GameController::BuildErrorScreen() {
  engine::GameObject* screen = BuildTextScreen("ErrorScreen", ErrorScreenText());
  _errorScreen = screen;
  auto* text = screen->GetComponent<engine::TextMesh>();

  // A progress file that stops start-up need not end the game: the screen names the file and can
  // put its last good copy back.
  if (_errorCode == "EC003" || _errorCode == "EC006") {
    // EC003 means the progress did not load, EC006 that it lists an accomplishment twice. Both lie
    // in the player's progress, where an older copy can help; the other codes concern the game's
    // own data and get the text alone.
    auto* restore = screen->AddComponent<GCOMP_ProgressRestore>();
    restore->SceneController = SceneController;
    restore->ScreenText = text;
    // Comes after the two fields above, so Setup finds the controller and the text already set.
    restore->Setup();
  }
}

std::string GCOMP_GameController::FolderScreenText(const FolderProblem& problem, common::Language language) {
  // Without the game text (it failed to load) the screen still says what is wrong, in English.
  auto label = [language](int id, const char* english) {
    // Counts on GetText giving back at least one entry; an empty first entry selects the English
    // wording.
    std::string text = common::Methods::GetText(common::GameTextGroup::Label, id, language).front();
    return text.empty() ? std::string(english) : text;
  };
  std::string text;
  if (problem.inUse) {
    text = label(FolderInUseTextId, "This data folder is in use by another Polylink window:");
    text.append("\n").append(problem.folder).append("\n\n");
    text.append(label(CloseThisWindowTextId, "Close this window and keep playing in the other one."));
  } else {
    text = label(FolderUnusableTextId, "Polylink cannot keep your progress in this data folder:");
    text.append("\n").append(problem.folder).append("\n\n").append(problem.reason);
  }
  return text;
}

// Reads UnusableFolder without a test of its own, so it may be called only when that is set, as
// Start makes sure.
void GCOMP_GameController::ShowFolderProblem() {
  engine::Engine& e = engine();
  // The folder is another copy's or unusable: it is read for the player's language, never written.
  common::Language language = common::Session::GameLanguage;
  // The language stored in the folder comes first, then one chosen from the preferred languages,
  // then the current GameLanguage. The choice is handed to FolderScreenText as an argument and
  // GameLanguage itself stays as it was.
  if (std::optional<common::Language> stored = PersistentData::StoredLanguage(e.dataFolder())) {
    language = *stored;
  } else if (!e.preferredLanguages().empty()) {
    language = PersistentData::FirstStartLanguage(e.preferredLanguages());
  }
  // A failure here is only logged, because each label carries its own English wording.
  if (!PersistentData::LoadGameText(e.assets())) common::DEV_Log::Log(kSender, "No game text for the folder screen.");
  // The command line has said it on standard error already.
  common::DEV_Log::Log(kSender, "Start-up stops on the folder screen: " + UnusableFolder->folder);
  _folderScreen = BuildTextScreen("FolderScreen", FolderScreenText(*UnusableFolder, language));
}

// Both lookups finish before Session is touched. When either fails, the chapter and level in play
// stay as they were and just `reason` is filled.
bool GCOMP_GameController::PutLevelInPlay(int chapterId, int levelId, std::string& reason) {
  std::optional<DTO_Chapter> chapter = Methods::GetChapter(Session::dto_Game, chapterId);
  if (!chapter) {
    reason = "the game has no chapter " + std::to_string(chapterId);
    return false;
  }
  std::optional<DTO_Level> level = Methods::GetLevel(chapter, levelId);
  if (!level) {
    reason = "chapter " + std::to_string(chapterId) + " has no level " + std::to_string(levelId);
    return false;
  }
  // The level has to be looked up before this move, which leaves the local chapter in a moved-from
  // state.
  Session::dto_Chapter = std::move(chapter);
  Session::dto_Level = std::move(level);
  return true;
}

void GCOMP_GameController::ApplyProfileLanguage() {
  // Scene builders look their texts up while they build, before any scene script runs, so the
  // profile's language has to be in force before the first scene after start-up is built.
  const std::string stored =
      Session::dto_Progress.Profile ? Session::dto_Progress.Profile->Language.value_or("") : std::string();
  // An id that does not parse leaves GameLanguage alone, so the default named in the log is
  // whatever it already held.
  if (std::optional<common::Language> language = SCRIPT_Welcome::ParseLanguage(stored)) {
    common::Session::GameLanguage = *language;
    return;
  }
  common::DEV_Log::Log(kSender, "Unknown language id [" + stored + "]. Using default language instead.");
}

void GCOMP_GameController::MoveToStartScene() {
  common::DEV_Log::Log(kSender, "Start-up done; the game data, the progress and the game text are loaded.");
  common::COMP_SceneController* controller = SceneController.get();
  if (controller == nullptr) {
    common::DEV_Log::Log(kSender, "No scene controller to move to the start scene with.");
    return;
  }
  // Placed ahead of both transitions below, so the start scene and a level played directly are
  // each built in the profile's language.
  ApplyProfileLanguage();
  if (!LevelToPlay) {
    controller->TransitionToScene(StartScene);
    return;
  }
  std::string reason;
  // When set, this hook replaces the start scene: true leads straight to the play scene, so the
  // level has to be in place by the time it returns.
  if (!LevelToPlay(reason)) {
    engine::DebugLog("No level to play: " + reason);
    // No transition follows a refusal; what happens next is left to this optional callback.
    if (LevelNotPlayable) LevelNotPlayable(reason);
    return;
  }
  controller->TransitionToScene(common::GameScenes::SCN_PlayLevel);
}

}  // namespace game
