/*
 * Fills the level selection once from the game data and the player's profile, then turns command
 * words into scene changes. Setup first gathers the stored medals in _allAccomplishments, from
 * which AddChapters works out each card's state. A Walk carries the previous level's medal from
 * card to card and over chapter borders, so a win opens the level after it. Adding cards also
 * records the position of the next one to play, which ScrollToNextCard needs at the end. Taps and
 * Esc arrive later through ReceiveCommand, and a level to be played is put into Session before its
 * scene is entered.
 */
#include "game/scenes/SCRIPT_LevelSelection.h"

#include <cstddef>
#include <string>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_Slider.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_StageCard.h"
#include "game/shared/Methods.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Session.h"

namespace game {

namespace {

// The profile is optional, and nullptr means there is none: the cards then have no medals and the
// counters keep their text. The pointer leads into Session's own data, so fetch it anew instead of
// storing it.
const DTO_Profile* Profile() { return Session::dto_Progress.Profile ? &*Session::dto_Progress.Profile : nullptr; }

/// The first string of a game text in the player's language.
std::string Text(common::GameTextGroup group, int id) {
  // front() relies on GetText giving back at least one string.
  return common::Methods::GetText(group, id, common::Session::GameLanguage).front();
}

}  // namespace

// The letters keep the two numbers apart: chapter 1, level 11 gives "C1L11", while chapter 11,
// level 1 gives "C11L1".
std::string SCRIPT_LevelSelection::LevelKey(int chapterId, int levelId) {
  return "C" + std::to_string(chapterId) + "L" + std::to_string(levelId);
}

// A second call returns true at once, so no card is built twice. _isSetup is set only at the very
// end, which also keeps OnEscape quiet until everything is built.
bool SCRIPT_LevelSelection::Setup() {
  if (_isSetup) return true;
  // PutTagOn reads these four flags and moves the tag only if all are true, so they must be set
  // before the chapters are added.
  _nextStageTagNotNull = static_cast<bool>(NextStageTag);
  _nextStageTagSpriteRendererNotNull = static_cast<bool>(NextStageTagSpriteRenderer);
  _nextStageTagTextMeshRendererNotNull = static_cast<bool>(NextStageTagTextMeshRenderer);
  _nextStageTagTextMeshNotNull = static_cast<bool>(NextStageTagTextMesh);
  // Hidden until PutTagOn shows it, so it stays hidden when no card is next to play.
  if (_nextStageTagNotNull) NextStageTag->gameObject().SetActive(false);

  Session::dto_Game = Session::DTO_GameFromXML;
  _allAccomplishments.clear();
  if (const DTO_Profile* profile = Profile()) {
    for (const DTO_Accomplishment& entry : profile->Accomplishments) {
      // A number that is no medal is no win: the card stays open or locked as if it had none.
      if (!IsMedal(entry.AccomplishmentLevel)) {
        engine::DebugLog("(SCRIPT_LevelSelection) The medal " + std::to_string(entry.AccomplishmentLevel) + " stored for chapter " +
                         std::to_string(entry.ChapterId) + ", level " + std::to_string(entry.LevelId) +
                         " is none of I to IV; it is ignored.");
        continue;
      }
      // Only the first entry of a level counts, as everywhere else that reads the medals.
      _allAccomplishments.emplace(LevelKey(entry.ChapterId, entry.LevelId),
                                  static_cast<AccomplishmentLevel>(entry.AccomplishmentLevel));
    }
  }
  // The sections are added to the container in the order of these calls. The medals must be
  // collected by now, because the chapter cards look them up.
  AddPuzzleCards();
  AddChapters();
  AddMyLevels();
  ShowCounters();
  if (common::COMP_SceneController* controller = SceneController.get()) controller->CloseAllDialogues();
  // Runs after all sections are added, because it uses the container's scroll height and the
  // position found while the chapter cards were added.
  ScrollToNextCard();
  _isSetup = true;
  return true;
}

void SCRIPT_LevelSelection::AddChapters() {
  if (!Session::dto_Game) return;
  // One Walk serves all chapters, so a medal on the last level of one opens the first level of the
  // following one.
  Walk walk;
  for (const DTO_Chapter& chapter : Session::dto_Game->Chapters) {
    // A chapter skipped here leaves the walk untouched: if chapter 2 has no levels, the last medal
    // of chapter 1 opens the first level of chapter 3.
    if (chapter.id == Session::DevelopmentToolsChapterId || chapter.Levels.empty()) continue;
    AddChapter(chapter, walk);
    // The bonus chapter counts even while its cards are hidden.
    ++walk.chaptersShown;
  }
}

void SCRIPT_LevelSelection::AddChapter(const DTO_Chapter& chapter, Walk& walk) {
  const DTO_Profile* profile = Profile();
  const bool gameCompleted = profile != nullptr && profile->GameCompleted;
  const bool bonus = chapter.id == Session::BonusChapterId;
  std::shared_ptr<engine::SpriteAtlas> atlas;
  if (bonus) {
    atlas = Session::BonusCardPreviewAtlas;
  } else if (chapter.id >= 1 && static_cast<std::size_t>(chapter.id) <= Session::StageCardPreviewAtlas.size()) {
    // Chapter ids count from 1 and the list from 0, so chapter 3 takes element 2. An id outside
    // the list leaves the atlas null.
    atlas = Session::StageCardPreviewAtlas[static_cast<std::size_t>(chapter.id - 1)];
  }
  AddSectionTitle(chapter, gameCompleted);

  int stageNumber = 0;
  float medalDelay = 0.0f;
  for (const DTO_Level& level : chapter.Levels) {
    ++stageNumber;
    GCOMP_StageCard* card = MakeCard(chapter, level, stageNumber, atlas);
    const auto won = _allAccomplishments.find(LevelKey(chapter.id, level.id));
    // The very first card has no level before it that could open it, so it is open by itself.
    // chaptersShown is still 0 throughout the first chapter and rises only after it.
    const bool firstShown = walk.chaptersShown == 0 && stageNumber == 1;
    StageCardState state = StageCardState::Locked;
    AccomplishmentLevel medal = AccomplishmentLevel::None;
    // For three levels in the first chapter with medal II on the first only, the states are Won,
    // Next, Locked. With no medals at all they are Next, Locked, Locked.
    if (won != _allAccomplishments.end()) {
      state = StageCardState::Won;
      medal = won->second;
    } else if (walk.previousMedal >= AccomplishmentLevel::I || firstShown) {
      state = StageCardState::Next;
    }
    // A level stored with no medal is won for its own card but opens nothing after it.
    walk.previousMedal = medal;
    // The walk is already updated here, so a card that could not be made does not break the chain
    // for the levels after it.
    if (card == nullptr) continue;
    card->ShowState(state, medal, medalDelay);
    const bool next = state == StageCardState::Next;
    engine::GameObject& root = card->gameObject();
    if (bonus && !gameCompleted) {
      // Not added: the delays of the cards shown stay as they are. It does not take the tag
      // either, which would vanish with it.
      root.SetActive(false);
      continue;
    }
    if (next) PutTagOn(*card);
    // A drag that starts on a card scrolls the list like one between the cards.
    card->DragListener = StagesContainer.get();
    // Without a container the card stays where it is, and its own local position serves as the
    // scroll target.
    const engine::Vec2 position =
        StagesContainer ? StagesContainer->AddItem(&root.transform()) : engine::Vec2(root.transform().localPosition());
    // The last next card wins: it is the one furthest on.
    if (next) _scrollToStageCardPosition = position;
    // Grows with each card shown, won or not: with an increment of 0.1 the third card waits 0.2
    // seconds, even if the second has no medal.
    medalDelay += CoinDelayIncrement;
  }
}

void SCRIPT_LevelSelection::AddSectionTitle(const DTO_Chapter& chapter, bool gameCompleted) {
  common::COMP_Container* container = StagesContainer.get();
  if (container == nullptr) return;
  // The bonus chapter is tested first, so its id never reaches the numbering below. Until the game
  // is completed it gets no title, just as its cards are hidden.
  if (chapter.id == Session::BonusChapterId) {
    if (gameCompleted) container->AddSectionTitle(Text(TitlesTextGroup, BonusTitleTextId), BonusTitleMaterial);
  } else if (chapter.id > Session::IntroductionChapters) {
    // Regular chapters are numbered from 1 again: with two introduction chapters, chapter 5 is
    // titled with 3, while chapter 2 keeps its own id.
    const std::string number = std::to_string(chapter.id - Session::IntroductionChapters);
    container->AddSectionTitle(common::Methods::FillPlaceholder(Text(TitlesTextGroup, ChapterTitleTextId), number),
                               ChapterTitleMaterial);
  } else {
    const std::string number = std::to_string(chapter.id);
    container->AddSectionTitle(common::Methods::FillPlaceholder(Text(TitlesTextGroup, IntroTitleTextId), number),
                               IntroTitleMaterial);
  }
}

SCRIPT_LevelSelection::NewStageCard SCRIPT_LevelSelection::NewCard(const std::string& name) {
  if (!StageCard) return {};
  engine::GameObject* root = scene().Instantiate(StageCard, nullptr);
  if (root == nullptr) return {};
  auto* card = root->GetComponentInChildren<GCOMP_StageCard>(true);
  if (card == nullptr) {
    // A copy of the template that holds no card is of no use, so it is removed instead of staying
    // in the scene.
    engine::Destroy(root);
    return {};
  }
  root->SetName(name);
  if (common::COMP_View2DOverlay* overlay = View2DOverlay.get()) card->SetInputCamera(overlay->OverlayCamera);
  card->SetMaterials(Session::StageCardStarMaterial, Session::StageCardPreviewMaterial, Session::StageCardCurtainMaterial,
                     Session::StageCardBackgroundMaterial, Session::StageCardNodeCountMaterial,
                     Session::StageCardStageNumberMaterial, Session::StageCardCurtainColor, Session::StageCardPreviewColor,
                     Session::StageCardNodeCountColor, Session::StageCardStageNumberColor);
  return {root, card};
}

GCOMP_StageCard* SCRIPT_LevelSelection::MakeCard(const DTO_Chapter& chapter, const DTO_Level& level, int stageNumber,
                                                 const std::shared_ptr<engine::SpriteAtlas>& atlas) {
  // Replays and tests tap a card by this name.
  const auto [root, card] = NewCard("Card " + LevelKey(chapter.id, level.id));
  if (card == nullptr) return nullptr;
  card->Listener = this;
  // The command comes back to ReceiveCommand, and DoPlayLevel expects exactly these two arguments
  // in this order: level 4 of chapter 2 sends "2" and "4".
  card->Command = "playlevel";
  card->Arguments = {std::to_string(chapter.id), std::to_string(level.id)};
  card->SetNodeCountText(std::to_string(level.Nodes.size()) + " " + Text(TitlesTextGroup, NodeCountTitleTextId));
  // Its place within the chapter, which need not be its id.
  card->SetStageNumberText(std::to_string(stageNumber));
  // Scale 0: the preview gets its size from its grow animation alone.
  card->SetPreviewImage(atlas, level.PolygonId.value_or(""), 0.0f);
  root->transform().SetLocalScale(engine::Vec3(StageCardScale));
  return card;
}

// There is a single tag, and each call moves it to the given card. Called for several next cards
// in turn, it ends up on the last.
void SCRIPT_LevelSelection::PutTagOn(GCOMP_StageCard& card) {
  if (!_nextStageTagNotNull || !_nextStageTagSpriteRendererNotNull || !_nextStageTagTextMeshRendererNotNull ||
      !_nextStageTagTextMeshNotNull) {
    return;
  }
  engine::Transform* tag = NextStageTag.get();
  if (tag == nullptr) return;
  const std::string text = Text(common::GameTextGroup::Label, NextStageTagTextId);
  if (text.empty()) return;
  tag->gameObject().SetActive(true);
  tag->SetParent(&card.gameObject().transform(), false);
  // Scale and position are relative to the parent, so they are set after the tag has been put
  // under its new card.
  tag->SetLocalScale(engine::Vec3(1.0f));
  tag->SetLocalPosition(engine::Vec3(NextStageTagOffset.x, NextStageTagOffset.y, 0.0f));
  if (engine::SpriteRenderer* sprite = NextStageTagSpriteRenderer.get()) sprite->SetSortingOrder(NextStageTagOrderInLayer);
  if (engine::Renderer* renderer = NextStageTagTextMeshRenderer.get()) {
    renderer->SetSortingOrder(NextStageTagOrderInLayer + 1);
  }
  if (engine::TextMesh* mesh = NextStageTagTextMesh.get()) mesh->SetText(text);
}

void SCRIPT_LevelSelection::ShowCounters() {
  const DTO_Profile* profile = Profile();
  if (profile == nullptr) return;
  // The current game's counters; cats are not shown here.
  for (const DTO_Achievement& entry : profile->Achievements) {
    common::COMP_Label* label = nullptr;
    // A type without a label in the scene leaves `label` null and is passed over. If a type occurs
    // twice, the later entry's count is the one that stays.
    switch (entry.Type) {
      case AchievementType::Coin: label = CoinCountLabel.get(); break;
      case AchievementType::Medal: label = MedalCountLabel.get(); break;
      case AchievementType::Crown: label = CrownCountLabel.get(); break;
      case AchievementType::Cup: label = CupCountLabel.get(); break;
      case AchievementType::Cat: break;
    }
    if (label != nullptr) label->SetText(std::to_string(entry.Count));
  }
}

void SCRIPT_LevelSelection::ScrollToNextCard() {
  common::COMP_Slider* slider = ScrollSlider.get();
  const common::COMP_Container* container = StagesContainer.get();
  if (slider == nullptr || container == nullptr) return;
  const float scrollHeight = container->ScrollHeight();
  // Content that exactly fills the container has nowhere to scroll.
  if (scrollHeight == 0.0f) return;
  // With y 6, a row height of 2 and a scroll height of 40 this gives 1 - (6 + 4) / 40 = 0.75. When
  // no card is next, the position is still (0, 0) and the same sizes give 0.9.
  const float value = 1.0f - (_scrollToStageCardPosition.y + 2.0f * container->ItemRowHeight) / scrollHeight;
  slider->SetValue(value, InitialScrollSmoothTime);
}

void SCRIPT_LevelSelection::ReceiveCommand(const std::string& command, const std::vector<std::string>& args) {
  // Without a scene controller nothing is held back here, but TransitionTo then does nothing
  // either.
  if (const common::COMP_SceneController* controller = SceneController.get(); controller && controller->InTransition()) {
    return;
  }
  // Compared exactly: the cards and buttons of this scene send these words as written.
  if (command == "playlevel") {
    DoPlayLevel(args);
  } else if (command == "playdaily") {
    DoPlayDaily();
  } else if (command == "playrandom") {
    DoPlayRandom(args);
  } else if (command == "openpuzzlesizedialog") {
    DoOpenPuzzleSizeDialog();
  } else if (command == "playmylevel") {
    DoPlayMyLevel(args);
  } else if (command == "goback") {
    TransitionTo(common::GameScenes::SCN_Welcome);
  } else if (command == "startnewgame_accept") {
    DoStartNewGame();
  } else if (command == "openstartnewgamedialog") {
    DoOpenStartNewGameDialog();
  } else if (command == "editlevel") {
    TransitionTo(common::GameScenes::SCN_LevelEditor);
  }
}

void SCRIPT_LevelSelection::TransitionTo(common::GameScenes scene) {
  if (common::COMP_SceneController* controller = SceneController.get()) controller->TransitionToScene(scene);
}

void SCRIPT_LevelSelection::DoPlayLevel(const std::vector<std::string>& args) {
  if (args.size() != 2) return;
  // Each lookup searches the result of the one before, so game, chapter and level must be set in
  // this order.
  Session::dto_Game = Session::DTO_GameFromXML;
  Session::dto_Chapter = Methods::GetChapter(Session::dto_Game, args[0]);
  Session::dto_Level = Methods::GetLevel(Session::dto_Chapter, args[1]);
  // Without the level the lookups have said why; the player stays here.
  if (Session::dto_Level) TransitionTo(common::GameScenes::SCN_PlayLevel);
}

// Only asks the question. The profile is emptied when "startnewgame_accept" arrives.
void SCRIPT_LevelSelection::DoOpenStartNewGameDialog() {
  if (common::COMP_SceneController* controller = SceneController.get()) controller->OpenDialog(StartNewGameDialogIndex);
}

void SCRIPT_LevelSelection::DoStartNewGame() {
  // Must come before the transition, because the Setup of the scene entered next reads the
  // profile.
  PersistentData::StartNewGame(engine());
  // Built again from the emptied profile.
  TransitionTo(common::GameScenes::SCN_LevelSelection);
}

void SCRIPT_LevelSelection::OnEscape() {
  // Through the command table, so the key is dropped during a transition like a tap is.
  if (_isSetup) ReceiveCommand("goback", {});
}

}  // namespace game
