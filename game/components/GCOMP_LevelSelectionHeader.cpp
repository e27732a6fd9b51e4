#include "game/components/GCOMP_LevelSelectionHeader.h"

#include <algorithm>
#include <cstddef>

#include "common/components/COMP_Button.h"
#include "common/components/COMP_Container.h"
#include "common/components/COMP_Slider.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"

namespace game {

float GCOMP_LevelSelectionHeader::WideWidth() const {
  const float n = static_cast<float>(ActionButtons.size());
  const float actions = n * ActionWidth + std::max(0.0f, n - 1.0f) * Gap;
  return Edge + CountersLeft + CountersSize.x + Gap + actions + Edge;
}

bool GCOMP_LevelSelectionHeader::Setup() {
  if (_isSetup) return true;
  Layout();
  _isSetup = true;
  return true;
}

void GCOMP_LevelSelectionHeader::Relayout() {
  if (_isSetup) Layout();
}

void GCOMP_LevelSelectionHeader::Layout() {
  const engine::Camera* camera = InputCamera().get();
  if (camera == nullptr) return;
  const float height = 2.0f * camera->orthographicSize();
  const float width = height * camera->aspect();
  const float buttons = static_cast<float>(ActionButtons.size());
  _stacked = width < WideWidth();

  // The actions: full width where they fit beside back, else sharing what is left of the row.
  float actionWidth = ActionWidth;
  float countersScale = 1.0f;
  engine::Vec2 countersAt{Edge, -Edge};
  _listTop = Edge + ButtonHeight + Edge;
  if (_stacked) {
    if (buttons > 0.0f) {
      const float room = width - 2.0f * Edge - BackWidth - buttons * Gap;
      actionWidth = std::clamp(room / buttons, 0.0f, ActionWidth);
    }
    countersScale = std::min(1.0f, (width - 2.0f * Edge) / CountersSize.x);
    // The plate's left edge on the safe margin, under back.
    countersAt = {Edge - CountersLeft * countersScale, -(Edge + ButtonHeight + Gap)};
    _listTop = Edge + ButtonHeight + Gap + CountersSize.y * countersScale + Edge;
  }

  if (common::COMP_Container* counters = CountersAnchor.get()) {
    counters->PositionOffset = countersAt;
    counters->transform().SetLocalScale(engine::Vec3(countersScale, countersScale, 1.0f));
  }
  if (common::COMP_Container* actions = ActionsAnchor.get()) {
    actions->Width = buttons * actionWidth + std::max(0.0f, buttons - 1.0f) * Gap;
    float left = 0.0f;
    for (const engine::Ref<common::COMP_Button>& ref : ActionButtons) {
      common::COMP_Button* button = ref.get();
      if (button == nullptr) continue;
      button->Resize(engine::Vec2(actionWidth, ButtonHeight), CaptionCharacterSize, CaptionShare);
      const engine::Vec3 at = button->transform().localPosition();
      button->transform().SetLocalPosition(engine::Vec3(left + actionWidth / 2.0f, at.y, at.z));
      left += actionWidth + Gap;
    }
  }

  // The list fills the screen below the header; its slider's strip runs beside it.
  const float visible = std::max(0.0f, height - _listTop);
  if (common::COMP_Container* list = List.get()) {
    list->Height = visible / height;
    list->ScrollOffset = list->Height;
  }
  if (common::COMP_Container* strip = SliderAnchor.get()) {
    strip->Height = visible;
    strip->PositionOffset.y = -_listTop;
  }
  if (common::COMP_Slider* slider = Slider.get()) {
    // The track's middle on the strip's; set up after this, the slider centres itself on where it
    // stands, set up before, it stands at the track's bottom end.
    const float length = std::max(0.0f, visible - 2.0f * Edge);
    const bool setUp = slider->IsSetup();
    slider->SetLength(length);
    const engine::Vec3 at = slider->transform().localPosition();
    slider->transform().SetLocalPosition(engine::Vec3(at.x, -visible / 2.0f - (setUp ? length / 2.0f : 0.0f), at.z));
  }
}

}  // namespace game
