// The puzzles section at the top of the level selection: today's puzzle with its date and the medal
// kept for that date, then the random card, which asks for a size and plays a fresh code.
#include <string>
#include <vector>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/devtools/DEV_Log.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/components/GCOMP_StageCard.h"
#include "game/scenes/SCRIPT_LevelSelection.h"
#include "game/shared/Puzzles.h"
#include "game/shared/Session.h"
#include "levels/PuzzleCode.h"

namespace game {

namespace {
constexpr const char* kSender = "SCRIPT_LevelSelection";

std::string Label(int id) { return common::Methods::GetText(common::GameTextGroup::Label, id, common::Session::GameLanguage).front(); }

// The card's caption stands where a level's preview would (card units), in two lines.
constexpr engine::Vec3 kCaptionCentre{0.0f, 0.34f, 0.0f};
constexpr float kCaptionCharacterSize = 0.022f;

}  // namespace

void SCRIPT_LevelSelection::AddPuzzleCards() {
  common::COMP_Container* container = StagesContainer.get();
  if (PuzzlesTitleTextId == 0) return;
  if (container != nullptr) container->AddSectionTitle(Label(PuzzlesTitleTextId), PuzzlesTitleMaterial);
  const std::string nodesWord = common::Methods::GetText(TitlesTextGroup, NodeCountTitleTextId, common::Session::GameLanguage).front();

  std::string why;
  if (const std::optional<levels::PuzzleDate> today = Puzzles::Today(why)) {
    const levels::PuzzleCode code = levels::PuzzleCode::Daily(*today);
    const std::string nodes = std::to_string(levels::PuzzleGenerator::NodeCount(code.size)) + " " + nodesWord;
    if (GCOMP_StageCard* card = MakePuzzleCard("Card Daily", "playdaily", {}, nodes, Label(TodayCardTextId) + "\n" + today->ToString())) {
      const auto won = _allAccomplishments.find(LevelKey(Puzzles::ChapterId, today->Number()));
      if (won != _allAccomplishments.end()) {
        card->ShowAccomplishment(won->second, false, false, 0.0f);
      } else {
        // Today's puzzle not yet solved: it calls like the next stage does.
        card->ShowAccomplishment(AccomplishmentLevel::None, false, false, 0.0f);
        card->AnimateCard(true);
      }
    }
  } else {
    common::DEV_Log::Log(kSender, "No daily puzzle: " + why);
  }
  // One card for a fresh puzzle; its dialog asks for the size. Its count is the range alone: with
  // the word the caption runs into the count's dot.
  if (GCOMP_StageCard* card = MakePuzzleCard("Card Random", "openpuzzlesizedialog", {}, "5-12",
                                             Label(RandomCardTextId) + "\nS M L")) {
    card->ShowAccomplishment(AccomplishmentLevel::None, false, false, 0.0f);
  }
}

GCOMP_StageCard* SCRIPT_LevelSelection::MakePuzzleCard(const std::string& name, const std::string& command,
                                                       const std::vector<std::string>& args, const std::string& nodeCount,
                                                       const std::string& caption) {
  const auto [root, card] = NewCard(name);
  if (card == nullptr) return nullptr;
  card->Listener = this;
  card->Command = command;
  card->Arguments = args;
  card->SetNodeCountText(nodeCount);
  card->SetPreviewImage(nullptr, "", 0.0f);
  card->ShowNodeCount(true);
  card->ShowStageNumber(false);
  // No picture to preview: the card says what it plays.
  engine::GameObject* text = scene().CreateObject("Caption " + name.substr(5), &root->transform());
  text->SetLayer(root->layer());
  text->transform().SetLocalPosition(kCaptionCentre);
  auto* mesh = text->AddComponent<engine::TextMesh>();
  mesh->SetFont(card->NodeCountFont);
  mesh->SetCharacterSize(kCaptionCharacterSize);
  mesh->SetFontStyle(engine::FontStyle::Bold);
  mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
  mesh->SetAlignment(engine::TextAlignment::Center);
  mesh->SetLineSpacing(1.1f);
  mesh->SetColor(engine::Color::White());
  mesh->SetText(caption);
  if (common::COMP_Label* count = card->NodeCountTextMesh.get(); count != nullptr && count->TextMesh) {
    mesh->SetSortingOrder(count->TextMesh->sortingOrder());
  }
  card->ShowCurtain(false);
  card->ShowPreview(false);
  card->EnableInteractivity = true;
  card->DragListener = StagesContainer.get();
  root->transform().SetLocalScale(engine::Vec3(StageCardScale));
  if (StagesContainer) StagesContainer->AddItem(&root->transform());
  return card;
}

void SCRIPT_LevelSelection::DoPlayDaily() {
  std::string why;
  const std::optional<levels::PuzzleDate> today = Puzzles::Today(why);
  if (!today || !Puzzles::PutDailyInPlay(*today, why)) {
    common::DEV_Log::Log(kSender, "The daily puzzle cannot be played: " + why);
    return;
  }
  TransitionTo(common::GameScenes::SCN_PlayLevel);
}

void SCRIPT_LevelSelection::DoOpenPuzzleSizeDialog() {
  common::COMP_SceneController* controller = SceneController.get();
  if (controller == nullptr) return;
  controller->CloseAllDialogues();
  const int index = PuzzleSizeDialogIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= controller->SceneDialogues.size()) return;
  if (common::COMP_Dialog* dialog = controller->SceneDialogues[static_cast<std::size_t>(index)].get()) dialog->Open();
}

void SCRIPT_LevelSelection::DoPlayRandom(const std::vector<std::string>& args) {
  // The dialog hands on its answer whole ("playrandom", "S"); the size is the last argument.
  if (args.empty() || args.back().size() != 1) return;
  const std::optional<levels::PuzzleSize> size = levels::PuzzleSizeOfLetter(args.back()[0]);
  if (!size) return;
  const levels::PuzzleCode code = levels::PuzzleCode::Fresh(*size, engine().random().Bits32());
  std::string why;
  if (!Puzzles::PutInPlay(code, std::nullopt, why)) {
    common::DEV_Log::Log(kSender, "The puzzle cannot be played: " + why);
    return;
  }
  TransitionTo(common::GameScenes::SCN_PlayLevel);
}

}  // namespace game
