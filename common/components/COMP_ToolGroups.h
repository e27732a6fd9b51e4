// A toolbar that folds to one group of tools at a time: a row of tabs, one per group, and the tools
// of the open group; a tap on a tab opens its group and folds the one open before. Unfolded (a
// screen with room for every group) all the tools show and the tabs do not. Folding switches the
// tools' objects on and off, so only what shows can be touched or reached by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/abstracts/ABS_GameObjectBase.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace common {

class COMP_Button;
class COMP_Dropdown;

class COMP_ToolGroups : public ABS_GameObjectBase {
 public:
  struct Group {
    /// Sends "opengroup" with the group's index to this component (the builder links it).
    engine::Ref<COMP_Button> Tab;
    /// The group's plate, tools and labels.
    std::vector<engine::Ref<engine::GameObject>> Items;
  };
  std::vector<Group> Groups;
  /// The tab faces' tints: the open group's, the others'.
  engine::Color OpenTabColor = engine::Color::White();
  engine::Color TabColor = engine::Color::White();
  /// Told of the group opened by Open (what stands over the open group follows its height).
  std::function<void(int index)> Opened;

  /// Folded: the tabs show with the open group's tools; unfolded: every tool, no tab. A dropdown
  /// among the tools that are put away closes first.
  void SetFolded(bool folded);
  bool Folded() const { return _folded; }
  /// Opens group `index` (folded or not: the one that shows once folded); an index outside the
  /// groups changes nothing.
  void Open(int index);
  int OpenGroup() const { return _open; }

  /// "opengroup" with the group's index.
  void ReceiveCommand(const std::string& command, const std::vector<std::string>& args) override;

 private:
  void Show();

  bool _folded = false;
  int _open = 0;
};

}  // namespace common
