// The script of the level selection: builds one titled section of stage cards per chapter in a
// scrolling container, each card won (with its medals), locked or next to play (wobbling, the last
// one with the next-stage tag), shows the current game's counters and scrolls to the next card.
// Then it answers the cards ("playlevel"), the way back, the editor and the new-game dialog.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/constants/Enums.h"
#include "common/interfaces/ISceneScript.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "game/constants/Enums.h"
#include "game/shared/MyLevels.h"

namespace engine {
class Material;
class Renderer;
class SpriteAtlas;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace common {
class COMP_Container;
class COMP_Label;
class COMP_SceneController;
class COMP_Slider;
class COMP_View2DOverlay;
}  // namespace common

namespace game {

class DTO_Chapter;
class DTO_Level;
class GCOMP_StageCard;

class SCRIPT_LevelSelection : public common::ABS_GameObjectBase, public common::ISceneScript {
 public:
  // --- configuration (scene data) -----------------------------------------------------------------
  /// Transitions and dialogs.
  engine::Ref<common::COMP_SceneController> SceneController;
  /// Its overlay camera is every card's input camera.
  engine::Ref<common::COMP_View2DOverlay> View2DOverlay;
  /// Template of a card; its root (or a child) carries the GCOMP_StageCard.
  engine::Prefab StageCard;
  /// Text group of the section titles and of the word after a card's node count.
  common::GameTextGroup TitlesTextGroup = common::GameTextGroup::Title;
  /// Section titles; "{0}" becomes the chapter's number (introduction chapters by id, regular
  /// chapters counted again from 1).
  int IntroTitleTextId = 0;
  int ChapterTitleTextId = 0;
  int BonusTitleTextId = 0;
  int NodeCountTitleTextId = 0;
  /// Uniform scale of every card.
  float StageCardScale = 1.0f;
  /// Scrolls the container; set-up moves it to the next card.
  engine::Ref<common::COMP_Slider> ScrollSlider;
  /// Seconds of smoothing of that first scroll.
  float InitialScrollSmoothTime = 0.0f;
  /// Seconds each following card's medals wait longer than the card before, within a chapter.
  float CoinDelayIncrement = 0.0f;
  /// The current game's counters; a type the profile has no entry for keeps the scene's text.
  engine::Ref<common::COMP_Label> MedalCountLabel;
  engine::Ref<common::COMP_Label> CoinCountLabel;
  engine::Ref<common::COMP_Label> CupCountLabel;
  engine::Ref<common::COMP_Label> CrownCountLabel;
  /// The tag on the next card to play; shown only when all four of its parts are given.
  engine::Ref<engine::Transform> NextStageTag;
  /// Drawing order of the tag's picture; its text draws one above.
  int NextStageTagOrderInLayer = 0;
  /// Position of the tag relative to its card.
  engine::Vec2 NextStageTagOffset{0.0f};
  engine::Ref<engine::SpriteRenderer> NextStageTagSpriteRenderer;
  engine::Ref<engine::TextMesh> NextStageTagTextMesh;
  engine::Ref<engine::Renderer> NextStageTagTextMeshRenderer;
  /// Label text id of the tag's text; an empty text leaves the tag hidden.
  int NextStageTagTextId = 0;
  /// Index in the scene controller's dialogs; an index outside the list opens nothing.
  int StartNewGameDialogIndex = -1;
  /// The scrolling container of titles and cards.
  engine::Ref<common::COMP_Container> StagesContainer;
  std::shared_ptr<engine::Material> IntroTitleMaterial;
  std::shared_ptr<engine::Material> ChapterTitleMaterial;
  std::shared_ptr<engine::Material> BonusTitleMaterial;
  /// The puzzles section at the top: its title (Label text), the word on the random cards (Label
  /// text) and the title's material. Without a title text id the section is left out.
  int PuzzlesTitleTextId = 0;
  int RandomCardTextId = 0;
  /// Label text of the daily card's first line, above the date.
  int TodayCardTextId = 0;
  /// Index in the scene controller's dialogs of the random card's size question; an index outside
  /// the list opens nothing.
  int PuzzleSizeDialogIndex = -1;
  std::shared_ptr<engine::Material> PuzzlesTitleMaterial;

  // --- "My levels": the player's exported levels, after the chapters -----------------------------
  /// Title of the section (group TitlesTextGroup); no section without it or without a file.
  int MyLevelsTitleTextId = 0;
  std::shared_ptr<engine::Material> MyLevelsTitleMaterial;
  /// Label texts: the count of files left out by the cap ("{0}"), and the reason of a broken card
  /// for each MyLevels::Problem from Unreadable to NoNodes, in that order.
  int MyLevelsMoreTextId = 0;
  std::vector<int> MyLevelsProblemTextIds;
  /// Cards of the section at most; the rest of the folder is counted, not read.
  std::size_t MyLevelsMaxCards = 48;

