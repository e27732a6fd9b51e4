// The level selection's "My levels" section: after the chapters, one card for each level file of the
// export folder, newest first, its preview drawn from its own nodes and its medal kept by its
// polygon id; a file that does not read gets a broken card with the reason. A tap plays the level as
// --level-file does.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_SceneController.h"
#include "common/components/COMP_View2DOverlay.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "game/components/GCOMP_StageCard.h"
#include "game/scenes/SCRIPT_LevelSelection.h"
#include "game/shared/LevelFile.h"
#include "game/shared/Session.h"

namespace game {

namespace {

std::string Text(common::GameTextGroup group, int id) {
  return common::Methods::GetText(group, id, common::Session::GameLanguage).front();
}

std::string WithNumber(std::string format, std::size_t value) {
  constexpr std::string_view kPlaceholder = "{0}";
  const std::string number = std::to_string(value);
  for (std::size_t at = format.find(kPlaceholder); at != std::string::npos;
       at = format.find(kPlaceholder, at + number.size())) {
    format.replace(at, kPlaceholder.size(), number);
  }
  return format;
}

/// The key an own level's medal is kept by: its polygon id, or its file's stem when it has none.
std::string OwnLevelKey(const MyLevels::Entry& entry) {
  if (entry.level && entry.level->PolygonId && !entry.level->PolygonId->empty()) return *entry.level->PolygonId;
  return entry.stem;
}

/// A polygon id as the export makes it ("POLY" and fourteen digits) breaks after its date, so it
/// takes two short lines on the card instead of running over its edges.
std::string CardTitle(std::string caption) {
  constexpr std::size_t kIdLength = 18;
  constexpr std::size_t kDateEnd = 12;
  if (caption.size() == kIdLength && caption.starts_with("POLY") &&
      caption.find_first_not_of("0123456789", 4) == std::string::npos) {
    caption.insert(kDateEnd, " ");
  }
  return caption;
}

}  // namespace

std::string SCRIPT_LevelSelection::ProblemText(MyLevels::Problem problem) const {
  const int index = static_cast<int>(problem) - static_cast<int>(MyLevels::Problem::Unreadable);
  if (index < 0 || static_cast<std::size_t>(index) >= MyLevelsProblemTextIds.size()) return {};
  return Text(common::GameTextGroup::Label, MyLevelsProblemTextIds[static_cast<std::size_t>(index)]);
}

void SCRIPT_LevelSelection::AddMyLevels() {
  _myLevels = MyLevels::List(MyLevels::Folder(engine().dataFolder().path()), MyLevelsMaxCards);
  common::COMP_Container* container = StagesContainer.get();
  if (_myLevels.entries.empty() || MyLevelsTitleTextId == 0 || container == nullptr) return;
  container->AddSectionTitle(Text(TitlesTextGroup, MyLevelsTitleTextId), MyLevelsTitleMaterial);

  // The medals of the player's own levels, by the key each was won under.
  std::map<std::string, AccomplishmentLevel> medals;
  if (Session::dto_Progress.Profile) {
    for (const DTO_Accomplishment& entry : Session::dto_Progress.Profile->Accomplishments) {
      if (entry.ChapterId != Session::DevelopmentToolsChapterId || !entry.PolygonId || !IsMedal(entry.AccomplishmentLevel)) {
        continue;
      }
      medals.emplace(*entry.PolygonId, static_cast<AccomplishmentLevel>(entry.AccomplishmentLevel));
    }
  }
  int number = 0;
  float medalDelay = 0.0f;
  for (const MyLevels::Entry& entry : _myLevels.entries) {
    if (!entry.level) engine::DebugLog("(SCRIPT_LevelSelection) My levels: " + entry.detail);
    GCOMP_StageCard* card = MakeMyLevelCard(entry, ++number, medals);
    if (card == nullptr) continue;
    if (const auto won = medals.find(OwnLevelKey(entry)); entry.level && won != medals.end()) {
      card->ShowAccomplishment(won->second, false, false, medalDelay);
      medalDelay += CoinDelayIncrement;
    }
    card->DragListener = container;
    container->AddItem(&card->gameObject().transform());
  }
  // The cap keeps a folder of thousands from filling the list; say how many are left out.
  if (_myLevels.notShown > 0 && MyLevelsMoreTextId != 0) {
    container->AddSectionTitle(WithNumber(Text(common::GameTextGroup::Label, MyLevelsMoreTextId), _myLevels.notShown),
                               MyLevelsTitleMaterial);
  }
}

GCOMP_StageCard* SCRIPT_LevelSelection::MakeMyLevelCard(const MyLevels::Entry& entry, int number,
                                                        const std::map<std::string, AccomplishmentLevel>& medals) {
  // Replays tap a card by this name; its own word keeps a file named C1L1.xml off a shipped card's.
  const auto [root, card] = NewCard("MyLevel " + entry.stem);
  if (card == nullptr) return nullptr;
  card->SetStageNumberText(std::to_string(number));
  card->ShowCurtain(false);
  card->AnimateCard(false);
  if (!entry.level) {
    // Listed by its file's name, with why it does not read; nothing to play.
    card->SetTitleText(entry.fileName);
    card->ShowBroken(true, ProblemText(entry.problem));
    card->ShowNodeCount(false);
    card->ShowPreview(false);
    card->ShowAccomplishment(AccomplishmentLevel::None, false, false, 0.0f);
    card->EnableInteractivity = false;
  } else {
    const DTO_Level& level = *entry.level;
    card->Listener = this;
    card->Command = "playmylevel";
    card->Arguments = {entry.path};
    card->SetTitleText(CardTitle(MyLevels::Caption(entry)));
    card->ShowBroken(false);
    card->SetNodeCountText(std::to_string(level.Nodes.size()) + " " + Text(TitlesTextGroup, NodeCountTitleTextId));
    card->ShowNodeCount(true);
    auto atlas = std::make_shared<engine::SpriteAtlas>("My levels");
    atlas->Add(MyLevels::Preview(level, entry.stem));
    card->SetPreviewImage(atlas, entry.stem, 0.0f);
    card->ShowPreview(true);
    card->PlayPreviewAnimation(false, false);
    if (medals.find(OwnLevelKey(entry)) == medals.end()) {
      card->ShowAccomplishment(AccomplishmentLevel::None, false, false, 0.0f);
    }
    card->EnableInteractivity = true;
  }
  root->transform().SetLocalScale(engine::Vec3(StageCardScale));
  return card;
}

void SCRIPT_LevelSelection::DoPlayMyLevel(const std::vector<std::string>& args) {
  if (args.size() != 1) return;
  // Read again: the file may have changed since the list was made.
  MyLevels::Entry entry = MyLevels::Read(args[0]);
  if (!entry.level) {
    engine::DebugLog("(SCRIPT_LevelSelection) My levels: " + entry.detail);
    return;
  }
  // The medal is kept by this key, the one the card looks it up by.
  entry.level->PolygonId = OwnLevelKey(entry);
  std::string reason;
  if (!LevelFile::PutInPlay(*entry.level, reason)) {
    engine::DebugLog("(SCRIPT_LevelSelection) My levels: " + reason);
    return;
  }
  if (common::COMP_SceneController* controller = SceneController.get()) {
    controller->TransitionToScene(common::GameScenes::SCN_PlayLevel);
  }
}

}  // namespace game
