#include "common/components/COMP_Label.h"

#include <algorithm>
#include <cmath>

#include "common/devtools/DEV_Log.h"
#include "common/shared/Session.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Utf8.h"

namespace common {

namespace {
constexpr char kLineBreak = '\n';

// The height formula was made for vertical font metrics given at a 16-pixel em, where one line at
// character size 1 is a little over one world unit; our fonts measure at 100 pixels (the scale the
// widths use), so their metrics are brought to that em first. Unscaled, a label would report about
// six times the height it draws.
constexpr int kHeightMetricsEm = 16;
int EmMetric(int metricAtFontSize) {
  return static_cast<int>(std::lround(static_cast<double>(metricAtFontSize) * kHeightMetricsEm / engine::Font::kFontSize));
}

// Chinese punctuation that closes a phrase or a quotation: it stays at the end of its line.
bool ClosesPhrase(char32_t c) {
  switch (c) {
    case U'\u3002':  // 。
    case U'\uFF0C':  // ，
    case U'\u3001':  // 、
    case U'\uFF01':  // ！
    case U'\uFF1F':  // ？
    case U'\uFF1B':  // ；
    case U'\uFF1A':  // ：
    case U'\uFF09':  // ）
    case U'\u300D':  // 」
    case U'\u300F':  // 』
    case U'\u300B':  // 》
    case U'\u201D':  // ”
    case U'\u2019':  // ’
      return true;
    default:
      return false;
  }
}

engine::TextAnchor AnchorFor(engine::TextAlignment alignment) {
  switch (alignment) {
    case engine::TextAlignment::Center: return engine::TextAnchor::UpperCenter;
    case engine::TextAlignment::Right: return engine::TextAnchor::UpperRight;
    case engine::TextAlignment::Left: break;
  }
  return engine::TextAnchor::UpperLeft;
}
}  // namespace

bool COMP_Label::Setup() {
  if (_isSetup) return true;
  if (!MeshRenderer && TextMesh) MeshRenderer = engine::Ref<engine::Renderer>(TextMesh.get());
  // The wrap mode follows the language the scene was built in.
  _wrapTextByCharacter = Session::GameLanguage == Language::zh && !WrapByWordOnly;
  _isSetup = true;
  ConfigureMesh();
  return true;
}

void COMP_Label::ConfigureMesh() {
  engine::TextMesh* mesh = TextMesh.get();
  engine::Renderer* renderer = MeshRenderer.get();
  if (mesh == nullptr || renderer == nullptr || !LabelFont) return;
  renderer->SetSharedMaterial(TextMaterial);
  mesh->SetFont(LabelFont);
  mesh->SetFontSize(_fontSize);
  mesh->SetLineSpacing(LineSpacing);
  mesh->SetCharacterSize(CharacterSize);
  mesh->SetAlignment(LabelTextAlignment);
  mesh->SetFontStyle(LabelFontStyle);
  SetOrderInLayer();
  // A text given before the set-up is the one shown, with its minimum line count.
  SetText(LabelText, _minLines);
  mesh->SetAnchor(AnchorFor(LabelTextAlignment));
  _meshConfigured = true;
}

void COMP_Label::SetText(const std::string& text, int minLines) {
  // Kept for the set-up and for a later change of font, which wrap the text again.
  if (&text != &LabelText) LabelText = text;
  _minLines = minLines;
  engine::TextMesh* mesh = TextMesh.get();
  if (mesh == nullptr) return;
  if (const std::shared_ptr<engine::Font>& font = mesh->font()) {
    font->RequestCharactersInTexture(text, _fontSize, LabelFontStyle);
  }
  float height = 0.0f;
  mesh->SetText(WrapText(text, *mesh, LabelFontStyle, height, _wrapTextByCharacter, minLines));
  _height = height;
}

void COMP_Label::SetLineWidth(float lineWidth) {
  if (_isSetup) {
    DEV_Log::Log("COMP_Label [SetLineWidth] - Warning: Line Width can only be set before SETUP is executed.");
    return;
  }
  LineWidth = lineWidth;
}

void COMP_Label::Rewrap(float lineWidth) {
  if (lineWidth == LineWidth) return;
  LineWidth = lineWidth;
  if (_isSetup) SetText(LabelText, _minLines);
}

void COMP_Label::SetCharacterSize(float characterSize) {
  if (characterSize == CharacterSize) return;
  CharacterSize = characterSize;
  if (engine::TextMesh* mesh = TextMesh.get()) mesh->SetCharacterSize(characterSize);
  if (_isSetup) SetText(LabelText, _minLines);
}

void COMP_Label::SetFont(std::shared_ptr<engine::Font> font) {
  // Our text meshes draw glyphs from the font itself, so there is no font texture to hand to the
  // material.
  LabelFont = std::move(font);
  if (!_isSetup) return;
  // After the set-up the mesh takes the font at once and the text is wrapped again with its
  // metrics; a label that was set up without a font is configured now.
  if (!_meshConfigured) {
    ConfigureMesh();
    return;
  }
  if (engine::TextMesh* mesh = TextMesh.get()) {
    mesh->SetFont(LabelFont);
    SetText(LabelText, _minLines);
  }
}

void COMP_Label::SetMaterial(std::shared_ptr<engine::Material> material) {
  if (engine::Renderer* renderer = MeshRenderer.get()) renderer->SetSharedMaterial(std::move(material));
}

void COMP_Label::SetTextColor(const engine::Color& color) {
  if (engine::TextMesh* mesh = TextMesh.get()) mesh->SetColor(color);
}

void COMP_Label::SetOrderInLayer() {
  if (engine::Renderer* renderer = MeshRenderer.get()) renderer->SetSortingOrder(OrderInLayer);
}

void COMP_Label::SetOrderInLayer(int orderInLayer) {
  OrderInLayer = orderInLayer;
  SetOrderInLayer();
}

float COMP_Label::GetCharacterWidth(char32_t character, const engine::TextMesh& textMesh,
                                    engine::FontStyle fontStyle) const {
  const std::shared_ptr<engine::Font>& font = textMesh.font();
  int advance = 0;
  if (!font || !font->GetCharacterInfo(character, advance, fontStyle)) return 0.0f;
  return static_cast<float>(advance) * CharacterSize * 0.1f;
}

float COMP_Label::GetWordWidth(std::string_view word, const engine::TextMesh& textMesh,
                               engine::FontStyle fontStyle) const {
  float width = 0.0f;
  std::size_t i = 0;
  while (i < word.size()) width += GetCharacterWidth(engine::NextCodepoint(word, i), textMesh, fontStyle);
  return width;
}

std::string COMP_Label::WrapText(std::string_view text, const engine::TextMesh& textMesh, engine::FontStyle fontStyle,
                                 float& height, bool wrapByCharacter, int minLines) const {
  int lines = 0;
  std::string wrapped = wrapByCharacter ? WrapByCharacter(text, textMesh, fontStyle, lines)
                                        : WrapByWord(text, textMesh, fontStyle, lines);
  const float n = static_cast<float>(std::max(lines, minLines));
  const std::shared_ptr<engine::Font>& font = textMesh.font();
  if (!font || EmMetric(font->lineHeight()) == 0) {
    height = 0.0f;
    return wrapped;
  }
  const float ascent = static_cast<float>(EmMetric(font->ascent()));
  const float lineHeight = static_cast<float>(EmMetric(font->lineHeight()));
  height = n * (textMesh.characterSize() * (ascent * textMesh.lineSpacing())) * (_magicNumber - ascent / lineHeight + 1.0f);
  return wrapped;
}

std::string COMP_Label::WrapByCharacter(std::string_view text, const engine::TextMesh& textMesh,
                                        engine::FontStyle fontStyle, int& lines) const {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  float running = 0.0f;
  // The line's characters so far, and where the last of them begins in `out` and its width.
  int onLine = 0;
  std::size_t lastAt = 0;
  float lastWidth = 0.0f;
  std::size_t i = 0;
  // Spaces and line breaks are ordinary characters here: a space may begin a line.
  while (i < text.size()) {
    const std::size_t start = i;
    const char32_t c = engine::NextCodepoint(text, i);
    const float width = GetCharacterWidth(c, textMesh, fontStyle);
    if (lines == 0) {
      lines = 1;
      running = width;
      onLine = 0;
    } else if (running + width <= LineWidth) {
      running += width;
    } else if (ClosesPhrase(c) && onLine >= 2) {
      // A closing mark never begins a line: the character before it goes down with it.
      out.insert(lastAt, 1, kLineBreak);
      ++lastAt;
      running = lastWidth + width;
      onLine = 1;
      ++lines;
    } else {
      out.push_back(kLineBreak);
      running = width;
      onLine = 0;
      ++lines;
    }
    lastAt = out.size();
    lastWidth = width;
    ++onLine;
    out.append(text.substr(start, i - start));
  }
  return out;
}

std::string COMP_Label::WrapByWord(std::string_view text, const engine::TextMesh& textMesh, engine::FontStyle fontStyle,
                                   int& lines) const {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  const float spaceWidth = GetCharacterWidth(U' ', textMesh, fontStyle);
  // A following word is measured as a space and the word, summed in that order.
  const auto spacedWidth = [&](std::string_view word) {
    float width = spaceWidth;
    std::size_t i = 0;
    while (i < word.size()) width += GetCharacterWidth(engine::NextCodepoint(word, i), textMesh, fontStyle);
    return width;
  };
  float running = 0.0f;
  std::size_t begin = 0;
  // Two spaces in a row make an empty word; a line break inside a word stays but is not counted.
  for (;;) {
    const std::size_t end = text.find(' ', begin);
    const std::string_view word = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (lines == 0) {
      lines = 1;
      running = GetWordWidth(word, textMesh, fontStyle);
    } else if (const float spaced = spacedWidth(word); running + spaced <= LineWidth) {
      running += spaced;
      out.push_back(' ');
    } else {
      out.push_back(kLineBreak);
      running = GetWordWidth(word, textMesh, fontStyle);
      ++lines;
    }
    out.append(word);
    if (end == std::string_view::npos) break;
    begin = end + 1;
  }
  return out;
}

}  // namespace common
