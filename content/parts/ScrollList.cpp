#include "content/parts/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "common/components/COMP_Container.h"
#include "common/components/COMP_Slider.h"
#include "content/Assets.h"
#include "content/parts/Anchor.h"
#include "content/parts/Slider.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace content {

namespace {

using theme::kOverlayCameraSize;

constexpr float kScreenHeight = 2.0f * kOverlayCameraSize;

float ScreenWidth(float aspect) { return kScreenHeight * aspect; }

float ListWidth(float aspect, const ScrollListDef& def) {
  return std::max(1.0f, ScreenWidth(aspect) - def.sliderColumn - def.edge);
}

}  // namespace

int ItemsPerRowFor(float aspect, float cellWidth, int fewest, int most, const ScrollListDef& def) {
  const int fit = cellWidth > 0.0f ? static_cast<int>(std::floor(ListWidth(aspect, def) / cellWidth)) : most;
  return std::clamp(fit, fewest, most);
}

ScrollList AddScrollList(engine::Scene& scene, const ScrollListDef& def) {
  const float aspect = def.camera != nullptr ? def.camera->aspect() : 16.0f / 9.0f;
  const float visible = kScreenHeight - def.top;

  engine::GameObject* go = scene.CreateObject(def.name);
  auto* container = go->AddComponent<common::COMP_Container>();
  container->Content = &scene.CreateObject(def.name + " Content", &go->transform())->transform();
  // Fractions of the screen, so the list keeps filling it when the window changes shape: the whole
  // width but the slider's column and its margin, which keep their size. It stands on the bottom
  // edge with no offset: the container moves its touch area against its offset, which would put it
  // over the header. The items' cells keep them off the left edge.
  container->SizeUnits = common::UnitType::Percent;
  container->Width = 1.0f;
  container->SizeInset = engine::Vec2(def.sliderColumn + def.edge, 0.0f);
  container->Height = visible / kScreenHeight;
  container->ScrollOffset = container->Height;
  container->Alignment = common::ContainerAlignment::BottomLeft;
  container->Interactive = true;
  container->ItemsPerRow = def.itemCellWidth > 0.0f
                               ? ItemsPerRowFor(aspect, def.itemCellWidth, def.fewestPerRow, def.mostPerRow, def)
                               : def.itemsPerRow;
  container->ItemCellWidth = def.itemCellWidth;
  container->FewestItemsPerRow = def.fewestPerRow;
  container->MostItemsPerRow = def.mostPerRow;
  container->ItemFitWidth = def.itemFitWidth;
  // Items set smaller in narrow cells keep the margin from the screen's left edge.
  container->ItemFitInset = def.edge;
  container->ItemRowHeight = def.itemRowHeight;
  container->ItemOffset = def.itemOffset;
  container->SectionTitleFont = LoadFont(scene);
  container->SectionTitleMaterial = engine::Material::Create(engine::Color::White());
  container->TitleRowHeight = def.titleRowHeight;
  container->TitleCharacterSize = def.titleCharacterSize;
  container->TitleOffset = def.titleOffset;
  container->OrderInLayer = def.titleOrder;
  container->MouseWheelScrollSpeed = def.wheelSpeed;
  container->MouseWheelScrollSmoothTime = def.wheelSmoothTime;

  // The slider stands in its own strip pinned to the right edge, so it stays there at any width.
  const float margin = def.edge;
  const Anchor strip = AddAnchor(scene, {.name = def.name + " Slider Anchor", .setUpBy = def.setUpBy,
                                         .alignment = common::ContainerAlignment::TopRight,
                                         .size = {def.sliderColumn, visible}, .offset = {-margin, -def.top}});
  common::COMP_Slider* slider =
      AddSlider(scene, {.name = "ScrollSlider", .setUpBy = strip.objects, .parent = strip.transform,
                        .position = {def.sliderColumn / 2.0f, -visible / 2.0f, 0.0f}, .length = visible - 2.0f * margin});
  container->ScrollSlider = slider;
  if (def.setUpBy != nullptr) def.setUpBy->push_back(container);
  return ScrollList{container, slider, strip.container};
}

}  // namespace content
