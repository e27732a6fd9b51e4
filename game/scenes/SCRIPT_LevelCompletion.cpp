/*
 * Turns the outcome held in the game session into the closing scene of a level. Setup runs once:
 * it dresses the card, picks the praise and the tip, fills the labels and shows the level panel.
 * After that each accepted "exit", from a button or from Esc, reaches DoExit, which works out the
 * next panel or scene from the session's flags and the script's own "already shown" flags. The
 * chosen tip id goes back into the session, so the next visit can avoid it. Scene links may be
 * empty and are tested before use.
 */
#include "game/scenes/SCRIPT_LevelCompletion.h"

#include <cstddef>
#include <memory>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_CreditsRoll.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/audio/AudioSource.h"
#include "game/components/GCOMP_LevelCompletionLayout.h"
#include "game/components/GCOMP_StageCard.h"
#include "engine/render/SpriteAtlas.h"
#include "game/shared/MyLevels.h"
#include "game/shared/Session.h"

namespace game {

namespace {
// Taking front() needs a non-empty result, so GetText has to return at least one version of the
// text for each id passed in.
std::string FirstText(common::GameTextGroup group, int textId) {
  return common::Methods::GetText(group, textId, common::Session::GameLanguage).front();
}

// An empty label link is skipped before its text is even looked up.
void SetLabel(const engine::Ref<common::COMP_Label>& label, common::GameTextGroup group, int textId) {
  if (common::COMP_Label* l = label.get()) l->SetText(FirstText(group, textId));
}
}  // namespace

bool SCRIPT_LevelCompletion::Setup() {
  if (_isSetup) return true;
  // Tested together with CreditsRoll.get() in DoExit: the credits play only if the link was there
  // at set-up and still resolves when the crown appears.
  _creditsRollNotNull = static_cast<bool>(CreditsRoll);
  SetupCard();

  // Something to bind to when no game text is loaded; the tip id then comes out as 0. Both sides
  // of the conditional are const lvalues, so the tips are not copied.
  const std::vector<common::DTO_Text> noTips;
  const std::vector<common::DTO_Text>& tips =
      common::Session::dto_GameText ? common::Session::dto_GameText->Tips : noTips;
  const int tipTextId = GetNextTipTextId(tips, Session::PreviousHintTextId);
  Session::PreviousHintTextId = tipTextId;

  if (common::COMP_Label* praise = LBL_Praise.get()) praise->Setup();
  if (common::COMP_Label* tip = LBL_Tip.get()) tip->Setup();
  SetTexts(PraiseTextId(), tipTextId);
  // Has to follow SetTexts, because the panel is laid out for the texts just written.
  if (GCOMP_LevelCompletionLayout* layout = Layout.get()) layout->Arrange();

  if (engine::AudioSource* sound = Accomplishment0Sound.get()) sound->Play();
  ShowPanel(LevelCompletion);
  _isSetup = true;
  return true;
}

void SCRIPT_LevelCompletion::SetupCard() {
  GCOMP_StageCard* card = StageCard.get();
  if (card == nullptr) return;
  card->SetMaterials(Session::StageCardStarMaterial, Session::StageCardPreviewMaterial,
                     Session::StageCardCurtainMaterial, Session::StageCardBackgroundMaterial,
                     Session::StageCardNodeCountMaterial, Session::StageCardStageNumberMaterial,
                     Session::StageCardCurtainColor, Session::StageCardPreviewColor, Session::StageCardNodeCountColor,
                     Session::StageCardStageNumberColor);
  // 0 stands for "no chapter" and lies outside the range of numbered chapters tested below.
  const int chapterId = Session::dto_Chapter ? Session::dto_Chapter->id : 0;
  std::shared_ptr<engine::SpriteAtlas> atlas;
  // The chapter pointer is tested again so that the 0 used for a missing chapter can't be taken
  // for the bonus chapter's id.
  if (Session::dto_Chapter && chapterId == Session::BonusChapterId) {
    atlas = Session::BonusCardPreviewAtlas;
  } else if (chapterId >= 1 && static_cast<std::size_t>(chapterId) <= Session::StageCardPreviewAtlas.size()) {
    // Chapter ids start at 1 and the list at 0, so chapter 3 takes index 2. The size test before
    // the cast back keeps an id past the end from reading outside the list; such a chapter has no
    // atlas here.
    atlas = Session::StageCardPreviewAtlas[static_cast<std::size_t>(chapterId - 1)];
  }
  const std::string polygonId = Session::dto_Level && Session::dto_Level->PolygonId ? *Session::dto_Level->PolygonId : "";
  // One of the player's own levels has no shipped picture: its figure is drawn from its nodes, as
  // on its card in the level selection.
  if (!atlas && Session::dto_Level && chapterId == Session::DevelopmentToolsChapterId) {
    atlas = std::make_shared<engine::SpriteAtlas>("My levels");
    // Gets the same polygonId that SetPreviewImage receives below, so the two must stay in step.
    atlas->Add(MyLevels::Preview(*Session::dto_Level, polygonId));
  }
  card->SetPreviewImage(atlas, polygonId, PreviewImageScale);
  if (Session::dto_Level) {
    // Replays find the won card by the name its card carries on the level selection.
    card->gameObject().SetName("Card C" + std::to_string(chapterId) + "L" + std::to_string(Session::dto_Level->id));
  }
  card->ShowCurtain(false);
  card->ShowNodeCount(false);
  card->ShowStageNumber(false);
  card->ShowAccomplishment(Session::LevelAccomplishment, true, true, MedalsDelay);
  card->PlayPreviewAnimation(false, false);
}

// None shares the praise of medal I. The 0 after the switch is reached only by a value outside the
// listed enumerators.
int SCRIPT_LevelCompletion::PraiseTextId() const {
  switch (Session::LevelAccomplishment) {
    case AccomplishmentLevel::None:
    case AccomplishmentLevel::I:
      return Accomplishment1TextId;
    case AccomplishmentLevel::II:
      return Accomplishment2TextId;
    case AccomplishmentLevel::III:
      return Accomplishment3TextId;
    case AccomplishmentLevel::IV:
      return Accomplishment4TextId;
  }
  return 0;
}

// Writes the reward titles too, although their panels are still hidden, so DoExit later only has
// to switch panels.
void SCRIPT_LevelCompletion::SetTexts(int praiseTextId, int tipTextId) {
  SetLabel(LBL_Praise, common::GameTextGroup::Praise, praiseTextId);
  SetLabel(LBL_Tip, common::GameTextGroup::Tip, tipTextId);
  SetLabel(LBL_ChapterCompletionTitle, common::GameTextGroup::Label, ChapterCompletionTitleTextId);
  SetLabel(LBL_GameCompletionTitle, common::GameTextGroup::Label, GameCompletionTitleTextId);
  SetLabel(LBL_AchieverCompletionTitle, common::GameTextGroup::Label, AchieverCompletionTitleTextId);
  SetLabel(LBL_TopAchieverCompletionTitle, common::GameTextGroup::Label, TopAchieverCompletionTitleTextId);
}

// With ids 4, 7, 9 and previous 7, count is 2: pick 0 returns 4, pick 1 skips 7 and returns 9.
// When the list is empty or holds only the previous tip, count is 0 and so is the result. Both
// loops must leave out the same tips, or pick would no longer match count.
int SCRIPT_LevelCompletion::GetNextTipTextId(const std::vector<common::DTO_Text>& tipsTextList, int previousHintTextId,
                                             engine::Random& random) {
  // Counted and then walked again, so choosing a tip builds no list.
  int count = 0;
  for (const common::DTO_Text& tip : tipsTextList) {
    if (tip.id != previousHintTextId) ++count;
  }
  if (count == 0) return 0;
  int pick = random.Range(0, count);
  for (const common::DTO_Text& tip : tipsTextList) {
    if (tip.id == previousHintTextId) continue;
    if (pick == 0) return tip.id;
    --pick;
  }
  return 0;
}

int SCRIPT_LevelCompletion::GetNextTipTextId(const std::vector<common::DTO_Text>& tipsTextList,
                                             int previousHintTextId) {
  return GetNextTipTextId(tipsTextList, previousHintTextId, engine().random());
}

// Ignored until Setup has finished. Going through ReceiveCommand keeps the transition check in
// force for the key as well.
void SCRIPT_LevelCompletion::OnEscape() {
  if (_isSetup) ReceiveCommand("exit", {});
}

void SCRIPT_LevelCompletion::ReceiveCommand(const std::string& command, const std::vector<std::string>& args) {
  (void)args;
  // A press while the scene is changing would otherwise advance the panels or ask for a second
  // transition.
  if (const common::COMP_SceneController* controller = SceneController.get(); controller && controller->InTransition()) {
    return;
  }
  if (command.empty()) return;
  if (command == "exit") {
    DoExit();
  } else {
    LogNotExpectedCommand(command);
  }
}

// Hides the others before showing the wanted one. If the wanted link is empty, the others are
// still hidden and no panel is shown.
void SCRIPT_LevelCompletion::ShowPanel(const engine::Ref<common::COMP_Container>& panel) {
  for (const engine::Ref<common::COMP_Container>* other :
       {&LevelCompletion, &ChapterCompletion, &GameCompletion, &BonusCompletionAchiever, &BonusCompletionTopAchiever}) {
    if (*other && *other != panel) (*other)->gameObject().SetActive(false);
  }
  if (panel) panel->gameObject().SetActive(true);
}

// Takes one step per call. A first win that completes both chapter and game, without the bonus,
// gives the cup, then the crown, then the level selection. Each panel sets its flag as it is
// shown; without that the same panel would come up at every press.
void SCRIPT_LevelCompletion::DoExit() {
  common::COMP_SceneController* controller = SceneController.get();
  const auto moveTo = [controller](common::GameScenes scene) {
    if (controller != nullptr) controller->TransitionToScene(scene);
  };
  if (!Session::ChapterCompleted) {
    moveTo(common::GameScenes::SCN_LevelSelection);
    return;
  }
  // A replayed level skips the cup but still goes through the bonus and crown checks below.
  if (!Session::PreviouslyCompletedLevel && !_chapterCupShown) {
    ShowPanel(ChapterCompletion);
    _chapterCupShown = true;
    return;
  }
  // Both paths in here return, so a completed bonus takes precedence over the game crown and ends
  // at the welcome scene.
  if (Session::BonusCompleted) {
    if (_bonusCatShown) {
      moveTo(common::GameScenes::SCN_Welcome);
      return;
    }
    // Without a profile the player gets the plain achiever panel.
    const bool top = Session::dto_Progress.Profile && Session::dto_Progress.Profile->TopAchiever;
    ShowPanel(top ? BonusCompletionTopAchiever : BonusCompletionAchiever);
    _bonusCatShown = true;
    return;
  }
  if (Session::GameCompleted && !_gameCrownShown) {
    ShowPanel(GameCompletion);
    if (_creditsRollNotNull) {
      if (common::COMP_CreditsRoll* roll = CreditsRoll.get()) roll->Play();
    }
    _gameCrownShown = true;
    return;
  }
  moveTo(common::GameScenes::SCN_LevelSelection);
}

}  // namespace game
