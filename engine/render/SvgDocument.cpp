/*
 * Parses SVG pictures with librsvg and draws them through cairo into SDL surfaces. Load and
 * FromText hand their parsed handle to Adopt, which settles the picture's own size, and Rasterize
 * scales from that size to the one asked for before converting the alpha. ReadDeclaredSize is a
 * shortcut beside this path: it scans the start of the file for the root's size and returns false
 * whenever the full parser has to decide.
 */
#include "engine/render/SvgDocument.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/Log.h"

namespace engine {

namespace {

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

RsvgHandle* AsHandle(void* p) { return static_cast<RsvgHandle*>(p); }

// Cairo keeps premultiplied alpha; SDL blends straight alpha.
void CopyUnpremultiplied(cairo_surface_t* src, SDL_Surface* dst) {
  // The loop bounds come from dst alone, so src must be at least as large; Rasterize makes both
  // with the same sides.
  const int w = dst->w;
  const int h = dst->h;
  const int srcStride = cairo_image_surface_get_stride(src);
  const unsigned char* srcData = cairo_image_surface_get_data(src);
  for (int y = 0; y < h; ++y) {
    // Each surface may pad its rows differently, so both row addresses are computed from that
    // surface's own stride.
    const auto* in = reinterpret_cast<const std::uint32_t*>(srcData + static_cast<std::ptrdiff_t>(y) * srcStride);
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * dst->pitch);
    for (int x = 0; x < w; ++x) {
      // Both formats are native-endian 32-bit values with alpha in the top byte, so shifts work
      // whatever the byte order.
      const std::uint32_t p = in[x];
      const std::uint32_t a = p >> 24;
      // A fully transparent pixel has no colour to recover, and the division below would be by
      // zero.
      if (a == 0) {
        out[x] = 0;
        continue;
      }
      if (a == 255) {
        out[x] = p;
        continue;
      }
      // Adding a / 2 rounds to nearest: alpha 128 with a stored 64 gives (16320 + 64) / 128 = 128.
      // The cap keeps a channel larger than its alpha from spilling into the neighbouring one.
      const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255u, (c * 255u + a / 2u) / a); };
      out[x] = (a << 24) | (un((p >> 16) & 0xFFu) << 16) | (un((p >> 8) & 0xFFu) << 8) | un(p & 0xFFu);
    }
  }
}
// The root element's opening tag sits within the file's first few kilobytes (the XML declaration,
// comments and the namespaces before it are short).
constexpr std::size_t kHeadBytes = 4096;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A length in user units: a plain number, or one in "px". Anything else is left to librsvg.
std::optional<double> PlainPixels(std::string_view value) {
  auto trim = [](std::string_view v) {
    while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
    return v;
  };
  value = trim(value);
  // Trimmed a second time so that "24 px" is read like "24px".
  if (value.ends_with("px")) value = trim(value.substr(0, value.size() - 2));
  double number = 0.0;
  // from_chars ignores the locale and needs no terminating null, which a view into the file's head
  // does not have.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The number must use up the whole text, so "50%" and "10mm" are refused. The negated comparison
  // refuses NaN along with zero and negatives.
  if (ec != std::errc() || end != value.data() + value.size() || !(number > 0.0)) return std::nullopt;
  return number;
}

// The value of attribute `name` in the tag text `tag` (between "<svg" and its ">"), when present.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  std::size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // Without this check "stroke-width" would match "width". The tag text starts with the white
    // space after "<svg", so the first attribute passes too.
    const bool startsWord = pos > 0 && IsSpace(tag[pos - 1]);
    std::size_t at = pos + name.size();
    while (at < tag.size() && IsSpace(tag[at])) ++at;
    if (startsWord && at < tag.size() && tag[at] == '=') {
      ++at;
      while (at < tag.size() && IsSpace(tag[at])) ++at;
      if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
      // The value ends at the same kind of quote that opened it. The result is a view into the
      // caller's buffer and is valid only while that lives.
      const std::size_t close = tag.find(tag[at], at + 1);
      if (close == std::string_view::npos) return std::nullopt;
      return tag.substr(at + 1, close - at - 1);
    }
    pos += name.size();
  }
  return std::nullopt;
}
}  // namespace

