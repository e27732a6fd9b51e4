/*
 * Opens a typeface's files through SDL_ttf and works out which face draws a code point and how far
 * it advances, measured at kFontSize. Load puts the main face at index 0 of faces_ and the
 * fallbacks that open after it; Lookup tries them in that order and keeps the outcome in metrics_,
 * which the character queries read. Drawing takes a second path: AtlasFor hands out a GlyphAtlas
 * per style and pixel size, and that atlas calls back into FaceFor and OpenFace. The const queries
 * fill mutable caches without a lock, so threads sharing a Font must take turns.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TtfLibrary.h"
#include "engine/render/Utf8.h"

namespace engine {

namespace {
// The mask keeps the result in 0..3, which both the measured[4] array and the two style bits of
// the metrics key rely on.
int StyleIndex(FontStyle s) { return static_cast<int>(s) & 3; }
bool IsBold(FontStyle s) { return s == FontStyle::Bold || s == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle s) { return s == FontStyle::Italic || s == FontStyle::BoldAndItalic; }
}  // namespace

Font::~Font() {
  // Handles close before the library share is released (members go in reverse order, and the
  // atlases hold handles too).
  atlases_.clear();
  faces_.clear();
}

std::shared_ptr<Font> Font::Load(const std::string& path, const std::string& fallbackPath) {
  FontFiles files;
  files.regular = path;
  if (!fallbackPath.empty()) files.fallbacks.push_back(fallbackPath);
  return Load(files);
}

std::shared_ptr<Font> Font::LoadDefault(const std::string& fontsFolder) {
  // An empty folder stays empty, so the names resolve against the working directory instead of the
  // root.
  const std::string dir = fontsFolder.empty() || fontsFolder.back() == '/' ? fontsFolder : fontsFolder + "/";
  FontFiles files;
  files.regular = dir + "DejaVuSans.ttf";
  files.bold = dir + "DejaVuSans-Bold.ttf";
  files.fallbacks.push_back(dir + "wqy-microhei.ttc");
  return Load(files);
}

std::shared_ptr<Font> Font::Load(const FontFiles& files) {
  auto lib = TtfLibrary::Acquire();
  if (!lib) return nullptr;
  std::shared_ptr<Font> font(new Font());
  font->library_ = std::move(lib);
  font->faces_.push_back(Face{files.regular, files.bold, {}});
  TTF_Font* main = font->Measured(0, FontStyle::Normal);
  if (main == nullptr) return nullptr;
  for (const std::string& fb : files.fallbacks) {
    font->faces_.push_back(Face{fb, {}, {}});
    // The face has to be in the list before Measured can reach it by index; taking a failed one
    // out again keeps the indices free of gaps. Growing the vector moves the owning slots, not the
    // TTF_Font behind `main`.
    if (font->Measured(font->faces_.size() - 1, FontStyle::Normal) == nullptr) font->faces_.pop_back();
  }
  font->name_ = std::filesystem::path(files.regular).stem().string();
  font->ascent_ = TTF_FontAscent(main);
  font->descent_ = TTF_FontDescent(main);
  font->lineSkip_ = TTF_FontLineSkip(main);
  return font;
}

TtfFontPtr Font::OpenFace(std::size_t index, FontStyle style, int size) const {
  if (index >= faces_.size()) return nullptr;
  const Face& f = faces_[index];
  const bool realBold = IsBold(style) && !f.boldPath.empty();
  const std::string& path = realBold ? f.boldPath : f.path;
  // The last argument picks the first face of a collection file such as a .ttc.
  TtfFontPtr handle(TTF_OpenFontIndex(path.c_str(), size, 0));
  if (!handle && realBold) handle.reset(TTF_OpenFontIndex(f.path.c_str(), size, 0));
  if (!handle) {
    DebugLog("Font: cannot open '" + path + "': " + TTF_GetError());
    return nullptr;
  }
  int ttfStyle = TTF_STYLE_NORMAL;
  // Only what the chosen file lacks is synthesised: bold italic with a bold file sets the italic
  // bit alone, without one it sets both.
  if (IsBold(style) && !realBold) ttfStyle |= TTF_STYLE_BOLD;
  if (IsItalic(style)) ttfStyle |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(handle.get(), ttfStyle);
  TTF_SetFontHinting(handle.get(), TTF_HINTING_LIGHT);
  return handle;
}

_TTF_Font* Font::Measured(std::size_t face, FontStyle style) const {
  TtfFontPtr& slot = faces_[face].measured[StyleIndex(style)];
  if (!slot) slot = OpenFace(face, style, kFontSize);
  return slot.get();
}

const Font::Metric& Font::Lookup(char32_t codepoint, FontStyle style) const {
  // Code points end at 0x10FFFF and so fit in 21 bits, with the style above them: 'A' (0x41) in
  // style index 1 gives 0x200041.
  const std::uint32_t key = (static_cast<std::uint32_t>(codepoint) & 0x1FFFFFu) | (static_cast<std::uint32_t>(StyleIndex(style)) << 21);
  auto it = metrics_.find(key);
  if (it != metrics_.end()) return it->second;
  Metric m;
  // Control characters are laid out by the text code (newlines) or not at all.
  if (codepoint >= 0x20 && codepoint <= 0x10FFFF && codepoint != 0x7F) {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
      TTF_Font* f = Measured(i, style);
      if (f == nullptr || TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint)) == 0) continue;
      int advance = 0;
      if (TTF_GlyphMetrics32(f, static_cast<Uint32>(codepoint), nullptr, nullptr, nullptr, nullptr, &advance) != 0) continue;
      m.face = static_cast<int>(i);
      m.advance = advance;
      break;
    }
  }
  // Misses are stored too (face -1, advance 0), so the faces are searched once per character and
  // style. The returned reference survives later insertions, as unordered_map never moves its
  // elements.
  return metrics_.emplace(key, m).first->second;
}

bool Font::HasCharacter(char32_t codepoint, FontStyle style) const { return Lookup(codepoint, style).face >= 0; }

bool Font::GetCharacterInfo(char32_t codepoint, int& advance, FontStyle style) const {
  const Metric& m = Lookup(codepoint, style);
  advance = m.advance;
  return m.face >= 0;
}

int Font::GetAdvance(char32_t codepoint, FontStyle style) const { return Lookup(codepoint, style).advance; }

int Font::FaceFor(char32_t codepoint, FontStyle style) const { return Lookup(codepoint, style).face; }

// Adds single advances with no kerning between pairs. The loop ends because NextCodepoint moves
// `i` forward.
int Font::MeasureAdvance(std::string_view utf8, FontStyle style) const {
  int sum = 0;
  std::size_t i = 0;
  while (i < utf8.size()) sum += GetAdvance(NextCodepoint(utf8, i), style);
  return sum;
}

void Font::RequestCharactersInTexture(std::string_view utf8, int /*size*/, FontStyle style) const {
  std::size_t i = 0;
  while (i < utf8.size()) Lookup(NextCodepoint(utf8, i), style);
}

