/*
 * Creates a label and its text mesh on one object, fills in the text, font and layout, and queues
 * the label for set-up if a list is given.
 */
#include "content/parts/Label.h"

#include "common/components/COMP_Label.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "content/Assets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"

namespace content {

common::COMP_Label* AddLabel(engine::Scene& scene, const LabelDef& def) {
  engine::GameObject* go = scene.CreateObject(def.name, def.parent);
  go->transform().SetLocalPosition(def.position);
  auto* label = go->AddComponent<common::COMP_Label>();
  label->TextMesh = go->AddComponent<engine::TextMesh>();
  label->SetFont(LoadFont(scene));
  // The text colour travels in a material made for this label alone, so labels do not share it.
  label->TextMaterial = engine::Material::Create(def.color);
  // A text id wins over the plain text, which is then ignored. Taking the first version requires
  // GetText to return at least one entry.
  label->LabelText = def.textId ? common::Methods::GetText(def.textGroup, *def.textId, common::Session::GameLanguage).front()
                                : def.text;
  label->LineWidth = def.lineWidth;
  label->CharacterSize = def.characterSize;
  label->LineSpacing = def.lineSpacing;
  label->LabelTextAlignment = def.alignment;
  label->LabelFontStyle = def.style;
  label->OrderInLayer = def.order;
  if (def.setUpBy != nullptr) def.setUpBy->push_back(label);
  return label;
}

}  // namespace content
