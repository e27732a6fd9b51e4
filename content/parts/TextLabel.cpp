/*
 * Puts a text control and the mesh it writes to on one object, and gives the style to the control
 * rather than to the mesh.
 */
#include "content/parts/TextLabel.h"

#include "common/components/COMP_TextLabel.h"
#include "content/Assets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/TextMesh.h"

namespace content {

common::COMP_TextLabel* AddTextLabel(engine::Scene& scene, const TextLabelDef& def) {
  engine::GameObject* go = scene.CreateObject(def.name, def.parent);
  go->transform().SetLocalPosition(def.position);
  auto* label = go->AddComponent<common::COMP_TextLabel>();
  label->TextMesh = go->AddComponent<engine::TextMesh>();
  label->Font = LoadFont(scene);
  label->TextColor = def.color;
  label->CharacterSize = def.characterSize;
  label->Alignment = def.alignment;
  label->Anchor = def.anchor;
  label->OrderInLayer = def.order;
  // The text goes in after the mesh, font and style, so the control already has them when it
  // receives it.
  label->SetText(def.text);
  if (def.setUpBy != nullptr) def.setUpBy->push_back(label);
  return label;
}

}  // namespace content
