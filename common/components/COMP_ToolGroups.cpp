/*
 * Two values, the open group's index and the folded flag, decide what the toolbar shows: SetFolded
 * and Open store one and call Show, which applies both to all groups, while a command goes through
 * Open.
 */
#include "common/components/COMP_ToolGroups.h"

#include <charconv>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dropdown.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace common {

void COMP_ToolGroups::SetFolded(bool folded) {
  _folded = folded;
  Show();
}

void COMP_ToolGroups::Open(int index) {
  if (index < 0 || index >= static_cast<int>(Groups.size())) return;
  _open = index;
  Show();
  // Called last, so the callback finds OpenGroup() and the objects already switched; reopening the
  // open group calls it too.
  if (Opened) Opened(index);
}

void COMP_ToolGroups::ReceiveCommand(const std::string& command, const std::vector<std::string>& args) {
  if (ToLowerCommand(command) != "opengroup" || args.size() != 1) {
    LogNotExpectedCommand(command);
    return;
  }
  int index = -1;
  const std::string& word = args.front();
  // A word with no leading number, or one too large for int, is dropped silently; "-1" parses and
  // is left to Open's range check.
  if (std::from_chars(word.data(), word.data() + word.size(), index).ec != std::errc{}) return;
  Open(index);
}

void COMP_ToolGroups::Show() {
  for (std::size_t g = 0; g < Groups.size(); ++g) {
    const Group& group = Groups[g];
    const bool open = static_cast<int>(g) == _open;
    // Folded with _open 1, only group 1's items show; unfolded, each group's do.
    const bool shown = !_folded || open;
    for (const engine::Ref<engine::GameObject>& item : group.Items) {
      engine::GameObject* object = item.get();
      if (object == nullptr) continue;
      // A list left open over tools that are put away would hold the screen with nothing to close.
      if (!shown && object->activeSelf()) {
        if (auto* dropdown = object->GetComponent<COMP_Dropdown>(); dropdown != nullptr && dropdown->IsOpen()) dropdown->Close();
      }
      if (object->activeSelf() != shown) object->SetActive(shown);
    }
    if (COMP_Button* tab = group.Tab.get()) {
      if (tab->gameObject().activeSelf() != _folded) tab->gameObject().SetActive(_folded);
      // Tinted even while hidden, so the tabs are right once folded.
      if (engine::SpriteRenderer* face = tab->FaceSpriteRenderer.get()) face->SetColor(open ? OpenTabColor : TabColor);
    }
  }
}

}  // namespace common
