// The level editor's "open": the exported levels listed in a dropdown's list, newest first, and the
// one chosen put on the board to be edited. The next export writes it under a new polygon id.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/components/COMP_Dropdown.h"
#include "common/components/COMP_TextLabel.h"
#include "common/devtools/DEV_Log.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "engine/GameObject.h"
#include "game/components/GCOMP_LevelEditor.h"
#include "game/scenes/SCRIPT_LevelEditor.h"
#include "game/shared/LevelExport.h"
#include "game/shared/MyLevels.h"

namespace game {

namespace {

// Every "{n}" of `text` replaced by `value`.
std::string Fill(std::string text, std::string_view placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

// The option of `dropdown` whose caption is `caption`, chosen without telling anyone.
void SelectCaption(common::COMP_Dropdown* dropdown, const std::string& caption) {
  if (dropdown == nullptr) return;
  for (std::size_t i = 0; i < dropdown->Options.size(); ++i) {
    if (dropdown->Options[i] == caption) dropdown->Select(static_cast<int>(i), false);
  }
}

}  // namespace

bool SCRIPT_LevelEditor::OpenLevelList() {
  GCOMP_LevelEditor* editor = LevelEditor.get();
  common::COMP_Dropdown* list = DDL_open.get();
  if (editor == nullptr || list == nullptr) return false;
  _openPaths.clear();
  std::vector<std::string> captions;
  for (const MyLevels::Entry& entry : MyLevels::List(editor->XmlFolder()).entries) {
    // Only what can be put on the board; the level selection shows why the others cannot.
    if (!entry.level) continue;
    _openPaths.push_back(entry.path);
    captions.push_back(MyLevels::Caption(entry));
  }
  if (_openPaths.empty()) {
    ShowStatus(StatusWords(NothingToOpenTextId));
    return false;
  }
  list->SetOptions(std::move(captions), 0);
  list->Open();
  return true;
}

bool SCRIPT_LevelEditor::OpenListedLevel(int index) {
  GCOMP_LevelEditor* editor = LevelEditor.get();
  if (editor == nullptr || index < 0 || static_cast<std::size_t>(index) >= _openPaths.size()) return false;
  // Read again: the file may have changed since the list was made.
  const MyLevels::Entry entry = MyLevels::Read(_openPaths[static_cast<std::size_t>(index)]);
  if (!entry.level) {
    common::DEV_Log::Log(gameObject().name(), "Open failed: " + entry.detail + ".");
    const int problem = static_cast<int>(entry.problem) - static_cast<int>(MyLevels::Problem::Unreadable);
    std::string why;
    if (problem >= 0 && static_cast<std::size_t>(problem) < OpenProblemTextIds.size()) {
      why = StatusWords(OpenProblemTextIds[static_cast<std::size_t>(problem)]);
    }
    ShowStatus(Fill(StatusWords(OpenFailedTextId, entry.fileName), "{1}", why));
    return false;
  }
  if (!editor->OpenLevel(*entry.level)) return false;
  // The values in use are the level's; the dropdowns show them when they offer them.
  const std::string word = common::Methods::GetText(AngleTextGroup, AngleTextId, common::Session::GameLanguage).front();
  const std::string angle = AngleCaption(word, entry.level->BaseAngle);
  const std::string side = LevelExport::FormatFloat(entry.level->BaseSide);
  if (common::COMP_TextLabel* label = LBL_Angle.get()) label->SetText(angle);
  if (common::COMP_TextLabel* label = LBL_Length.get()) label->SetText(side);
  SelectCaption(DDL_Angle.get(), angle);
  SelectCaption(DDL_Length.get(), side);
  ShowStatus(StatusWords(OpenedTextId, MyLevels::Caption(entry)) + "\n" + StatusWords(OpenedNoteTextId));
  return true;
}

}  // namespace game
