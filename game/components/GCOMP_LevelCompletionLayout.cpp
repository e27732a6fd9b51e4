/*
 * Records once where the scene put each part of the panel, then switches between that wide
 * arrangement and a computed single column as the screen's width changes. Setup() fills the stored
 * places and has to run first, since Relayout() and Arrange() do nothing before it. All three go
 * through Layout(), which compares the camera's width with the built panel's and picks
 * LayOutWide() or LayOutNarrow(). The narrow path computes from the stored values, not from its
 * own last result, so repeated calls do not drift. The _narrow flag tells the wide path whether
 * there is anything to put back.
 */
#include "game/components/GCOMP_LevelCompletionLayout.h"

#include <algorithm>
#include <cstddef>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_Label.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipArea2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

namespace {

// Rounding slack: a screen this little narrower than the panel and its margins still holds it.
constexpr float kSlack = 0.001f;

}  // namespace

// Must first run while the panel still stands as the scene built it, because what it reads here is
// what LayOutWide() later restores. A second call returns at once and so cannot record a narrow
// arrangement as the built one.
bool GCOMP_LevelCompletionLayout::Setup() {
  if (_isSetup) return true;
  if (common::COMP_Container* panel = Panel.get()) _panelWidth = panel->Width;
  const auto place = [](const engine::Ref<common::COMP_Label>& label) {
    common::COMP_Label* l = label.get();
    return l != nullptr ? Place{l->transform().localPosition(), l->LineWidth} : Place{};
  };
  _heading = place(Heading);
  _praise = place(Praise);
  _tipHeading = place(TipHeading);
  _tip = place(Tip);
  if (common::COMP_Label* tip = Tip.get()) _tipCharacterSize = tip->CharacterSize;
  if (engine::Transform* card = Card.get()) {
    _card = card->localPosition();
    _cardScale = card->localScale();
  }
  if (engine::SpriteRenderer* plate = TipPlate.get()) {
    _plate = plate->transform().localPosition();
    _plateSize = plate->drawnSize();
  }
  // An entry is added even for a reward with empty references, so that _rewards[i] keeps
  // describing Rewards[i].
  for (const Reward& r : Rewards) {
    RewardPlace& place = _rewards.emplace_back();
    if (const common::COMP_Container* panel = r.panel.get()) {
      place.width = panel->Width;
      place.offset = panel->PositionOffset;
    }
    if (const common::COMP_Label* title = r.title.get()) {
      place.title = Place{title->transform().localPosition(), title->LineWidth};
      place.titleCharacterSize = title->CharacterSize;
    }
    if (const engine::Transform* picture = r.picture.get()) place.picture = picture->localPosition();
  }
  _isSetup = true;
  Layout();
  return true;
}

void GCOMP_LevelCompletionLayout::Relayout() {
  if (_isSetup) Layout();
}

// Needed in the narrow column, where each text's height moves what stands below it. In a wide
// arrangement that is already in place it moves nothing.
void GCOMP_LevelCompletionLayout::Arrange() {
  if (_isSetup) Layout();
}

void GCOMP_LevelCompletionLayout::Layout() {
  const engine::Camera* camera = InputCamera().get();
  // Without a camera the panel stays as it is; a later Relayout() or Arrange() tries again.
  if (camera == nullptr) return;
  const float width = 2.0f * camera->orthographicSize() * camera->aspect();
  // With an orthographic size of 5, an Edge of 0.3 and a panel 9 wide, the limit is 9.6. An aspect
  // of 16:9 gives about 17.8 and stays wide; 9:16 gives 5.625, so the column gets 5.625 - 0.6 =
  // 5.025.
  if (width + kSlack < _panelWidth + 2.0f * Edge) {
    LayOutNarrow(width - 2.0f * Edge);
  } else {
    LayOutWide();
  }
}