  // --- scene script -------------------------------------------------------------------------------
  /// Builds the sections and cards from a fresh copy of the game data and the profile, shows the
  /// counters, closes the dialogs and scrolls to the next card; starts the Esc key watch. Once only.
  bool Setup() override;
  /// Esc with no dialog open goes back to the welcome scene.
  void OnEscape() override;
  /// Exact words (case counts): "playlevel" (chapter id, level id), "playdaily" (today's puzzle),
  /// "openpuzzlesizedialog" (the random card), "playrandom" (its last argument the size letter S, M
  /// or L: a fresh code from the run's random generator), "playmylevel" (the file of one of the
  /// player's own levels), "goback", "startnewgame_accept", "openstartnewgamedialog", "editlevel".
  /// Anything else, and everything during a transition, is ignored without a log line.
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override;

  // --- read by tests ------------------------------------------------------------------------------
  bool IsSetup() const { return _isSetup; }
  /// Container position of the card set-up scrolled to; (0, 0) when there is none.
  engine::Vec2 ScrollToStageCardPosition() const { return _scrollToStageCardPosition; }
  /// The medal stored for each level the profile holds, by "C{chapter}L{level}".
  const std::map<std::string, AccomplishmentLevel>& AllAccomplishments() const { return _allAccomplishments; }
  /// "C{chapter}L{level}", the key of a level in maps and card names.
  static std::string LevelKey(int chapterId, int levelId);
  /// The files of the "My levels" section as listed, newest first.
  const MyLevels::Listing& MyLevelsListing() const { return _myLevels; }
  /// The reason a broken card shows for `problem`, in the player's language.
  std::string ProblemText(MyLevels::Problem problem) const;

 private:
  /// What the walk over the chapters carries from one card, and one chapter, to the next.
  struct Walk {
    AccomplishmentLevel previousMedal = AccomplishmentLevel::None;
    int chaptersShown = 0;
  };

  void AddChapters();
  /// The puzzles section (SCRIPT_LevelSelectionPuzzles.cpp): today's card, then the random card.
  void AddPuzzleCards();
  /// A stage card copied from the template under `name`, with the overlay's camera and the
  /// session's materials; both null when there is no template or it holds no card.
  struct NewStageCard {
    engine::GameObject* root = nullptr;
    GCOMP_StageCard* card = nullptr;
  };
  NewStageCard NewCard(const std::string& name);
  GCOMP_StageCard* MakePuzzleCard(const std::string& name, const std::string& command, const std::vector<std::string>& args,
                                  const std::string& nodeCount, const std::string& caption);
  void DoPlayDaily();
  void DoPlayRandom(const std::vector<std::string>& args);
  void DoOpenPuzzleSizeDialog();
  /// The "My levels" section (SCRIPT_LevelSelectionMyLevels.cpp).
  void AddMyLevels();
  GCOMP_StageCard* MakeMyLevelCard(const MyLevels::Entry& entry, int number,
                                   const std::map<std::string, AccomplishmentLevel>& medals);
  void DoPlayMyLevel(const std::vector<std::string>& args);
  void AddChapter(const DTO_Chapter& chapter, Walk& walk);
  void AddSectionTitle(const DTO_Chapter& chapter, bool gameCompleted);
  /// The card of one level, configured and in its state; nullptr without a card template.
  GCOMP_StageCard* MakeCard(const DTO_Chapter& chapter, const DTO_Level& level, int stageNumber,
                            const std::shared_ptr<engine::SpriteAtlas>& atlas);
  void PutTagOn(GCOMP_StageCard& card);
  void ShowCounters();
  void ScrollToNextCard();
  void DoPlayLevel(const std::vector<std::string>& args);
  void DoOpenStartNewGameDialog();
  void DoStartNewGame();
  void TransitionTo(common::GameScenes scene);

  engine::Vec2 _scrollToStageCardPosition{0.0f};
  bool _isSetup = false;
  std::map<std::string, AccomplishmentLevel> _allAccomplishments;
  bool _nextStageTagNotNull = false;
  bool _nextStageTagSpriteRendererNotNull = false;
  bool _nextStageTagTextMeshRendererNotNull = false;
  bool _nextStageTagTextMeshNotNull = false;
  MyLevels::Listing _myLevels;
};

}  // namespace game
