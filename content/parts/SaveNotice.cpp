/*
 * Builds an on-screen message from an anchor as large as the plate, a label placed on it and a
 * plate hung under the label. A GCOMP_SaveNotice on an object of its own receives pointers to
 * these parts, along with the camera, the controller and the text ids. Set-up is chained: the
 * caller's list takes the anchor, and the anchor's own list takes the label.
 */
#include "content/parts/SaveNotice.h"

#include "common/components/COMP_Label.h"
#include "common/components/COMP_SceneController.h"
#include "content/Assets.h"
#include "content/parts/Anchor.h"
#include "content/parts/Label.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_SaveNotice.h"

namespace content {

namespace {
using namespace theme;

// Two lines of body text and the room round them; a longer message grows the plate upwards.
constexpr float kPlateHeight = 1.05f;
// Shared by both sides: the text is centred, so 0.2 stays free at its left and right.
constexpr float kPlateMargin = 0.4f;
constexpr float kSeconds = 6.0f;
}  // namespace

game::GCOMP_SaveNotice* AddSaveNotice(engine::Scene& scene, const SaveNoticeDef& def) {
  const float plateWidth = def.width + kPlateMargin;
  const Anchor anchor = AddAnchor(scene, {.name = "Save Notice Anchor", .setUpBy = def.setUpBy, .alignment = def.alignment,
                                          .size = {plateWidth, kPlateHeight}, .offset = def.offset});
  auto* notice = scene.CreateObject("Save Notice")->AddComponent<game::GCOMP_SaveNotice>();
  common::COMP_Label* label =
      AddLabel(scene, {.name = "LBL_SaveFailed", .setUpBy = anchor.objects, .parent = anchor.transform,
                       .position = {plateWidth / 2.0f, -0.12f, 0.0f}, .lineWidth = def.width,
                       .alignment = engine::TextAlignment::Center, .color = kCoral, .order = kNoticeOrder + 1});
  {
    // The plate is the label's child, so it shows and hides with the message; dark, so the coral
    // reads on the paper background as well as on the skies.
    engine::GameObject* go = scene.CreateObject("Save Notice Plate", &label->transform());
    // Cancels the label's own drop of 0.12, so the plate's top edge meets the anchor's top: -0.12
    // - 0.525 + 0.12 puts its centre at -0.525, half its height down.
    go->transform().SetLocalPosition(engine::Vec3(0.0f, -kPlateHeight / 2.0f + 0.12f, 0.0f));
    go->SetLayer(common::LayerIndex(common::Layer::Overlay));
    auto* plate = go->AddComponent<engine::SpriteRenderer>();
    plate->SetSprite(LoadSprite(scene, "panel.svg"));
    plate->SetSize(engine::Vec2(plateWidth, kPlateHeight));
    // One below the label's order, so the text is drawn over its plate.
    plate->SetSortingOrder(kNoticeOrder);
    notice->Plate = plate;
  }
  notice->Label = label;
  notice->OverlayCamera = def.camera;
  notice->LineWidth = def.width;
  notice->ScreenMargin = kEdge;
  notice->NarrowLift = def.narrowLift;
  // True for the three left alignments; centred and right-hand ones give false.
  notice->PinnedLeft = def.alignment == common::ContainerAlignment::TopLeft ||
                       def.alignment == common::ContainerAlignment::LeftCenter ||
                       def.alignment == common::ContainerAlignment::BottomLeft;
  notice->SceneController = def.controller;
  notice->TextGroup = common::GameTextGroup::Label;
  // The message comes from the definition, while the three reason texts below are the same for
  // every notice.
  notice->MessageTextId = def.messageTextId;
  notice->DiskFullTextId = text::kDiskFullLabel;
  notice->NoPermissionTextId = text::kNoPermissionLabel;
  notice->OtherReasonTextId = text::kOtherReasonLabel;
  notice->Seconds = kSeconds;
  return notice;
}

}  // namespace content
