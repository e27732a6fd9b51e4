// Process-wide state of the game layer: the game data (as parsed and a working copy), the
// player's progress, the level in play and its outcome, the chapter tables of start-up and the
// puzzle's presentation settings. Static; the game reload calls Clear() before start-up runs again.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/render/RenderTypes.h"
#include "game/constants/Enums.h"
#include "game/records/DTO_Game.h"
#include "game/records/DTO_Progress.h"
#include "game/shared/SaveFailure.h"

namespace game {

class Session {
 public:
  /// Resets what start-up sets again and the state of the level in play. Keeps DTO_GameFromXML
  /// (the next start-up replaces it), NodeMarkerMaterial, BonusCardPreviewAtlas, the default
  /// background settings, FallbackCameraBGColor and the four stage card colours.
  static void Clear();

  // --- game data and progress ----------------------------------------------------------------------
  /// The game data exactly as parsed; never changed. Absent after a failed load.
  static std::optional<DTO_Game> DTO_GameFromXML;
  /// Working copy of the game data; scenes replace it with a fresh copy when they need clean data.
  static std::optional<DTO_Game> dto_Game;
  /// Copies of the chapter and level in play.
  static std::optional<DTO_Chapter> dto_Chapter;
  static std::optional<DTO_Level> dto_Level;
  /// The player's progress: the one record written back to the progress file. A reload replaces
  /// it, so references into the previous record go stale.
  static DTO_Progress dto_Progress;

  // --- failed saves --------------------------------------------------------------------------------
  /// The last failed save of the progress file, until a notice has shown it in full or a later
  /// save succeeds.
  static std::optional<SaveFailure> LastSaveFailure;
  /// Saves of the progress file that failed in this run; kept by Clear(), since the run's exit
  /// status reports them.
  static int FailedSaves;

  // --- chapter tables of start-up ----------------------------------------------------------------
  /// Chapter id -> id of its last level in file order (0 for a chapter without levels).
  static std::map<int, int> ChapterEndStage;
  /// Chapter id -> (level id -> completed at start-up).
  static std::map<int, std::map<int, bool>> StageCompletionStatus;
  /// Id of the last regular chapter in file order.
  static int GameEndChapter;

  // --- the level in play ---------------------------------------------------------------------------
  static bool LevelCompleted;
  static bool ChapterCompleted;
  static bool GameCompleted;
  static bool BonusCompleted;
  /// The medal the level in play can still earn.
  static AccomplishmentLevel LevelAccomplishment;
  static bool PreviouslyCompletedLevel;
  /// Refused connection attempts in the level in play.
  static int IncompatibleAttempts;
  static int FullConnectionAttempts;
  /// Id of the tip shown last on the level completion scene.
  static int PreviousHintTextId;

  // --- chapters ----------------------------------------------------------------------------------
  /// Introduction chapters are ids 1 to this value.
  static int IntroductionChapters;
  static int DevelopmentToolsChapterId;
  static int BonusChapterId;

  // --- node and line look --------------------------------------------------------------------------
  static engine::Color PositiveNodeColor;
  static engine::Color NegativeNodeColor;
  static engine::Color NeutralNodeColor;
  static engine::Color NodeMarkerColor;
  static engine::Color NodeRimColor;
  static engine::Color ConnectionLineNormalColor;
  static engine::Color ConnectionLineProblemColor;
  static engine::Color ConnectionLineHandleColor;
  static std::shared_ptr<engine::Material> NodePositiveMaterial;
  static std::shared_ptr<engine::Material> NodeNegativeMaterial;
  static std::shared_ptr<engine::Material> NodeNeutralMaterial;
  static std::shared_ptr<engine::Material> NodeMarkerMaterial;
  static std::shared_ptr<engine::Material> NodeRimMaterial;
  static std::shared_ptr<engine::Material> ConnectionLineMaterial;
  static std::shared_ptr<engine::Material> ConnectionLineHandleMaterial;
  static std::shared_ptr<engine::Material> BarrierMaterial;
  static std::shared_ptr<engine::Sprite> NodeOrbSprite;
  static std::shared_ptr<engine::Sprite> NodeRimSprite;
  static std::shared_ptr<engine::Sprite> NodeMarkerSprite;

  // --- stage cards ---------------------------------------------------------------------------------
  static std::shared_ptr<engine::Material> StageCardStarMaterial;
  static std::shared_ptr<engine::Material> StageCardPreviewMaterial;
  static std::shared_ptr<engine::Material> StageCardCurtainMaterial;
  static std::shared_ptr<engine::Material> StageCardBackgroundMaterial;
  static std::shared_ptr<engine::Material> StageCardNodeCountMaterial;
  static std::shared_ptr<engine::Material> StageCardStageNumberMaterial;
  static engine::Color StageCardPreviewColor;
  static engine::Color StageCardCurtainColor;
  static engine::Color StageCardStageNumberColor;
  static engine::Color StageCardNodeCountColor;
  /// Entry (chapter id - 1) serves that regular chapter.
  static std::vector<std::shared_ptr<engine::SpriteAtlas>> StageCardPreviewAtlas;
  static std::shared_ptr<engine::SpriteAtlas> BonusCardPreviewAtlas;

  // --- backgrounds ---------------------------------------------------------------------------------
  static std::vector<engine::Color> BackgroundColors;
  /// Templates of the picture backgrounds (each copy carries a GCOMP_CameraBackground). Templates,
  /// not objects: the start-up scene that configures them is gone by the time a scene shows one.
  static std::vector<engine::Prefab> CameraBackgrounds;
  /// The art of the picture background the background controller showed last, kept between scenes
  /// so the next scene showing the same picture does not make its pixels again; showing another one
  /// lets this one go, so no other background's pixels outlive the scenes that show it.
  static std::shared_ptr<const void> ShownBackgroundArt;
  /// Counter of the rotating background, advanced each time a scene shows it.
  static int BackgroundIndex;
  /// The background of a profile that has no options record.
  static BackgroundType DefaultBackgroundType;
  static int DefaultBackgroundIndex;
  /// Camera colour when the chosen background cannot be shown.
  static engine::Color FallbackCameraBGColor;

  // --- level export --------------------------------------------------------------------------------
  /// The folder the command line chose for level exports (--export-dir): the level XML goes to its
  /// "xml" folder, the SVG to its "SVG" folder. Absent: both go under "export" in the persistent-data
  /// folder. Kept by Clear(): it is the command line's, not the session's.
  static std::optional<std::string> ExportFolder;
};

}  // namespace game
