/*
 * Shows a text in a mesh, broken into lines that end before the camera's right edge, with an
 * optional sprite sized around it. SetText is the central path: it keeps the raw text, requests
 * its characters from the font, settles the character size, wraps at that size and fits the sprite
 * to the result. The order matters, since wrapping measures at the settled size and the sprite
 * takes the wrapped text's bounds. Because the raw text is kept, Setup and Relayout can run the
 * same path again.
 */
#include "common/components/COMP_TextLabel.h"

#include <algorithm>
#include <string_view>

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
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
  // Text given before set-up was measured with the mesh's earlier font and size, so it goes
  // through again.
  SetText(_text);
  return true;
}

void COMP_TextLabel::SetText(const std::string& text) {
  _text = text;
  engine::TextMesh* mesh = TextMesh.get();
  if (mesh == nullptr) return;
  if (const std::shared_ptr<engine::Font>& font = mesh->font()) {
    font->RequestCharactersInTexture(text, engine::Font::kFontSize, mesh->fontStyle());
  }
  FitWords(*mesh);
  mesh->SetText(Wrapped(*mesh));
  FitPlate(*mesh);
}

// World units from the label to the margin before the camera's right edge. The callers take 0 as
// no limit, which also covers a label already past that point. With the camera at x = 0,
// orthographic size 5, aspect 1.6 and margin 0.5, the limit is x = 7.5, so a label at -2 has 9.5.
float COMP_TextLabel::LineRoom() const {
  const engine::Camera* camera = InputCamera().get();
  if (RightEdgeMargin <= 0.0f || camera == nullptr) return 0.0f;
  const float right = camera->transform().position().x + camera->orthographicSize() * camera->aspect() - RightEdgeMargin;
  return std::max(0.0f, right - transform().position().x);
}

// Shrinks the characters until the widest word fits the room: with room 4, a widest word of 5 and
// size 0.1, the new size is 0.1 * 0.98 * 4 / 5 = 0.0784.
void COMP_TextLabel::FitWords(engine::TextMesh& mesh) const {
  if (!KeepWordsWhole) return;
  // Measuring starts from the full size each time, so shrinking does not add up and a wider screen
  // lets the text grow back.
  mesh.SetCharacterSize(CharacterSize);
  const float width = LineRoom();
  if (width <= 0.0f || _text.find(' ') == std::string::npos) return;
  float widest = 0.0f;
  std::size_t at = 0;
  while (at < _text.size()) {
    // npos is the largest size_t, so the minimum is the nearer separator, and npos only when
    // neither is left.
    const std::size_t end = std::min(_text.find(' ', at), _text.find('\n', at));
    const std::size_t stop = end == std::string::npos ? _text.size() : end;
    widest = std::max(widest, mesh.MeasureWidth(std::string_view(_text).substr(at, stop - at)));
    at = stop + 1;
  }
  // A little under the room, so the measure of the word set smaller still fits it.
  if (widest > width) mesh.SetCharacterSize(CharacterSize * 0.98f * width / widest);
}

void COMP_TextLabel::FitPlate(const engine::TextMesh& mesh) {
  engine::SpriteRenderer* plate = Plate.get();
  if (plate == nullptr) return;
  if (mesh.text().empty()) {
    plate->SetSize(engine::Vec2(0.0f));
    return;
  }
  const engine::Rect box = mesh.localBounds();
  plate->SetSize(engine::Vec2(box.width + 2.0f * PlatePadding, box.height + 2.0f * PlatePadding));
  engine::Transform& at = plate->transform();
  // The middle of the text's box; the sprite keeps its own depth.
  at.SetLocalPosition(engine::Vec3(box.x + box.width / 2.0f, box.y + box.height / 2.0f, at.localPosition().z));
}

void COMP_TextLabel::Relayout() {
  if (RightEdgeMargin > 0.0f) SetText(_text);
}

namespace {

// The length of the UTF-8 character that starts at text[at].
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  // Continuation bytes look like 10xxxxxx, so the count runs to the next lead byte or the end. It
  // is at least 1, which keeps the caller's loop moving.
  std::size_t n = 1;
  while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

}  // namespace

std::string COMP_TextLabel::Wrapped(const engine::TextMesh& mesh) const {
  const float width = LineRoom();
  if (width <= 0.0f) return _text;
  const auto fits = [&](std::string_view line) { return mesh.MeasureWidth(line) <= width; };

  std::string out;
  std::string_view rest = _text;
  while (true) {
    const std::size_t end = rest.find('\n');
    const std::string_view paragraph = rest.substr(0, end);
    // Greedy: as many words as fit; a word that fits no line alone is cut between characters.
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      std::size_t wordEnd = paragraph.find(' ', at);
      if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
      const std::string_view word = paragraph.substr(at, wordEnd - at);
      // An empty word, from doubled spaces, keeps its space inside a line but vanishes at the
      // start of one.
      const std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (fits(joined)) {
        line = joined;
      } else {
        if (!line.empty()) {
          out += line + "\n";
          line.clear();
        }
        for (std::size_t c = 0; c < word.size();) {
          const std::size_t n = CharacterLength(word, c);
          const std::string longer = line + std::string(word.substr(c, n));
          // A character wider than the room still gets a line of its own, as an empty line takes
          // it unmeasured.
          if (!line.empty() && !fits(longer)) {
            out += line + "\n";
            line = std::string(word.substr(c, n));
          } else {
            // The word's last piece stays in the open line, so the next word can join it.
            line = longer;
          }
          c += n;
        }
      }
      at = wordEnd + 1;
    }
    out += line;
    if (end == std::string_view::npos) break;
    out += "\n";
    rest.remove_prefix(end + 1);
  }
  return out;
}

void COMP_TextLabel::SetTextColor(const engine::Color& color) {
  TextColor = color;
  if (engine::TextMesh* mesh = TextMesh.get()) mesh->SetColor(color);
}

}  // namespace common
