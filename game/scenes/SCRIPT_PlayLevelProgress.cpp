// What the play-level scene writes to the profile: the bookkeeping of a win (completion flags,
// titles, medal, trophies, no quick save left) and the quick save of a level in progress, with the
// choice of which stored quick save a started level resumes.
#include <optional>
#include <string>

#include "common/components/COMP_SceneController.h"
#include "common/devtools/DEV_Log.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/components/GCOMP_LevelController.h"
#include "game/components/GCOMP_Node.h"
#include "game/profile/GO_Profile.h"
#include "game/scenes/SCRIPT_PlayLevel.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Puzzles.h"
#include "game/shared/QuickSaveRules.h"
#include "game/shared/Session.h"

namespace game {

namespace {
constexpr const char* kSender = "SCRIPT_PlayLevel";
// Turns live connections into ids that can be stored. A neighbour that no longer exists is
// skipped, so the list can be shorter than the map.
std::vector<int> NeighbourIds(const GCOMP_Node::ConnectionMap& connections) {
  std::vector<int> ids;
  ids.reserve(connections.size());
  for (const auto& [neighbour, line] : connections) {
    if (const GCOMP_Node* node = neighbour.get()) ids.push_back(node->id());
  }
  return ids;
}
}  // namespace

// --- a win ------------------------------------------------------------------------------------------

void SCRIPT_PlayLevel::DoCompleteLevel() {
  // Set for any win. The flags below are added only when the level is the last one of its chapter,
  // and all of them rely on Setup having cleared them.
  Session::LevelCompleted = true;
  const int chapterId = ChapterInPlay();
  const auto end = Session::ChapterEndStage.find(chapterId);
  // The map gives the id of each chapter's last level. With an entry of 20 for chapter 5, winning
  // level 19 stops here and winning level 20 goes on. A chapter without an entry is never
  // completed.
  if (end == Session::ChapterEndStage.end() || end->second != LevelInPlay()) return;
  Session::ChapterCompleted = true;
  if (chapterId == Session::GameEndChapter) {
    Session::GameCompleted = true;
  } else if (chapterId == Session::BonusChapterId) {
    Session::BonusCompleted = true;
  }
}

void SCRIPT_PlayLevel::UpdateGameCompletion() {
  // Only ever sets the profile's flag, so winning another level later does not take the completed
  // game away.
  if (Session::GameCompleted && Session::dto_Progress.Profile) Session::dto_Progress.Profile->GameCompleted = true;
}

void SCRIPT_PlayLevel::UpdateAchieverTitles() {
  if (!Session::BonusCompleted || !Session::dto_Progress.Profile) return;
  DTO_Profile& profile = *Session::dto_Progress.Profile;
  profile.Achiever = true;
  if (Session::LevelAccomplishment != AccomplishmentLevel::IV) return;
  const int chapterId = ChapterInPlay();
  const int levelId = LevelInPlay();
  // Levels never won have no record and do not count against the title.
  for (const DTO_Accomplishment& record : profile.Accomplishments) {
    // A number that is no medal is no record, as everywhere medals are read.
    // The player's own levels are no part of the game's chapters.
    if ((record.ChapterId == chapterId && record.LevelId == levelId) || !IsMedal(record.AccomplishmentLevel) ||
        record.PolygonId) {
      continue;
    }
    if (record.AccomplishmentLevel != static_cast<int>(AccomplishmentLevel::IV)) return;
  }
  profile.TopAchiever = true;
}

void SCRIPT_PlayLevel::SaveProgress() {
  if (Session::dto_Progress.Profile) {
    DTO_Profile& dto_profile = *Session::dto_Progress.Profile;
    GO_Profile profile(dto_profile);
    if (const std::optional<std::string> own = OwnLevelInPlay()) {
      profile.SetOwnLevelAchievementLevel(ChapterInPlay(), *own, static_cast<int>(Session::LevelAccomplishment));
      // A random puzzle keeps no medal: there would be no end of them. The daily one keeps it by date.
    } else if (!(Puzzles::InPlay() && !Puzzles::DailyInPlay())) {
      profile.SetAchievementLevel(ChapterInPlay(), LevelInPlay(), static_cast<int>(Session::LevelAccomplishment));
    }
    if (!Session::PreviouslyCompletedLevel && Session::ChapterCompleted) {
      profile.IncrementAchievement(AchievementType::Cup, 1);
      if (Session::GameCompleted) {
        profile.IncrementAchievement(AchievementType::Crown, 1);
      } else if (Session::BonusCompleted) {
        profile.IncrementAchievement(AchievementType::Cat, 1);
      }
    }
    // A won level leaves nothing to resume; a waiting save of another level stays for it.
    DropQuickSaveOfLevelInPlay(dto_profile);
  }
  // Read back only what was written: after a failed save the file is the old profile, and the win
  // must hold in memory until a later save writes it.
  if (PersistentData::SaveProgressData(engine())) PersistentData::LoadProgressData(engine());
}

void SCRIPT_PlayLevel::DropQuickSaveOfLevelInPlay(DTO_Profile& profile) {
  if (profile.QuickSave && !QuickSaveRules::IsFor(*profile.QuickSave, ChapterInPlay(), LevelInPlay())) return;
  profile.QuickSave = DTO_QuickSave{};
}

// --- the quick save ---------------------------------------------------------------------------------

void SCRIPT_PlayLevel::DoQuickSave() {
  if (!Session::dto_Progress.Profile) {
    common::DEV_Log::Log(kSender, "There is no profile to keep the quick save in; the player stays in the level.");
    return;
  }
  DTO_QuickSave record;
  record.ChapterId = ChapterInPlay();
  record.LevelId = LevelInPlay();
  record.AccomplishmentLevel = static_cast<int>(Session::LevelAccomplishment);
  record.Nodes.emplace();
  if (const GCOMP_LevelController* board = LevelController.get()) {
    for (const GCOMP_LevelController::NodeEntry& entry : board->Nodes()) {
      const GCOMP_Node* node = entry.node.get();
      if (node == nullptr) continue;
      DTO_Node snapshot;
      snapshot.id = node->id();
      snapshot.Type = static_cast<int>(node->NodeType());
      const engine::Vec3 position = node->transform().position();
      snapshot.PosX = position.x;
      snapshot.PosY = position.y;
      snapshot.NormalConnections = NeighbourIds(node->NormalConnections());
      snapshot.LockedConnections = NeighbourIds(node->LockedConnections());
      record.Nodes->push_back(std::move(snapshot));
    }
  }
  record.LoadQuickSave = true;
  Session::dto_Progress.Profile->QuickSave = std::move(record);

  if (!PersistentData::SaveProgressData(engine())) {
    // The save stays in memory; the player can try again or play on. The scene's save notice tells
    // them why.
    common::DEV_Log::Log(kSender, "The quick save could not be written; the player stays in the level.");
    return;
  }
  if (common::COMP_SceneController* controller = SceneController.get()) {
    controller->TransitionToScene(common::GameScenes::SCN_Welcome);
  }
}

// The result points into the session's profile and is null when the level should start afresh. The
// tests run in order: a save must be waiting, its level must still exist, and it must be the level
// in play.
const DTO_QuickSave* SCRIPT_PlayLevel::QuickSaveToResume() {
  if (!Session::dto_Progress.Profile) return nullptr;
  // A reference and not a copy, because dropping a save must change the stored profile and the
  // returned pointer must outlive this call.
  DTO_Profile& profile = *Session::dto_Progress.Profile;
  if (!QuickSaveRules::IsWaiting(profile)) return nullptr;
  if (QuickSaveRules::DropIfLevelMissing(profile, Session::DTO_GameFromXML)) return nullptr;
  // A save of another level stays stored for that level; this one starts afresh.
  if (!QuickSaveRules::IsFor(*profile.QuickSave, ChapterInPlay(), LevelInPlay())) return nullptr;
  return &*profile.QuickSave;
}

}  // namespace game
