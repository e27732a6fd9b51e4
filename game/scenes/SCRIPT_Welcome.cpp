#include "game/scenes/SCRIPT_Welcome.h"

#include <array>
#include <charconv>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "common/devtools/DEV_Log.h"
#include "common/shared/Session.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "game/shared/Methods.h"
#include "game/shared/PersistentData.h"
#include "game/shared/Puzzles.h"
#include "game/shared/QuickSaveRules.h"
#include "game/shared/Session.h"

namespace game {

namespace {

// Points into the optional itself, or is null without a profile. Do not keep the pointer across
// anything that replaces the progress record.
DTO_Profile* Profile() { return Session::dto_Progress.Profile ? &*Session::dto_Progress.Profile : nullptr; }

// The first entry of a type wins and later ones are not added: Coin 3 followed by Coin 5 gives 3.
// A type without an entry gives 0, which ShowTotals treats as nothing to show.
int FirstCount(const std::vector<DTO_Achievement>& achievements, AchievementType type) {
  for (const DTO_Achievement& achievement : achievements) {
    if (achievement.Type == type) return achievement.Count;
  }
  return 0;
}

}  // namespace

std::optional<common::Language> SCRIPT_Welcome::ParseLanguage(std::string_view text) {
  if (std::optional<common::Language> byName = common::EnumFromName<common::Language>(text)) return byName;
  int number = -1;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, number);
  // The whole text must be the number: "1" passes, but "1x" stops before the end and is refused.
  if (text.empty() || error != std::errc{} || last != end) return std::nullopt;
  // The cast accepts any int, so the name lookup serves as the range check: "-1" parses as a
  // number but yields no language.
  if (common::EnumName(static_cast<common::Language>(number)).empty()) return std::nullopt;
  return static_cast<common::Language>(number);
}

bool SCRIPT_Welcome::Setup() {
  if (_isSetup) return true;
  // Start-up has put the same language in force before this scene was built, so its texts
  // already show in it.
  ApplyProfileLanguage();
  PlaceLanguageMarker();
  ShowPlayOrContinue();
  ShowTotals();
  _isSetup = true;
  return true;
}

void SCRIPT_Welcome::ApplyProfileLanguage() {
  const DTO_Profile* profile = Profile();
  const std::string stored = profile != nullptr ? profile->Language.value_or("") : "";
  // If the text does not parse, GameLanguage is left alone, so the default named in the log is the
  // language already in force.
  if (std::optional<common::Language> language = ParseLanguage(stored)) {
    common::Session::GameLanguage = *language;
    return;
  }
  // The profile keeps its text until the player picks a language.
  common::DEV_Log::Log(gameObject().name() + " SETUP - Error: Unknown language id [" + stored +
                       "]. Using default language instead.");
}

void SCRIPT_Welcome::PlaceLanguageMarker() {
  engine::Transform* marker = LanguageMarker.get();
  if (marker == nullptr) return;
  common::COMP_Button* button = nullptr;
  // A value without a case leaves the button null, and the marker then stays where the scene put
  // it.
  switch (common::Session::GameLanguage) {
    case common::Language::en: button = BTN_En.get(); break;
    case common::Language::es: button = BTN_Es.get(); break;
    case common::Language::zh: button = BTN_Zh.get(); break;
  }
  if (button == nullptr) return;
  marker->SetParent(&button->transform(), false);
  // The offset is a local position, so it is set after the new parent and counts from the button.
  marker->SetLocalPosition(LanguageMarkerOffset);
}

void SCRIPT_Welcome::ShowPlayOrContinue() {
  // Stays false without a profile, so the menu then offers "play".
  bool waiting = false;
  if (DTO_Profile* profile = Profile()) {
    // In memory only; the record reaches the file with the next save.
    if (!profile->QuickSave) profile->QuickSave = DTO_QuickSave{};
    // A save of a level the game data no longer holds cannot be continued: offer "play" instead.
    QuickSaveRules::DropIfLevelMissing(*profile, Session::DTO_GameFromXML);
    // Asked only after the drop above; asked earlier, a save whose level is gone could still count
    // as waiting.
    waiting = QuickSaveRules::IsWaiting(*profile);
  }
  if (common::COMP_Container* resume = DIV_Continue.get()) resume->gameObject().SetActive(waiting);
  if (common::COMP_Container* play = DIV_Play.get()) play->gameObject().SetActive(!waiting);
}

