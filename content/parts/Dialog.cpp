#include "content/parts/Dialog.h"

#include <vector>

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_Dialog.h"
#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "content/Assets.h"
#include "content/parts/Picture.h"
#include "content/parts/Sound.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace content {

namespace {

using common::DialogButtonType;

constexpr engine::Vec2 kWideButton{1.8f, 0.6f};
constexpr engine::Vec2 kRoundButton{0.6f, 0.6f};
// The close button sits on the plate's top-right corner, clear of the text's first line.
constexpr engine::Vec3 kCloseButtonOffset{0.35f, 0.85f, 0.0f};
constexpr float kPageNumberCharacterSize = 0.03f;
// Page buttons this far either side of the page number.
constexpr float kPageButtonSpread = 1.2f;
// A window too narrow for the dialog's width narrows it to this at the least (accept and refuse a
// gap apart), and draws it smaller below that.
constexpr float kNarrowestDialog = 2.0f * kWideButton.x + theme::kGap;

// An unset response gives an empty list, so the button still sends its command, only without an
// argument. A response that is set gives exactly one argument, even if its text is empty.
std::vector<std::string> Response(const std::optional<std::string>& response) {
  return response ? std::vector<std::string>{*response} : std::vector<std::string>{};
}

}  // namespace

Dialog AddDialog(engine::Scene& scene, const DialogDef& def) {
  engine::GameObject* root = scene.CreateObject(def.name);
  // Hidden until its set-up closes it for good; it never shows for a frame before.
  root->SetLayer(common::LayerIndex(common::Layer::Invisible));
  root->AddComponent<common::BEH_SmoothProperties>();
  auto* dialog = root->AddComponent<common::COMP_Dialog>();
  dialog->SizeUnits = common::UnitType::WorldUnits;
  dialog->Width = def.width;
  dialog->Alignment = def.alignment;
  dialog->TextGroup = def.textGroup;
  dialog->TextId = def.textId;
  dialog->Locked = def.locked;
  dialog->LinesPerPage = def.linesPerPage;
  dialog->VerticalSeparation = def.verticalSeparation;
  dialog->ButtonsAlignment = def.buttonsAlignment;
  dialog->CloseButtonOffset = kCloseButtonOffset;
  dialog->HideRefuseButton = !def.refuse;
  dialog->HideCloseButton = !def.close;
  dialog->SceneController = def.controller;
  dialog->Listener = def.listener;
  dialog->OrderInLayer = def.order;
  // Inside the safe margin on every window, a portrait phone's too.
  dialog->FitMargin = theme::kEdge;
  dialog->NarrowestWidth = def.narrowestWidth > 0.0f ? def.narrowestWidth : kNarrowestDialog;
  engine::Transform& t = root->transform();

  // The dialog sets its label's font, size and colours from the session at its own set-up.
  engine::GameObject* labelObject = scene.CreateObject(def.name + "/Text", &t);
  dialog->Label = labelObject->AddComponent<common::COMP_Label>();
  dialog->Label->TextMesh = labelObject->AddComponent<engine::TextMesh>();
  dialog->Background = AddPicture(scene, {.name = def.name + "/Plate", .parent = &t, .file = "dialog_plate.svg"});
  // The dim over the board while the dialog is open (the blocker's own colour).
  dialog->BlockerSprite = LoadSprite(scene, "camera_curtain.svg");
  // Their clips come from the session when the dialog sets itself up.
  dialog->OpenSound = AddSound(scene, {.name = "OpenSound", .parent = &t});
  dialog->CloseSound = AddSound(scene, {.name = "CloseSound", .parent = &t});

  // Every button the dialog may use; its set-up removes those its text and switches leave out.
  OverlayList& buttons = dialog->OverlayObjects;
  const int order = def.order + 2;
  auto add = [&](const char* part, const char* face, engine::Vec2 size, std::string command,
                 std::vector<std::string> arguments, std::optional<int> caption,
                 std::optional<DialogButtonType> kind, engine::Transform* parent = nullptr, engine::Vec3 position = {}) {
    return AddButton(scene, ButtonDef{.name = def.name + "/" + part, .setUpBy = &buttons,
                                      .parent = parent != nullptr ? parent : &t, .position = position, .size = size,
                                      .face = face, .command = std::move(command), .arguments = std::move(arguments),
                                      .captionTextId = caption, .order = order, .dialogButton = kind});
  };
  dialog->BTN_Accept = add("Accept", "btn_wide_teal.svg", kWideButton, "dialogresponse", Response(def.acceptResponse),
                           def.acceptCaption, DialogButtonType::Accept);
  if (def.refuse) {
    dialog->BTN_Refuse = add("Refuse", "btn_wide_coral.svg", kWideButton, "dialogresponse",
                             Response(def.refuseResponse), def.refuseCaption, DialogButtonType::Refuse);
  }
  if (def.close || def.pages) {
    dialog->BTN_Close = add("Close", "btn_close.svg", kRoundButton, "dialogresponse", Response(def.closeResponse),
                            std::nullopt, DialogButtonType::Close);
  }
  if (def.locked) {
    dialog->BTN_Unlock = add("Unlock", "btn_wide_gold.svg", kWideButton, "togglelock", {}, text::kUnlockCaption,
                             std::nullopt);
  }
  if (def.pages) {
    engine::GameObject* controls = scene.CreateObject(def.name + "/Pages", &t);
    dialog->PageControls = &controls->transform();
    auto* number = scene.CreateObject(def.name + "/PageNumber", &controls->transform())->AddComponent<engine::TextMesh>();
    number->SetFont(LoadFont(scene));
    number->SetCharacterSize(kPageNumberCharacterSize);
    number->SetAnchor(engine::TextAnchor::MiddleCenter);
    number->SetAlignment(engine::TextAlignment::Center);
    number->SetColor(theme::kSlate);
    dialog->TXT_PageNumber = number;
    // The dialog places the group below the text; the page buttons flank the number.
    engine::Transform* group = &controls->transform();
    dialog->BTN_NextPage = add("Next", "btn_next.svg", kRoundButton, "nextpage", {}, std::nullopt, std::nullopt, group,
                               engine::Vec3(kPageButtonSpread, 0.0f, 0.0f));
    dialog->BTN_PrevPage = add("Previous", "btn_prev.svg", kRoundButton, "prevpage", {}, std::nullopt, std::nullopt, group,
                               engine::Vec3(-kPageButtonSpread, 0.0f, 0.0f));
  }

  Dialog made{dialog, -1};
  if (def.controller != nullptr) {
    made.index = static_cast<int>(def.controller->SceneDialogues.size());
    def.controller->SceneDialogues.push_back(dialog);
  }
  if (def.setUpBy != nullptr) def.setUpBy->push_back(dialog);
  return made;
}

}  // namespace content
