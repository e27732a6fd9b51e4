// The script of the level completion scene: shows the won level's card with the medals just
// earned, a praise that matches the medal and a tip not shown last time; then, one press of "exit"
// at a time, the rewards of the moment (the chapter cup, the game crown with the credits, the
// achiever or top-achiever title) before it leaves for the level selection or the welcome scene.
#pragma once

#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/interfaces/ISceneScript.h"
#include "common/records/DTO_Text.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class Random;
}  // namespace engine

namespace common {
class COMP_Container;
class COMP_CreditsRoll;
class COMP_Label;
class COMP_SceneController;
}  // namespace common

namespace game {

class GCOMP_LevelCompletionLayout;
class GCOMP_StageCard;

class SCRIPT_LevelCompletion : public common::ABS_GameObjectBase, public common::ISceneScript {
 public:
  // --- configuration (scene data) -----------------------------------------------------------------
  engine::Ref<common::COMP_SceneController> SceneController;
  /// Longer side of the card's preview, as a factor of the card's scale.
  float PreviewImageScale = 0.5f;
  /// The won level's card.
  engine::Ref<GCOMP_StageCard> StageCard;
  engine::Ref<common::COMP_Label> LBL_Praise;
  engine::Ref<common::COMP_Label> LBL_Tip;
  /// Lays the level panel out again once the praise and the tip are in; may be absent.
  engine::Ref<GCOMP_LevelCompletionLayout> Layout;
  /// Titles of the four reward panels.
  engine::Ref<common::COMP_Label> LBL_ChapterCompletionTitle;
  engine::Ref<common::COMP_Label> LBL_GameCompletionTitle;
  engine::Ref<common::COMP_Label> LBL_AchieverCompletionTitle;
  engine::Ref<common::COMP_Label> LBL_TopAchieverCompletionTitle;
  /// The five panels; exactly one is active at a time.
  engine::Ref<common::COMP_Container> LevelCompletion;
  engine::Ref<common::COMP_Container> ChapterCompletion;
  engine::Ref<common::COMP_Container> GameCompletion;
  engine::Ref<common::COMP_Container> BonusCompletionAchiever;
  engine::Ref<common::COMP_Container> BonusCompletionTopAchiever;
  /// Rolls with the game crown; may be absent.
  engine::Ref<common::COMP_CreditsRoll> CreditsRoll;
  /// Praise texts (group Praise) for medals I (and None) to IV.
  int Accomplishment1TextId = 0;
  int Accomplishment2TextId = 0;
  int Accomplishment3TextId = 0;
  int Accomplishment4TextId = 0;
  /// Played when the scene opens; may be absent.
  engine::Ref<engine::AudioSource> Accomplishment0Sound;
  /// Panel titles (group Label).
  int ChapterCompletionTitleTextId = 0;
  int GameCompletionTitleTextId = 0;
  int AchieverCompletionTitleTextId = 0;
  int TopAchieverCompletionTitleTextId = 0;
  /// Seconds before the first medal pops in.
  float MedalsDelay = 0.0f;

  // --- scene script -------------------------------------------------------------------------------
  /// Dresses the card, starts its medals, picks the praise and the tip, writes the texts, plays the
  /// opening sound and shows the level panel. Once only; true.
  bool Setup() override;
  /// Only "exit" (exact word): the next reward panel, or the way out. Dropped during a transition.
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override;
  /// Esc does what the continue button does (this scene has no other way back).
  void OnEscape() override;

  /// A tip other than `previousHintTextId`, chosen with equal chance in list order by `random`;
  /// 0 when there is none.
  static int GetNextTipTextId(const std::vector<common::DTO_Text>& tipsTextList, int previousHintTextId,
                              engine::Random& random);
  /// The same with the engine's generator.
  int GetNextTipTextId(const std::vector<common::DTO_Text>& tipsTextList, int previousHintTextId);

  // --- read by tests --------------------------------------------------------------------------------
  bool IsSetup() const { return _isSetup; }

 private:
  void SetupCard();
  int PraiseTextId() const;
  void SetTexts(int praiseTextId, int tipTextId);
  /// Activates `panel` and deactivates the other four.
  void ShowPanel(const engine::Ref<common::COMP_Container>& panel);
  void DoExit();

  bool _chapterCupShown = false;
  bool _gameCrownShown = false;
  bool _bonusCatShown = false;
  bool _creditsRollNotNull = false;
  bool _isSetup = false;
};

}  // namespace game
