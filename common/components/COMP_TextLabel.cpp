/*
 * Keeps the caption in _text and copies it to the text mesh when there is one.
 */
#include "common/components/COMP_TextLabel.h"

#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"

namespace common {

bool COMP_TextLabel::Setup() {
  if (_isSetup) return true;
  if (engine::TextMesh* mesh = TextMesh.get()) {
    if (Font) mesh->SetFont(Font);
    if (TextMaterial) mesh->SetSharedMaterial(TextMaterial);
    mesh->SetFontSize(engine::Font::kFontSize);
    mesh->SetCharacterSize(CharacterSize);
    mesh->SetAlignment(Alignment);
    mesh->SetAnchor(Anchor);
    mesh->SetColor(TextColor);
    mesh->SetSortingOrder(OrderInLayer);
  }
  _isSetup = true;
  // Shows text stored before the set-up. It comes after the font is assigned because SetText
  // requests its characters from the mesh's font.
  SetText(_text);
  return true;
}

void COMP_TextLabel::SetText(const std::string& text) {
  _text = text;
  engine::TextMesh* mesh = TextMesh.get();
  if (mesh == nullptr) return;
  if (const std::shared_ptr<engine::Font>& font = mesh->font()) {
    // The size matches the one Setup gives the mesh, so the characters requested are those it
    // draws.
    font->RequestCharactersInTexture(text, engine::Font::kFontSize, mesh->fontStyle());
  }
  mesh->SetText(text);
}

void COMP_TextLabel::SetTextColor(const engine::Color& color) {
  // The colour is stored too, so one chosen before Setup is applied there.
  TextColor = color;
  if (engine::TextMesh* mesh = TextMesh.get()) mesh->SetColor(color);
}

}  // namespace common
