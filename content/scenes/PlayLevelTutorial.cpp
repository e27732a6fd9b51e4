#include "content/scenes/PlayLevelTutorial.h"

#include <string>
#include <vector>

#include "common/components/COMP_Dialog.h"
#include "content/parts/TutorialPicture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace content {

namespace {

using game::NodeType;
using Def = TutorialPictureDef;
constexpr NodeType kLight = NodeType::Positive;
constexpr NodeType kDark = NodeType::Negative;
constexpr NodeType kGrey = NodeType::Neutral;

Def::Node N(NodeType type, float x, float y, int count = 0, bool selected = false) {
  return Def::Node{.type = type, .position = {x, y}, .count = count, .selected = selected};
}
Def::Line L(int from, int to, bool handle = true, bool problem = false) {
  return Def::Line{.from = from, .to = to, .handle = handle, .problem = problem};
}
Def::Face F(const char* file, float x, float size = 0.9f) {
  return Def::Face{.file = file, .position = {x, 0.0f}, .size = size};
}

// One picture per page of the tutorial text (docs/text-ids.md, Dialog 1), in page order.
std::vector<Def> Pictures() {
  return {
      // A figure: the nodes joined into a triangle.
      Def{.nodes = {N(kLight, -0.9f, -0.5f), N(kLight, 0.9f, -0.5f), N(kLight, 0.0f, 0.55f)},
          .lines = {L(0, 1), L(1, 2), L(2, 0)}},
      // A grabbed node wears the turning ring.
      Def{.nodes = {N(kLight, 0.0f, 0.0f, 0, true)}},
      // Selected, then tapped: the two are joined.
      Def{.nodes = {N(kLight, -0.9f, 0.0f, 0, true), N(kLight, 0.9f, 0.0f)}, .lines = {L(0, 1)}},
      // The numbers count the lines still missing.
      Def{.nodes = {N(kLight, -1.2f, 0.0f, 2), N(kLight, 0.0f, 0.0f, 1), N(kLight, 1.2f, 0.0f, 1)},
          .lines = {L(1, 2)}},
      // Grey joins both; light and dark stay apart.
      Def{.nodes = {N(kLight, -1.3f, 0.0f), N(kGrey, 0.0f, 0.0f), N(kDark, 1.3f, 0.0f)}, .lines = {L(0, 1), L(1, 2)}},
      // Two crossing lines, both in trouble.
      Def{.nodes = {N(kLight, -0.8f, -0.55f), N(kLight, 0.8f, 0.55f), N(kLight, -0.8f, 0.55f), N(kLight, 0.8f, -0.55f)},
          .lines = {L(0, 1, true, true), L(2, 3, true, true)}},
      // A removable line with its dot, and a locked one without.
      Def{.nodes = {N(kLight, -1.4f, 0.0f), N(kLight, 0.0f, 0.0f), N(kLight, 1.4f, 0.0f)},
          .lines = {L(0, 1, true), L(1, 2, false)}},
      // Finished: the check button.
      Def{.faces = {F("btn_check.svg", 0.0f, 1.2f)}},
      // The hints: buy, then show.
      Def{.faces = {F("btn_hint_buy_unlocked.svg", -0.6f), F("btn_hint_show.svg", 0.6f)}},
      // The keys: the frame on the node beside the selected one, where Space joins the two.
      Def{.nodes = {N(kLight, -0.9f, 0.0f, 0, true), N(kLight, 0.9f, 0.0f)}, .faces = {F("focus_ring.svg", 0.9f, 1.14f)}},
  };
}

}  // namespace

void AddPlayLevelTutorialPictures(engine::Scene& scene, common::COMP_Dialog& dialog) {
  const std::string name = dialog.gameObject().name();
  int page = 0;
  for (Def def : Pictures()) {
    def.name = name + "/Picture " + std::to_string(page + 1);
    def.parent = &dialog.transform();
    def.order = dialog.OrderInLayer + 1;
    dialog.DialogAttachments.push_back(AddTutorialPicture(scene, def));
    dialog.PageAttachmentIndexes.push_back(page);
    ++page;
  }
}

}  // namespace content
