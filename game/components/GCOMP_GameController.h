// The game layer's start-up: at creation it copies the look of nodes, lines, stage cards and
// backgrounds and the special chapter ids into the game Session; before the first frame it loads
// the game data, the progress and the game text, builds the chapter tables and moves on, or shows
// the error screen with a code when anything fails. Nothing is retried.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/constants/Enums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/render/RenderTypes.h"
#include "game/constants/Enums.h"

namespace engine {
class GameObject;
}
namespace common {
class COMP_SceneController;
}

namespace game {

class GCOMP_GameController : public engine::Behaviour {
 public:
  /// Used to change scene after a successful start; not copied.
  engine::Ref<common::COMP_SceneController> SceneController;
  /// The scene entered after a successful start.
  common::GameScenes StartScene = common::GameScenes::SCN_Welcome;
  /// Set by the command line to open one level directly (for level authors and tests): after a
  /// successful start it puts a chapter and a level in play in the session and returns true, and
  /// start-up moves to SCN_PlayLevel instead of StartScene; false, with the reason, and start-up
  /// moves nowhere but tells LevelNotPlayable. Empty: StartScene as usual.
  std::function<bool(std::string& reason)> LevelToPlay;
  std::function<void(const std::string& reason)> LevelNotPlayable;
  /// Why this copy of the game cannot keep its progress in the data folder, set by the command
  /// line before start-up. Start-up then loads no progress and writes nothing: it shows the folder
  /// and why on the folder screen, in the player's language, until the player closes the game.
  struct FolderProblem {
    /// The data folder.
    std::string folder;
    /// Another copy of the game holds it.
    bool inUse = false;
    /// Otherwise, why it cannot be used (the system's words).
    std::string reason;
  };
  std::optional<FolderProblem> UnusableFolder;

  std::shared_ptr<engine::Sprite> NodeOrbSprite;
  std::shared_ptr<engine::Sprite> NodeRimSprite;
  std::shared_ptr<engine::Sprite> NodeMarkerSprite;
  std::shared_ptr<engine::Material> NodePositiveMaterial;
  std::shared_ptr<engine::Material> NodeNegativeMaterial;
  std::shared_ptr<engine::Material> NodeNeutralMaterial;
  std::shared_ptr<engine::Material> NodeMarkerMaterial;
  std::shared_ptr<engine::Material> NodeRimMaterial;
  std::shared_ptr<engine::Material> BarrierMaterial;
  std::shared_ptr<engine::Material> ConnectionLineMaterial;
  std::shared_ptr<engine::Material> ConnectionLineHandleMaterial;
  std::shared_ptr<engine::Material> StageCardStarMaterial;
  std::shared_ptr<engine::Material> StageCardPreviewMaterial;
  std::shared_ptr<engine::Material> StageCardBackgroundMaterial;
  std::shared_ptr<engine::Material> StageCardCurtainMaterial;
  std::shared_ptr<engine::Material> StageCardNodeCountMaterial;
  std::shared_ptr<engine::Material> StageCardStageNumberMaterial;
  engine::Color StageCardPreviewColor = engine::Color::Clear();
  engine::Color StageCardCurtainColor = engine::Color::Clear();
  engine::Color StageCardStageNumberColor = engine::Color::Clear();
  engine::Color StageCardNodeCountColor = engine::Color::Clear();
  engine::Color NodePositiveColor = engine::Color::White();
  engine::Color NodeNegativeColor = engine::Color::Black();
  engine::Color NodeNeutralColor = engine::Color::Gray();
  engine::Color NodeMarkerColor = engine::Color::Magenta();
  engine::Color NodeRimColor = engine::Color::Magenta();
  engine::Color ConnectionLineNormalColor = engine::Color::Green();
  engine::Color ConnectionLineProblemColor = engine::Color::Red();
  engine::Color ConnectionLineHandleColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  std::vector<engine::Color> BackgroundColors;
  /// Templates of the picture backgrounds; a copy carries a GCOMP_CameraBackground.
  std::vector<engine::Prefab> CameraBackgrounds;
  BackgroundType DefaultBackgroundType = BackgroundType::Color;
  int DefaultBackgroundIndex = 0;
  engine::Color FallbackCameraBGColor = engine::Color::Clear();
  int DevelopmentToolsChapterId = 0;
  int BonusChapterId = 0;
  /// Number of introduction chapters (ids 1 to this value).
  int IntroductionChapters = 0;
  /// One atlas per regular chapter: entry (chapter id - 1).
  std::vector<std::shared_ptr<engine::SpriteAtlas>> StageCardPreviewAtlas;
  std::shared_ptr<engine::SpriteAtlas> BonusCardPreviewAtlas;

  /// Copies the configuration into the game Session.
  void Awake() override;
  /// Loads everything; moves to StartScene or shows the error screen.
  void Start() override;

  /// Loads the game data (EC004), the progress (EC003, writing the template when there is no
  /// file) and the game text (EC002), makes the working copy of the game data and builds the
  /// chapter tables: a profile listing a level twice (EC006), a (chapter, level) pair twice in the
  /// game data (EC005), a chapter id twice (EC001). False after setting the message and code.
  bool LoadGameStatusToSession();
  /// Puts level `levelId` of chapter `chapterId` of the game data in play, as a stage card does
  /// (copies in the session's dto_Chapter and dto_Level). False with the reason when the game data
  /// has no such chapter or level.
  static bool PutLevelInPlay(int chapterId, int levelId, std::string& reason);

  /// Message and code of the last failure ("Undocumented error.", "EC000" before any).
  const std::string& errorMessage() const { return _errorMsg; }
  const std::string& errorCode() const { return _errorCode; }
  /// The error screen's text: face, message with code, rule and advice.
  std::string ErrorScreenText() const;
  /// The error screen's object once it has been built.
  engine::GameObject* errorScreen() const { return _errorScreen.get(); }

  /// Text ids (Labels) of the folder screen.
  static constexpr int FolderInUseTextId = 40;
  static constexpr int CloseThisWindowTextId = 41;
  static constexpr int FolderUnusableTextId = 42;
  /// The folder screen's text in `language`, from the session's game text: what is wrong, the
  /// folder, and for an unusable folder the reason, or for one in use what to do.
  static std::string FolderScreenText(const FolderProblem& problem, common::Language language);
  /// The folder screen's object once it has been built (UnusableFolder set).
  engine::GameObject* folderScreen() const { return _folderScreen.get(); }

 private:
  bool Fail(const char* code, const char* message);
  bool BuildChapterTables();
  void BuildErrorScreen();
  /// A black screen of centred gray text, as start-up leaves it when it cannot go on.
  engine::GameObject* BuildTextScreen(const std::string& name, const std::string& text);
  void ShowFolderProblem();
  /// Puts the profile's language in force (an unknown code is logged and the default kept).
  void ApplyProfileLanguage();
  void MoveToStartScene();

  std::string _errorMsg = "Undocumented error.";
  std::string _errorCode = "EC000";
  engine::Ref<engine::GameObject> _errorScreen;
  engine::Ref<engine::GameObject> _folderScreen;
};

}  // namespace game
