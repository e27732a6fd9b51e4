/*
 * Runs one selectable card: Update turns a tap into a command for the listener, and the setters
 * change the card's pictures, colours and draw order. The thumbnail's local scale and picture
 * shape drive the layout, which UpdateComponents derives for the touch area, frame and marker; the
 * setters don't trigger it, so it has to be called after a change of size or picture. The
 * renderers are optional, and a missing one is skipped.
 */
#include "game/components/GCOMP_BackgroundCard.h"

#include "common/components/COMP_Sound.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void GCOMP_BackgroundCard::Awake() {
  ABS_InteractiveGameObject3D::Awake();
  _boxCollider2d = gameObject().GetComponent<engine::BoxCollider2D>();
}

void GCOMP_BackgroundCard::Update() {
  if (!EnableInteractivity || InteractionType() != common::InteractionType::TAP) return;
  common::COMP_Sound* sound = SelectedSound.get();
  if (sound == nullptr) {
    // With no sound to wait for, the command is sent without a delay.
    SendCommand(Listener, Command, Arguments);
    return;
  }
  // The choice takes effect once its sound has played, as with the game's buttons.
  SendCommand(Listener, Command, Arguments, sound->ClipLength());
  sound->Play();
}

void GCOMP_BackgroundCard::SetThumbnail(std::shared_ptr<engine::Sprite> sprite, const engine::Color& color) {
  engine::SpriteRenderer* thumbnail = Thumbnail.get();
  if (thumbnail == nullptr) return;
  thumbnail->SetSprite(std::move(sprite));
  thumbnail->SetColor(color);
}

void GCOMP_BackgroundCard::SetThumbnail(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::SpriteRenderer* thumbnail = Thumbnail.get()) thumbnail->SetSprite(std::move(sprite));
}

void GCOMP_BackgroundCard::SetThumbnailSize(float size) {
  if (engine::SpriteRenderer* thumbnail = Thumbnail.get()) {
    thumbnail->transform().SetLocalScale(engine::Vec3(size, size, 1.0f));
  }
}

void GCOMP_BackgroundCard::SetMarker(std::shared_ptr<engine::Sprite> sprite, const engine::Color& color) {
  engine::SpriteRenderer* marker = Marker.get();
  if (marker == nullptr) return;
  marker->SetSprite(std::move(sprite));
  // The colour goes on the material, not on the renderer as it does for the thumbnail and the
  // border. A marker without a material gets a new one in that colour.
  if (marker->sharedMaterial()) {
    // Shared: every card's marker takes the colour, as the one mark of the list should.
    marker->sharedMaterial()->SetColor(color);
  } else {
    marker->SetSharedMaterial(engine::Material::Create(color));
  }
}

void GCOMP_BackgroundCard::SetMarker(std::shared_ptr<engine::Sprite> sprite) {
  if (engine::SpriteRenderer* marker = Marker.get()) marker->SetSprite(std::move(sprite));
}

void GCOMP_BackgroundCard::SetBorderColor(const engine::Color& color) {
  if (engine::SpriteRenderer* border = Border.get()) border->SetColor(color);
}

void GCOMP_BackgroundCard::UpdateComponents() {
  // The thumbnail is the source of all sizes here, so without it nothing is laid out.
  engine::SpriteRenderer* thumbnail = Thumbnail.get();
  if (thumbnail == nullptr) return;
  const float w = thumbnail->transform().localScale().x;
  // Square unless a picture with a positive width says otherwise, which also keeps the division
  // below from dividing by zero.
  float h = w;
  if (const engine::Sprite* sprite = thumbnail->sprite().get(); sprite != nullptr && sprite->rect().width > 0.0f) {
    // A card 2 wide with a 400 x 300 picture becomes 2 * (300 / 400) = 1.5 high.
    h = w * (sprite->rect().height / sprite->rect().width);
  }
  // The reference is looked up in Awake; a layout done before that fits the pictures but leaves
  // the touch area as it was.
  if (engine::BoxCollider2D* collider = _boxCollider2d.get()) {
    collider->SetSize(engine::Vec2(w, h));
    collider->SetOffset(engine::Vec2(ThumbnailOffset.x, ThumbnailOffset.y));
  }
  if (engine::SpriteRenderer* border = Border.get()) {
    engine::Transform& frame = border->transform();
    // BorderWidth is the total extra, half of it on each side: 0.2 around a 2 x 1.5 thumbnail
    // gives a 2.2 x 1.7 frame.
    frame.SetLocalScale(engine::Vec3(w + BorderWidth, h + BorderWidth, 0.0f));
    // Keeps the frame's own depth; only x and y follow the thumbnail.
    frame.SetLocalPosition(engine::Vec3(ThumbnailOffset.x, ThumbnailOffset.y, frame.localPosition().z));
  }
  if (engine::SpriteRenderer* marker = Marker.get()) {
    engine::Transform& mark = marker->transform();
    mark.SetLocalPosition(engine::Vec3(w * 0.5f, h * 0.5f + ThumbnailOffset.y, mark.localPosition().z));
  }
  thumbnail->transform().SetLocalPosition(ThumbnailOffset);
}

void GCOMP_BackgroundCard::SetSelected(bool selected) {
  // Recorded even when there is no marker to show, so IsSelected stays right.
  _isSelected = selected;
  if (engine::SpriteRenderer* marker = Marker.get()) marker->gameObject().SetActive(selected);
}

void GCOMP_BackgroundCard::SetOrderInLayer(int orderInLayer) {
  // A card takes up three consecutive orders, so overlapping cards need bases at least 3 apart to
  // keep their layers from mixing.
  if (engine::SpriteRenderer* border = Border.get()) border->SetSortingOrder(orderInLayer);
  if (engine::SpriteRenderer* thumbnail = Thumbnail.get()) thumbnail->SetSortingOrder(orderInLayer + 1);
  if (engine::SpriteRenderer* marker = Marker.get()) marker->SetSortingOrder(orderInLayer + 2);
}

}  // namespace game