GlyphAtlas& Font::AtlasFor(FontStyle style, int pixelSize, std::uint64_t frame) {
  auto use = [this, frame](std::list<std::unique_ptr<GlyphAtlas>>::iterator it) -> GlyphAtlas& {
    (*it)->MarkUsed(frame);
    // Splicing relinks the node, so references to the atlases stay valid.
    if (it != atlases_.begin()) atlases_.splice(atlases_.begin(), atlases_, it);
    return *atlases_.front();
  };
  for (auto it = atlases_.begin(); it != atlases_.end(); ++it) {
    if ((*it)->style() == style && (*it)->pixelSize() == pixelSize) return use(it);
  }
  // The back is the least recently used atlas, so if it served this frame or the previous one, so
  // did the others. At frame 50 a back last used at 49 counts as busy, one last used at 48 is
  // replaced. Frame 0 switches this check off.
  if (atlases_.size() >= kKeptAtlases && frame != 0 && atlases_.back()->lastFrame() + 1 >= frame) {
    // Every kept atlas is still being drawn: the nearest of the same style serves (the smallest
    // larger one, else the largest), if there is one.
    auto best = atlases_.end();
    for (auto it = atlases_.begin(); it != atlases_.end(); ++it) {
      if ((*it)->style() != style) continue;
      if (best == atlases_.end()) {
        best = it;
        continue;
      }
      const int have = (*it)->pixelSize();
      const int bestHave = (*best)->pixelSize();
      const bool covers = have >= pixelSize;
      const bool bestCovers = bestHave >= pixelSize;
      // Asked for 40 with 24, 36, 48 and 64 kept, this settles on 48; with only 24 and 36 it
      // settles on 36.
      if ((covers && !bestCovers) || (covers == bestCovers && (covers ? have < bestHave : have > bestHave))) best = it;
    }
    if (best != atlases_.end()) return use(best);
  }
  atlases_.push_front(std::make_unique<GlyphAtlas>(*this, style, pixelSize));
  atlases_.front()->MarkUsed(frame);
  // The new atlas is at the front and cannot be the one dropped. References to the dropped atlas
  // end here.
  if (atlases_.size() > kKeptAtlases) atlases_.pop_back();
  return *atlases_.front();
}

}  // namespace engine