void GCOMP_LevelCompletionLayout::LayOutWide() {
  // Comes before the early return, so the first wide layout also switches the window off, however
  // the scene left it.
  if (engine::ClipArea2D* window = CreditsWindow.get()) window->SetEnabled(false);
  // What the scene built is the wide arrangement: only a panel that was narrow is put back.
  if (!_narrow) return;
  _narrow = false;
  _smallTip = false;
  for (std::size_t i = 0; i < Rewards.size() && i < _rewards.size(); ++i) {
    const RewardPlace& place = _rewards[i];
    if (common::COMP_Container* panel = Rewards[i].panel.get()) {
      panel->Width = place.width;
      panel->PositionOffset = place.offset;
    }
    if (common::COMP_Label* title = Rewards[i].title.get()) {
      title->SetCharacterSize(place.titleCharacterSize);
      title->Rewrap(place.title.lineWidth);
      title->transform().SetLocalPosition(place.title.position);
    }
    if (engine::Transform* picture = Rewards[i].picture.get()) picture->SetLocalPosition(place.picture);
  }
  if (common::COMP_Container* panel = Panel.get()) panel->Width = _panelWidth;
  const auto put = [](const engine::Ref<common::COMP_Label>& label, const Place& place) {
    if (common::COMP_Label* l = label.get()) {
      l->transform().SetLocalPosition(place.position);
      l->Rewrap(place.lineWidth);
    }
  };
  if (common::COMP_Label* tip = Tip.get()) tip->SetCharacterSize(_tipCharacterSize);
  put(Heading, _heading);
  put(Praise, _praise);
  put(TipHeading, _tipHeading);
  put(Tip, _tip);
  if (engine::Transform* card = Card.get()) {
    card->SetLocalPosition(_card);
    card->SetLocalScale(_cardScale);
  }
  if (engine::SpriteRenderer* plate = TipPlate.get()) {
    plate->transform().SetLocalPosition(_plate);
    plate->SetSize(_plateSize);
  }
}

// CardHeight belongs to the built scale, so it is multiplied by the ratio of the scales: 3.2 built
// at scale 2 takes 2.4 at scale 1.5. The tip's heading counts as TipHeadingLine, not as its
// measured height. A missing label adds no height, but its gap stays.
float GCOMP_LevelCompletionLayout::ColumnHeight(float cardScale) const {
  const auto height = [](const engine::Ref<common::COMP_Label>& label) {
    const common::COMP_Label* l = label.get();
    return l != nullptr ? l->Height() : 0.0f;
  };
  return height(Heading) + HeadingGap + height(Praise) + PraiseGap + CardHeight * cardScale / _cardScale.x + CardGap + TipPad +
         TipHeadingLine + height(Tip) + TipPad;
}

void GCOMP_LevelCompletionLayout::LayOutNarrow(float width) {
  const engine::Camera* camera = InputCamera().get();
  if (camera == nullptr) return;
  _narrow = true;
  if (common::COMP_Container* panel = Panel.get()) panel->Width = width;
  const float inner = width - 2.0f * TipPad;
  // Measured as they will be drawn: a label not yet set up has no height.
  for (const engine::Ref<common::COMP_Label>* label : {&Heading, &Praise, &TipHeading, &Tip}) {
    if (common::COMP_Label* l = label->get()) l->Setup();
  }
  if (common::COMP_Label* l = Heading.get()) l->Rewrap(width);
  if (common::COMP_Label* l = Praise.get()) l->Rewrap(width);
  if (common::COMP_Label* l = TipHeading.get()) l->Rewrap(inner);
  common::COMP_Label* tip = Tip.get();
  if (tip != nullptr) {
    // An earlier narrow layout may have left the small size, so the tip is measured at its own
    // size first.
    tip->SetCharacterSize(_tipCharacterSize);
    tip->Rewrap(inner);
  }
  // The room between the top margin and the continue button's row.
  const float room = 2.0f * camera->orthographicSize() - Edge - BottomRow;
  // What the room lacks comes off the card first, down to its smallest; then the tip takes the
  // small size, and the card is set as large as the room then holds.
  const float full = _cardScale.x;
  // Card height grows in proportion to scale, so one step finds the fit: 0.8 too much on a
  // CardHeight of 3.2 gives 0.75 of the full scale. The result falls below zero when the excess is
  // larger than the card; the clamp to MinCardScale below catches that.
  const auto cardFitting = [&] {
    const float over = ColumnHeight(full) - room;
    return over > 0.0f && CardHeight > 0.0f ? full * (1.0f - over / CardHeight) : full;
  };
  _smallTip = false;
  float cardScale = cardFitting();
  if (tip != nullptr && cardScale < MinCardScale) {
    tip->SetCharacterSize(TipSmallCharacterSize);
    _smallTip = true;
    cardScale = cardFitting();
  }
  cardScale = std::max(cardScale, MinCardScale);
  const float share = cardScale / full;

  const float mid = width / 2.0f;
  // y counts downwards from the panel's top and is negated for each position. Spare room is halved
  // above and below: a room of 8.55 and a column of 7.55 start at 0.3 + 0.5 = 0.8. A column taller
  // than the room starts at the margin.
  float y = Edge + std::max(0.0f, (room - ColumnHeight(cardScale)) / 2.0f);
  if (common::COMP_Label* l = Heading.get()) {
    l->transform().SetLocalPosition(engine::Vec3(mid, -y, l->transform().localPosition().z));
    y += l->Height();
  }
  y += HeadingGap;
  if (common::COMP_Label* l = Praise.get()) {
    l->transform().SetLocalPosition(engine::Vec3(mid, -y, l->transform().localPosition().z));
    y += l->Height();
  }
  y += PraiseGap;
  if (engine::Transform* card = Card.get()) {
    // The distance from the card's top edge to its origin shrinks with the card: 2.0 becomes 1.5
    // at a share of 0.75.
    card->SetLocalPosition(engine::Vec3(mid, -y - CardTopToOrigin * share, _card.z));
    card->SetLocalScale(engine::Vec3(cardScale, cardScale, _cardScale.z));
  }
  y += CardHeight * share + CardGap;
  // The same terms as the plate's part of ColumnHeight(); change both together or the column is no
  // longer centred.
  const float plateHeight = TipPad + TipHeadingLine + (tip != nullptr ? tip->Height() : 0.0f) + TipPad;
  if (engine::SpriteRenderer* plate = TipPlate.get()) {
    plate->transform().SetLocalPosition(engine::Vec3(mid, -y - plateHeight / 2.0f, _plate.z));
    plate->SetSize(engine::Vec2(width, plateHeight));
  }
  if (common::COMP_Label* l = TipHeading.get()) {
    l->transform().SetLocalPosition(engine::Vec3(TipPad, -y - TipPad, l->transform().localPosition().z));
  }
  if (tip != nullptr) tip->transform().SetLocalPosition(engine::Vec3(TipPad, -y - TipPad - TipHeadingLine, _tip.position.z));
  LayOutRewardsNarrow(width);
}

