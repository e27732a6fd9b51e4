// The script of the main menu: applies the profile's language and marks it among the language
// buttons, offers "play" or, when a quick save waits, "continue", shows the totals over all games,
// and leads to the level selection, the quick save, the editor and the options. It also switches
// the language, deletes all progress and quits the game (the quit button or Esc).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "common/constants/Enums.h"
#include "common/interfaces/ISceneScript.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace common {
class COMP_Button;
class COMP_Container;
class COMP_Label;
class COMP_SceneController;
}  // namespace common

namespace game {

class SCRIPT_Welcome : public common::ABS_GameObjectBase, public common::ISceneScript {
 public:
  // --- configuration (scene data) -----------------------------------------------------------------
  /// Transitions, the scene reload and the game reload.
  engine::Ref<common::COMP_SceneController> SceneController;
  /// The language buttons ("setlanguage" with "en", "es", "zh"); the marker sits on the current one.
  engine::Ref<common::COMP_Button> BTN_En;
  engine::Ref<common::COMP_Button> BTN_Es;
  engine::Ref<common::COMP_Button> BTN_Zh;
  /// Made a child of the current language's button, at LanguageMarkerOffset from it.
  engine::Ref<engine::Transform> LanguageMarker;
  engine::Vec3 LanguageMarkerOffset{0.0f};
  /// The "play" and the "continue" groups of the menu; set-up leaves exactly one active.
  engine::Ref<common::COMP_Container> DIV_Play;
  engine::Ref<common::COMP_Container> DIV_Continue;
  /// Backdrop of the totals; shown when any total is above 0.
  engine::Ref<engine::GameObject> AchievementsBG;
  /// The four total displays, activated when their total is above 0, and their numbers.
  engine::Ref<engine::GameObject> MedalsCount;
  engine::Ref<engine::GameObject> CoinsCount;
  engine::Ref<engine::GameObject> CupsCount;
  engine::Ref<engine::GameObject> CrownsCount;
  engine::Ref<common::COMP_Label> MedalCounter;
  engine::Ref<common::COMP_Label> CoinCounter;
  engine::Ref<common::COMP_Label> CupCounter;
  engine::Ref<common::COMP_Label> CrownCounter;
  /// Index in the scene controller's dialogs of the question before all progress is deleted; its
  /// accept sends "deleteprogressdatafile". An index outside the list opens nothing.
  int DeleteProgressDialogIndex = -1;

  // --- scene script -------------------------------------------------------------------------------
  /// Language, marker, play or continue, totals; starts the Esc key watch. Once only; true. The
  /// texts were looked up when the scene was built, in the language start-up put in force from
  /// the same profile.
  bool Setup() override;
  /// Esc with no dialog open quits.
  void OnEscape() override;
  /// Case-insensitive: "dostart", "docontinue", "doleveleditor", "dogameoptions", "setlanguage"
  /// (one language name or number), "opendeleteprogressdialog", "deleteprogressdatafile", "quit". Dropped during a transition;
  /// any other word writes the not-expected line.
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override;

  /// A Language by its exact name ("en", "es", "zh") or by its number ("0" to "2").
  static std::optional<common::Language> ParseLanguage(std::string_view text);

  bool IsSetup() const { return _isSetup; }

 private:
  void ApplyProfileLanguage();
  void PlaceLanguageMarker();
  void ShowPlayOrContinue();
  void ShowTotals();
  void DoContinue();
  void DoSetLanguage(const std::vector<std::string>& args);
  void DoOpenDeleteProgressDialog();
  void DoDeleteProgress();
  void TransitionTo(common::GameScenes scene);

  bool _isSetup = false;
};

}  // namespace game
