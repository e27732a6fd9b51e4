// A parsed SVG file that can be rasterised again at any pixel size (librsvg + cairo), so vector art
// is drawn from pixels made for the size it covers on screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/SdlHandles.h"

namespace engine {

class SvgDocument {
 public:
  /// Parses the file; nullptr and a log line when it is missing or not SVG.
  static std::shared_ptr<SvgDocument> Load(const std::string& path);
  /// The same for a document made in memory (a level's preview drawn from its nodes); `name`
  /// stands for the path in log lines.
  static std::shared_ptr<SvgDocument> FromText(std::string_view text, const std::string& name);
  /// The size the file declares on its root element, without parsing the document: true with the
  /// pixels when the root's width and height are plain numbers (or "px"), which is what Load
  /// answers for such a file; false for anything that needs the full parser (other units, percent,
  /// no size, entities, no root found near the file's start) or a file that cannot be read.
  static bool ReadDeclaredSize(const std::string& path, double& width, double& height);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  /// The picture's own size in pixels at 96 dpi (from width/height, else the viewBox; at least 1).
  double intrinsicWidth() const { return width_; }
  double intrinsicHeight() const { return height_; }
  const std::string& path() const { return path_; }

  /// The longest side Rasterize makes.
  static constexpr int kMaxSide = 8192;

  /// The whole picture stretched onto width x height pixels, as straight-alpha ARGB8888; null on
  /// failure or when a side is not positive or longer than kMaxSide.
  SurfacePtr Rasterize(int width, int height) const;

 private:
  SvgDocument() = default;
  /// Takes over a parsed RsvgHandle and reads its size.
  static std::shared_ptr<SvgDocument> Adopt(void* handle, const std::string& path);

  struct HandleDeleter {
    void operator()(void* handle) const;
  };
  std::unique_ptr<void, HandleDeleter> handle_;  // RsvgHandle*, kept opaque so glib stays out of headers
  std::string path_;
  double width_ = 1.0;
  double height_ = 1.0;
};

}  // namespace engine