bool SvgDocument::ReadDeclaredSize(const std::string& path, double& width, double& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer ends the read early; gcount tells how much arrived, and the
  // unused zero bytes are dropped.
  head.resize(static_cast<std::size_t>(in.gcount()));
  // A document type may declare entities that change what the root says: leave it to the parser.
  if (head.find("<!DOCTYPE") != std::string::npos || head.find("<!ENTITY") != std::string::npos) return false;
  // The first element: skip the declaration, processing instructions and comments before it.
  std::size_t pos = 0;
  // After a skipped comment or instruction, pos rests on its closing mark, which holds no '<', so
  // the next search moves on to the following tag.
  while ((pos = head.find('<', pos)) != std::string::npos) {
    if (head.compare(pos, 4, "<!--") == 0) {
      pos = head.find("-->", pos + 4);
      if (pos == std::string::npos) return false;
      continue;
    }
    if (head.compare(pos, 2, "<?") == 0) {
      pos = head.find("?>", pos + 2);
      if (pos == std::string::npos) return false;
      continue;
    }
    break;
  }
  if (pos == std::string::npos || head.compare(pos, 4, "<svg") != 0) return false;
  const std::size_t nameEnd = pos + 4;
  // White space must follow the name, which rules out longer names such as "<svgx" as well as a
  // bare "<svg>" that has no size to read.
  if (nameEnd >= head.size() || !IsSpace(head[nameEnd])) return false;
  const std::size_t close = head.find('>', nameEnd);
  // Also reached when the opening tag runs past the bytes that were read.
  if (close == std::string::npos) return false;
  const std::string_view tag = std::string_view(head).substr(nameEnd, close - nameEnd);
  const auto w = Attribute(tag, "width");
  const auto h = Attribute(tag, "height");
  if (!w || !h) return false;
  const auto pw = PlainPixels(*w);
  const auto ph = PlainPixels(*h);
  if (!pw || !ph) return false;
  // The outputs are written only once both sides are valid, so a false return leaves the caller's
  // values alone. The minimum of 1 matches Adopt.
  width = std::max(1.0, *pw);
  height = std::max(1.0, *ph);
  return true;
}

void SvgDocument::HandleDeleter::operator()(void* handle) const { g_object_unref(handle); }

SvgDocument::~SvgDocument() = default;

std::shared_ptr<SvgDocument> SvgDocument::Load(const std::string& path) {
  GError* error = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &error);
  if (h == nullptr) {
    DebugLog("SVG: cannot read '" + path + "': " + (error != nullptr ? error->message : "unknown error"));
    if (error != nullptr) g_error_free(error);
    return nullptr;
  }
  return Adopt(h, path);
}

std::shared_ptr<SvgDocument> SvgDocument::FromText(std::string_view text, const std::string& name) {
  GError* error = nullptr;
  // The length is passed along, so the text needs no terminating null.
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
  if (h == nullptr) {
    DebugLog("SVG: cannot read the picture '" + name + "': " + (error != nullptr ? error->message : "unknown error"));
    if (error != nullptr) g_error_free(error);
    return nullptr;
  }
  return Adopt(h, name);
}

std::shared_ptr<SvgDocument> SvgDocument::Adopt(void* handle, const std::string& path) {
  RsvgHandle* h = AsHandle(handle);
  std::shared_ptr<SvgDocument> doc(new SvgDocument());
  // Ownership passes to the document before anything else, so the handle is released with it. Both
  // callers have already ruled out null.
  doc->handle_.reset(h);
  doc->path_ = path;
  // Must come before the size is read, because physical units depend on it: a width of 1in becomes
  // 96 pixels.
  rsvg_handle_set_dpi(h, 96.0);
  gdouble w = 0.0;
  gdouble hgt = 0.0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) || w <= 0.0 || hgt <= 0.0) {
    // Sizes in percent (or none): the viewBox gives the proportions.
    gboolean hasW = FALSE;
    gboolean hasH = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength lw;
    RsvgLength lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    // A viewBox of "0 0 24 24" gives 24 x 24; with no usable viewBox the picture counts as 100 x
    // 100.
    if (hasViewBox && vb.width > 0.0 && vb.height > 0.0) {
      w = vb.width;
      hgt = vb.height;
    } else {
      w = 100.0;
      hgt = 100.0;
    }
  }
  // Rasterize divides by these sizes, so they must not be zero.
  doc->width_ = std::max(1.0, static_cast<double>(w));
  doc->height_ = std::max(1.0, static_cast<double>(hgt));
  return doc;
}

SurfacePtr SvgDocument::Rasterize(int width, int height) const {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter> cs(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  // On failure cairo returns a surface in an error state rather than null, so the status has to be
  // asked for.
  if (cairo_surface_status(cs.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  {
    // The block ends the drawing context before the pixels are read.
    std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(cs.get()));
    // The viewport is the picture's own size, scaled non-uniformly onto the target so a stretched
    // sprite gets pixels in both directions.
    cairo_scale(cr.get(), width / width_, height / height_);
    // In the picture's own units; the scale above does the stretching. A 24 x 24 picture drawn at
    // 108 x 32 is scaled by 4.5 across and 1.33 down.
    const RsvgRectangle viewport{0.0, 0.0, width_, height_};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(AsHandle(handle_.get()), cr.get(), &viewport, &error)) {
      DebugLog("SVG: cannot render '" + path_ + "': " + (error != nullptr ? error->message : "unknown error"));
      if (error != nullptr) g_error_free(error);
      return nullptr;
    }
  }
  // Cairo requires a flush before its pixel memory is read directly, so that pending drawing has
  // landed.
  cairo_surface_flush(cs.get());
  SurfacePtr out = CreateArgbSurface(width, height);
  if (!out) return nullptr;
  CopyUnpremultiplied(cs.get(), out.get());
  return out;
}

}  // namespace engine
