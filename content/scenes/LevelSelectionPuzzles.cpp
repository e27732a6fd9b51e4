#include "content/scenes/LevelSelectionPuzzles.h"

#include <array>
#include <string>

#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_SceneController.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/Dialog.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "game/scenes/SCRIPT_LevelSelection.h"

namespace content {

namespace {

using namespace theme;

struct SizeButton {
  const char* part;
  const char* letter;
  int caption;
  const char* face;
};
constexpr std::array kSizeButtons{
    SizeButton{"Small", "S", text::kSmallPuzzleCaption, "btn_wide_teal.svg"},
    SizeButton{"Medium", "M", text::kMediumPuzzleCaption, "btn_wide_gold.svg"},
    SizeButton{"Large", "L", text::kLargePuzzleCaption, "btn_wide_coral.svg"},
};

constexpr float kDialogWidth = 6.4f;
constexpr engine::Vec2 kSizeButtonSize{1.8f, 0.6f};
constexpr float kSizeButtonGap = 0.2f;
// In front of the plate, as the dialog sets its own buttons.
constexpr float kButtonZ = -0.001f;

}  // namespace

void AddPuzzleSection(engine::Scene& scene, common::COMP_SceneController* controller, OverlayList& overlay,
                      game::SCRIPT_LevelSelection& script) {
  script.PuzzlesTitleTextId = text::kPuzzlesTitle;
  script.RandomCardTextId = text::kRandomCardWord;
  script.TodayCardTextId = text::kTodayCardWord;
  script.PuzzlesTitleMaterial = engine::Material::Create(kCoral);

  // A narrow window keeps the row of answers on the plate: the dialog narrows no further than it.
  const float rowWidth = static_cast<float>(kSizeButtons.size()) * (kSizeButtonSize.x + kSizeButtonGap) - kSizeButtonGap;
  const Dialog made = AddDialog(scene, {.name = "PuzzleSizeDialog", .controller = controller, .setUpBy = &overlay,
                                        .listener = &script, .textId = text::kPuzzleSizeDialog, .width = kDialogWidth,
                                        .narrowestWidth = rowWidth,
                                        .acceptCaption = text::kCancelCaption, .refuse = false, .close = false});
  script.PuzzleSizeDialogIndex = made.index;
  common::COMP_Dialog& dialog = *made.dialog;

  // The answers stand in a row between the question and the cancel button: the dialog's attachment,
  // whose height is its scale (its content is scaled back to world units).
  const float height = kSizeButtonSize.y;
  engine::GameObject* row = scene.CreateObject("PuzzleSizeDialog/Sizes", &dialog.transform());
  row->transform().SetLocalScale(engine::Vec3(height, height, 1.0f));
  engine::GameObject* content = scene.CreateObject("PuzzleSizeDialog/Sizes/Content", &row->transform());
  content->transform().SetLocalScale(engine::Vec3(1.0f / height, 1.0f / height, 1.0f));
  for (std::size_t i = 0; i < kSizeButtons.size(); ++i) {
    const SizeButton& b = kSizeButtons[i];
    const float x = (static_cast<float>(i) - 1.0f) * (kSizeButtonSize.x + kSizeButtonGap);
    // Through the dialog, which closes and hands the listener "playrandom" with the size.
    AddButton(scene, {.name = std::string("PuzzleSizeDialog/") + b.part, .setUpBy = &dialog.OverlayObjects,
                      .parent = &content->transform(), .position = {x, 0.0f, kButtonZ}, .size = kSizeButtonSize,
                      .face = b.face, .listener = &dialog, .command = "dialogresponse",
                      .arguments = {"playrandom", b.letter}, .captionTextId = b.caption, .order = dialog.OrderInLayer + 2,
                      .dialogButton = common::DialogButtonType::Accept});
  }
  dialog.DialogAttachments.push_back(&row->transform());
  dialog.PageAttachmentIndexes.push_back(0);
}

}  // namespace content