void GCOMP_LevelCompletionLayout::LayOutRewardsNarrow(float width) {
  const engine::Camera* camera = InputCamera().get();
  if (camera == nullptr) return;
  const float room = 2.0f * camera->orthographicSize() - Edge - BottomRow;
  for (std::size_t i = 0; i < Rewards.size() && i < _rewards.size(); ++i) {
    const RewardPlace& place = _rewards[i];
    // A panel built narrower than the column keeps its width.
    const float w = std::min(place.width, width);
    // Centred on the screen: the crown's stands right of the credits only where the screen is wide.
    if (common::COMP_Container* panel = Rewards[i].panel.get()) {
      panel->Width = w;
      panel->PositionOffset = engine::Vec2(0.0f, place.offset.y);
    }
    common::COMP_Label* title = Rewards[i].title.get();
    float titleHeight = 0.0f;
    if (title != nullptr) {
      title->Setup();
      // Back to the built size before measuring, so a title made small on a shorter screen can
      // grow again.
      title->SetCharacterSize(place.titleCharacterSize);
      title->Rewrap(w);
      if (title->Height() + RewardGap + PictureSize > room) title->SetCharacterSize(RewardSmallCharacterSize);
      titleHeight = title->Height();
    }
    // The title and the picture stand together where the wide panel has them, higher where the
    // picture would reach the continue button's row.
    const float column = titleHeight + RewardGap + PictureSize;
    // With Edge + room at 8.85, a title built 3 down and 1 high makes a column of 4.9 and may
    // start as low as 3.95, so it stays at 3. At a height of 3 the column is 6.9 and the title
    // moves up to 1.95.
    const float top = std::max(Edge, std::min(place.title.position.y * -1.0f, Edge + room - column));
    if (title != nullptr) title->transform().SetLocalPosition(engine::Vec3(w / 2.0f, -top, place.title.position.z));
    // The picture keeps its built depth unless the title reaches too far down: a top of 3 and a
    // height of 1 put the centre at 3 + 1 + 0.3 + 1.8 = 6.1 at least.
    const float pictureCentre = std::max(-place.picture.y, top + titleHeight + RewardGap + PictureSize / 2.0f);
    if (engine::Transform* picture = Rewards[i].picture.get()) {
      picture->SetLocalPosition(engine::Vec3(w / 2.0f, -pictureCentre, place.picture.z));
    }
    // The credits rise from the bottom edge to a little below the centred crown. The panel is as
    // high as the screen and centred on it, so its top is the screen's.
    engine::ClipArea2D* window = CreditsWindow.get();
    // An index of -1 matches no reward, so the window is then left alone.
    if (window != nullptr && static_cast<int>(i) == CreditsBelowReward) {
      const float h = camera->orthographicSize();
      const float halfWidth = h * camera->aspect();
      // Turns a depth below the panel's top into a height about the camera's centre. With h = 5,
      // no offset and a picture centre of 6.1, the top is 5 - 6.1 - 1.8 - 0.3 = -3.2, which leaves
      // a window 1.8 high above the bottom edge at -5.
      const float top = h + place.offset.y - pictureCentre - PictureSize / 2.0f - CreditsGap;
      // The height stops at zero when the picture leaves no room below it, so the rectangle never
      // turns inside out.
      window->SetRect(engine::Rect{-halfWidth, -h, 2.0f * halfWidth, std::max(0.0f, top + h)});
      window->SetEnabled(true);
    }
  }
}

}  // namespace game
