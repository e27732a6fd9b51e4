/*
 * Builds a dropdown as one root object that carries the COMP_Dropdown and, when it has a caption,
 * a touch collider and child objects for the plate, the caption text and the arrow. Both paths
 * through AddDropdown fill in the component first and add it to the set-up list last.
 * ResizeDropdown later finds the arrow by its object name, so that name ties the two functions
 * together.
 */
#include "content/parts/Dropdown.h"

#include "common/behaviours/BEH_SmoothProperties.h"
#include "common/components/COMP_Dropdown.h"
#include "content/Assets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace content {

namespace {
using namespace theme;

// The caption and its arrow sit a hair in front of the plate.
constexpr float kTextZ = -0.001f;
// The arrow takes this much of the plate's right end; the caption is centred in the rest.
constexpr float kArrowRoom = 0.45f;
constexpr const char* kArrow = "\xE2\x96\xBE";  // a small down-pointing triangle
constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.45f};
}  // namespace

common::COMP_Dropdown* AddDropdown(engine::Scene& scene, const DropdownDef& def) {
  engine::GameObject* go = scene.CreateObject(def.name, def.parent);
  go->transform().SetLocalPosition(def.position);
  go->AddComponent<common::BEH_SmoothProperties>();
  // Without a caption nothing of the closed dropdown can be touched.
  if (def.caption) go->AddComponent<engine::BoxCollider2D>();
  auto* dropdown = go->AddComponent<common::COMP_Dropdown>();
  // A list without a caption shows no current choice, so picking the row that is already selected
  // has to reach the listener too.
  dropdown->NotifyEveryChoice = !def.caption;
  dropdown->Options = def.options;
  dropdown->SelectedIndex = def.selectedIndex;
  dropdown->Listener = def.listener;
  dropdown->Command = def.command;
  dropdown->Font = LoadFont(scene);
  dropdown->TextColor = engine::Color::White();
  dropdown->CharacterSize = def.characterSize;
  dropdown->Width = def.width;
  dropdown->RowHeight = def.rowHeight;
  dropdown->MaxVisibleOptions = def.maxVisibleOptions;
  // Rows and backdrop share one picture; only their colours tell them apart.
  dropdown->OptionSprite = LoadSprite(scene, "camera_curtain.svg");
  dropdown->OptionColor = kInkLight;
  dropdown->SelectedOptionColor = kSlate;
  dropdown->BackdropSprite = LoadSprite(scene, "camera_curtain.svg");
  dropdown->BackdropColor = kBackdrop;
  dropdown->OrderInLayer = def.order;

  // The list-only form ends here: no plate, caption or arrow is made, and FaceSpriteRenderer and
  // TextMesh stay as the component initialised them.
  if (!def.caption) {
    if (def.setUpBy != nullptr) def.setUpBy->push_back(dropdown);
    return dropdown;
  }
  auto* face = scene.CreateObject("Face", &go->transform())->AddComponent<engine::SpriteRenderer>();
  face->SetSprite(LoadSprite(scene, def.face));
  face->SetSize(engine::Vec2(def.width, def.rowHeight));
  face->SetColor(def.faceColor);
  dropdown->FaceSpriteRenderer = face;

  engine::GameObject* caption = scene.CreateObject("Caption", &go->transform());
  // Taking 0.45 off the right end moves the middle of what is left 0.225 to the left, whatever the
  // width.
  caption->transform().SetLocalPosition(engine::Vec3(-kArrowRoom / 2.0f, 0.0f, kTextZ));
  dropdown->TextMesh = caption->AddComponent<engine::TextMesh>();

  engine::GameObject* arrowObject = scene.CreateObject("Arrow", &go->transform());
  // The middle of the arrow's strip: at width 2.5 the strip runs from 0.8 to 1.25, so the arrow
  // sits at 1.025.
  arrowObject->transform().SetLocalPosition(engine::Vec3(def.width / 2.0f - kArrowRoom / 2.0f, 0.0f, kTextZ));
  auto* arrow = arrowObject->AddComponent<engine::TextMesh>();
  arrow->SetFont(dropdown->Font);
  arrow->SetFontSize(engine::Font::kFontSize);
  arrow->SetCharacterSize(def.characterSize);
  arrow->SetAnchor(engine::TextAnchor::MiddleCenter);
  arrow->SetAlignment(engine::TextAlignment::Center);
  arrow->SetColor(kGold);
  arrow->SetSortingOrder(def.order + 1);
  // Requested with the size and style the arrow's mesh uses, before the text is set; without a
  // font the request is skipped.
  if (dropdown->Font) dropdown->Font->RequestCharactersInTexture(kArrow, engine::Font::kFontSize, arrow->fontStyle());
  arrow->SetText(kArrow);

  if (def.setUpBy != nullptr) def.setUpBy->push_back(dropdown);
  return dropdown;
}

void ResizeDropdown(common::COMP_Dropdown& dropdown, float width) {
  dropdown.Resize(width);
  engine::Transform& root = dropdown.transform();
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    engine::Transform* child = root.GetChild(i);
    // Only the arrow's place depends on the width, since the caption's offset is constant. At
    // width 4 the arrow moves to 1.775.
    if (child->gameObject().name() == "Arrow") {
      child->SetLocalPosition(engine::Vec3(width / 2.0f - kArrowRoom / 2.0f, 0.0f, kTextZ));
    }
  }
}

}  // namespace content