void SCRIPT_Welcome::ShowTotals() {
  // The backdrop starts hidden and the first total above 0 brings it back. The single displays are
  // not hidden here, so one with a total of 0 keeps its state from the scene data.
  if (engine::GameObject* background = AchievementsBG.get()) background->SetActive(false);
  const DTO_Profile* profile = Profile();
  if (profile == nullptr) return;
  struct Display {
    AchievementType type;
    engine::GameObject* display;
    common::COMP_Label* counter;
  };
  // Value order; cats have no display of their own, only the backdrop.
  const std::array<Display, 5> displays{{
      {AchievementType::Coin, CoinsCount.get(), CoinCounter.get()},
      {AchievementType::Medal, MedalsCount.get(), MedalCounter.get()},
      {AchievementType::Crown, CrownsCount.get(), CrownCounter.get()},
      {AchievementType::Cup, CupsCount.get(), CupCounter.get()},
      {AchievementType::Cat, nullptr, nullptr},
  }};
  for (const Display& d : displays) {
    const int total = FirstCount(profile->CumulativeAchievements, d.type);
    // Example: with crowns 4, cats 2 and the rest 0, the crown display shows "4", and cats only
    // switch on the backdrop.
    if (total <= 0) continue;
    if (engine::GameObject* background = AchievementsBG.get()) background->SetActive(true);
    if (d.display != nullptr) d.display->SetActive(true);
    if (d.counter != nullptr) {
      d.counter->SetText(std::to_string(total));
      d.counter->Setup();
    }
  }
}

void SCRIPT_Welcome::ReceiveCommand(const std::string& command, const std::vector<std::string>& args) {
  // This comes before the word is examined, so even "quit" is dropped during a transition. Without
  // a controller nothing is dropped, but the commands that change scene then have no effect.
  if (const common::COMP_SceneController* controller = SceneController.get(); controller && controller->InTransition()) {
    return;
  }
  const std::string word = ToLowerCommand(command);
  if (word == "dostart") {
    TransitionTo(common::GameScenes::SCN_LevelSelection);
  } else if (word == "docontinue") {
    DoContinue();
  } else if (word == "doleveleditor") {
    TransitionTo(common::GameScenes::SCN_LevelEditor);
  } else if (word == "dogameoptions") {
    TransitionTo(common::GameScenes::SCN_GameOptions);
  } else if (word == "setlanguage") {
    DoSetLanguage(args);
  } else if (word == "opendeleteprogressdialog") {
    DoOpenDeleteProgressDialog();
  } else if (word == "deleteprogressdatafile") {
    DoDeleteProgress();
  } else if (word == "quit") {
    engine().Quit();
  } else {
    // Passes on the command as it was received, not the lowercase copy used for matching.
    LogNotExpectedCommand(command);
  }
}

void SCRIPT_Welcome::TransitionTo(common::GameScenes scene) {
  if (common::COMP_SceneController* controller = SceneController.get()) controller->TransitionToScene(scene);
}

void SCRIPT_Welcome::DoContinue() {
  const DTO_Profile* profile = Profile();
  if (profile == nullptr || !QuickSaveRules::IsWaiting(*profile)) {
    common::DEV_Log::Log(gameObject().name(), "There is no quick save to continue.");
    return;
  }
  if (profile->QuickSave->ChapterId == Puzzles::ChapterId) {
    // A puzzle is made again from its level id.
    std::string why;
    if (Puzzles::PutLevelIdInPlay(profile->QuickSave->LevelId, why)) {
      TransitionTo(common::GameScenes::SCN_PlayLevel);
    } else {
      common::DEV_Log::Log(gameObject().name(), "The saved puzzle cannot be made: " + why);
    }
    return;
  }
  Session::dto_Game = Session::DTO_GameFromXML;
  Session::dto_Chapter = Methods::GetChapter(Session::dto_Game, std::to_string(profile->QuickSave->ChapterId));
  Session::dto_Level = Methods::GetLevel(Session::dto_Chapter, std::to_string(profile->QuickSave->LevelId));
  // Without the level the lookups have said why; the player stays on the menu.
  if (Session::dto_Level) TransitionTo(common::GameScenes::SCN_PlayLevel);
}

void SCRIPT_Welcome::DoSetLanguage(const std::vector<std::string>& args) {
  std::optional<common::Language> language = args.size() == 1 ? ParseLanguage(args[0]) : std::nullopt;
  DTO_Profile* profile = Profile();
  if (language && profile != nullptr) {
    profile->Language = std::string(common::EnumName(*language));
    common::Session::GameLanguage = *language;
    // Read back only what was written: the language holds in memory either way, and the notice
    // of the reloaded scene tells the player when it could not be saved.
    if (!PersistentData::SaveProgressData(engine())) {
      common::DEV_Log::Log(gameObject().name(), "The language could not be saved; it holds until the next save.");
    } else {
      PersistentData::LoadProgressData(engine());
    }
  }
  // The scene is built again so that every text shows in the language now in force.
  if (common::COMP_SceneController* controller = SceneController.get()) controller->ReloadScene();
}

void SCRIPT_Welcome::DoOpenDeleteProgressDialog() {
  if (common::COMP_SceneController* controller = SceneController.get()) controller->OpenDialog(DeleteProgressDialogIndex);
}

void SCRIPT_Welcome::DoDeleteProgress() {
  // The file must go before the reload, or start-up would find the old progress again.
  PersistentData::DeleteProgressDataFile(engine());
  // Start-up runs again and writes a fresh progress file.
  if (common::COMP_SceneController* controller = SceneController.get()) controller->ReloadGame();
}

void SCRIPT_Welcome::OnEscape() {
  // Through the command table, so the key is dropped during a transition like a tap is.
  if (_isSetup) ReceiveCommand("quit", {});
}

}  // namespace game
