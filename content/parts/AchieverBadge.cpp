#include "content/parts/AchieverBadge.h"

#include <string>

#include "common/components/COMP_Container.h"
#include "content/Assets.h"
#include "content/TextIds.h"
#include "content/Theme.h"
#include "content/parts/Anchor.h"
#include "content/parts/Label.h"
#include "content/parts/Picture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/components/GCOMP_AchieverSprite.h"

namespace content {

namespace {

using namespace theme;

// One title's slot: the picture over its one-line caption on a plate. "Top Achiever", the longest
// caption, keeps to one line at the small size.
constexpr float kSlotWidth = 1.8f;
constexpr float kSlotHeight = 1.05f;
constexpr float kSlotGap = 0.15f;
constexpr float kPicture = 0.56f;
constexpr float kPictureY = -0.36f;  // its centre, from the slot's top
constexpr float kCaptionY = -0.68f;  // the caption's top, from the slot's top

struct Title {
  const char* name;
  const char* caption;
  const char* picture;
  int textId;
};
// The achiever's slot in the corner, where it stays when it is the only title.
constexpr Title kAchiever{"Achiever", "LBL_Achiever", "achiever_badge.svg", text::kAchieverLabel};
constexpr Title kTopAchiever{"Top Achiever", "LBL_TopAchiever", "top_achiever_badge.svg", text::kTopAchieverLabel};

// The picture's object carries the caption and the plate, so hiding it hides the whole slot.
engine::SpriteRenderer* AddSlot(engine::Scene& scene, const Anchor& anchor, const Title& title, float left) {
  engine::SpriteRenderer* renderer =
      AddPicture(scene, {.name = title.name, .parent = anchor.transform, .file = title.picture,
                         .position = {left + kSlotWidth / 2.0f, kPictureY, 0.0f}, .size = {kPicture, kPicture},
                         .order = kOverlayOrder, .layer = common::Layer::Overlay});
  engine::Transform& picture = renderer->transform();
  AddPicture(scene, {.name = "Plate", .parent = &picture, .file = "panel.svg", .position = {0.0f, -kSlotHeight / 2.0f - kPictureY, 0.0f},
                     .size = {kSlotWidth, kSlotHeight}, .order = kOverlayOrder - 1, .layer = common::Layer::Overlay});
  AddLabel(scene, {.name = title.caption, .setUpBy = anchor.objects, .parent = &picture,
                   .position = {0.0f, kCaptionY - kPictureY, 0.0f}, .textId = title.textId,
                   .lineWidth = kSlotWidth - 0.1f, .characterSize = kSmallCharacterSize,
                   .alignment = engine::TextAlignment::Center, .color = kPaper});
  return renderer;
}

}  // namespace

engine::Vec2 AchieverBadgeSize() { return {2.0f * kSlotWidth + kSlotGap, kSlotHeight}; }

game::GCOMP_AchieverSprite* AddAchieverBadge(engine::Scene& scene, const AchieverBadgeDef& def) {
  const engine::Vec2 size = AchieverBadgeSize();
  const Anchor anchor = AddAnchor(scene, {.name = "Achiever Badge", .setUpBy = def.setUpBy,
                                          .alignment = common::ContainerAlignment::TopRight, .size = size,
                                          .offset = {-def.margin.x, -def.margin.y}});
  auto* badge = anchor.transform->gameObject().AddComponent<game::GCOMP_AchieverSprite>();
  badge->TopAchieverSpriteRenderer = AddSlot(scene, anchor, kTopAchiever, 0.0f);
  badge->AchieverSpriteRenderer = AddSlot(scene, anchor, kAchiever, kSlotWidth + kSlotGap);
  return badge;
}

}  // namespace content
