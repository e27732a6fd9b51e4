/*
 * Builds a slider as a root object with two children, the track line and the handle, then copies
 * the definition's sizes, times and start value onto the slider control. The control holds
 * pointers to both parts and applies the values itself, so nothing is laid out here beyond the
 * root's position.
 */
#include "content/parts/Slider.h"

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_Line.h"
#include "common/components/COMP_Slider.h"
#include "common/components/COMP_SliderHandle.h"
#include "content/Assets.h"
#include "content/parts/Line.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

common::COMP_Slider* AddSlider(engine::Scene& scene, const SliderDef& def) {
  engine::GameObject* root = scene.CreateObject(def.name, def.parent);
  root->transform().SetLocalPosition(def.position);
  auto* slider = root->AddComponent<common::COMP_Slider>();
  engine::GameObject* track = scene.CreateObject(def.name + "/Track", &root->transform());
  slider->Line = AddLine(scene, *track, LoadSprite(scene, "slider_track.svg"));

  // The handle's scale is its size (the slider sets it), so its picture and touch area are one unit.
  engine::GameObject* handleObject = scene.CreateObject(def.name + "/Handle", &root->transform());
  // The mover sits on the handle's own object, so the handle can glide while the root and the
  // track stay where they are.
  handleObject->AddComponent<common::BEH_SmoothProperties>();
  handleObject->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vec2(1.0f, 1.0f));
  auto* handle = handleObject->AddComponent<common::COMP_SliderHandle>();
  auto* handleSprite = handleObject->AddComponent<engine::SpriteRenderer>();
  handleSprite->SetSprite(LoadSprite(scene, "slider_handle.svg"));
  handleSprite->SetSize(engine::Vec2(1.0f, 1.0f));
  handle->SpriteRenderer = handleSprite;
  // This time is for following a finger and lives on the handle; the slider's own SlideSmoothTime
  // is set apart from it below.
  handle->SlideByTouchSmoothTime = def.handleSlideSmoothTime;

  slider->SliderHandle = handle;
  // The material is made new and white for each slider; the track's colour travels separately in
  // LineColor.
  slider->LineMaterial = engine::Material::Create(engine::Color::White());
  slider->LineColor = def.lineColor;
  slider->OrderInLayer = def.order;
  slider->Length = def.length;
  slider->LineWidth = def.lineWidth;
  slider->SlideSmoothTime = def.slideSmoothTime;
  slider->HandleWidth = def.handleSize.x;
  slider->HandleHeight = def.handleSize.y;
  slider->GoToInitialValue = def.goToInitialValue;
  slider->InitialValue = def.initialValue;
  slider->SmoothInitialValue = def.smoothInitialValue;
  // The glide to the first value takes the same time as a normal slide, as the definition has no
  // field of its own for it.
  slider->InitialValueSmoothTime = def.slideSmoothTime;
  // Added last, when the slider's fields are all filled in; a null list skips this and the caller
  // still gets the slider.
  if (def.setUpBy != nullptr) def.setUpBy->push_back(slider);
  return slider;
}

}  // namespace content
