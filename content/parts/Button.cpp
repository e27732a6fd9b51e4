#include "content/parts/Button.h"

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_Button.h"
#include "common/components/COMP_Sound.h"
#include "common/shared/Methods.h"
#include "common/shared/Session.h"
#include "content/Assets.h"
#include "content/parts/Sound.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace content {

namespace {
// The caption sits a hair in front of the face.
constexpr float kCaptionZ = -0.001f;
// A caption keeps this share of the face's width free at its ends; a longer one is set smaller.
constexpr float kCaptionWidthShare = 0.84f;
}  // namespace

common::COMP_Button* AddButton(engine::Scene& scene, const ButtonDef& def) {
  engine::GameObject* go = scene.CreateObject(def.name, def.parent);
  go->transform().SetLocalPosition(def.position);
  go->transform().SetLocalScale(engine::Vec3(def.size, 1.0f));
  go->AddComponent<common::BEH_SmoothProperties>();
  go->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vec2(1.0f, 1.0f));
  auto* button = go->AddComponent<common::COMP_Button>();
  button->Listener = def.listener;
  button->Command = def.command;
  button->Arguments = def.arguments;
  button->OrderInLayer = def.order;
  if (def.dialogButton) {
    button->IsDialogButton = true;
    button->DialogButtonType = *def.dialogButton;
  }

  auto* face = scene.CreateObject("Face", &go->transform())->AddComponent<engine::SpriteRenderer>();
  face->SetSprite(LoadSprite(scene, def.face));
  face->SetSize(engine::Vec2(1.0f, 1.0f));
  button->FaceSpriteRenderer = face;

  if (def.captionTextId || def.captionText) {
    engine::GameObject* caption = scene.CreateObject("Caption", &go->transform());
    caption->transform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, kCaptionZ));
    // Undoes the button's own scale, so the letters keep their shape on a wide button.
    caption->transform().SetLocalScale(engine::Vec3(1.0f / def.size.x, 1.0f / def.size.y, 1.0f));
    auto* text = caption->AddComponent<engine::TextMesh>();
    text->SetFont(LoadFont(scene));
    text->SetCharacterSize(def.captionCharacterSize);
    text->SetAnchor(engine::TextAnchor::MiddleCenter);
    text->SetAlignment(engine::TextAlignment::Center);
    text->SetColor(def.captionColor);
    text->SetText(def.captionTextId ? common::Methods::GetText(common::GameTextGroup::Button, *def.captionTextId,
                                                               common::Session::GameLanguage)
                                          .front()
                                    : *def.captionText);
    // Spanish and Chinese captions are often longer than the English one the face was sized for.
    const float room = def.size.x * kCaptionWidthShare;
    const float width = text->MeasureWidth(text->text());
    if (width > room && width > 0.0f) text->SetCharacterSize(def.captionCharacterSize * room / width);
    button->TextMesh = text;
  }
  if (def.sound) {
    button->ButtonSound = AddSound(scene, {.parent = &go->transform()});
  }
  if (def.setUpBy != nullptr) def.setUpBy->push_back(button);
  return button;
}

void ResizeButton(common::COMP_Button& button, engine::Vec2 size, float captionCharacterSize) {
  button.Resize(size, captionCharacterSize, kCaptionWidthShare);
}

}  // namespace content
