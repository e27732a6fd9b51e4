// Pictures rasterised on an earlier run, kept on disk: a large SVG picture (a background, the
// drifting clouds) costs librsvg tens of milliseconds and several picture-sized buffers each time it
// is made, a small one the parse, and the same file at the same size always gives the same pixels.
// A start that finds every picture it draws here never runs librsvg at all. A file is named by a
// hash of the SVG file's whole content, the pixel size and the rasteriser's versions, and holds the
// pixels exactly as the rasteriser made them, with a checksum: a file that is short, damaged, of
// another size or another picture is ignored, deleted and made again, never trusted. Files are
// written under a temporary name and renamed into place, so a reader sees a whole file or none; the
// folder is kept under kMaxBytes by removing the oldest files. Off (nothing read or written) until
// a folder is set; the game sets one inside its data folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/SdlHandles.h"

namespace engine {

class RasterCache {
 public:
  /// The folder's files together stay below this.
  static constexpr std::uintmax_t kMaxBytes = 96ULL * 1024ULL * 1024ULL;

  /// No file is written that would leave the disk with less free than this: a nearly full disk
  /// keeps its room for the progress file.
  static constexpr std::uintmax_t kKeepFreeBytes = 64ULL * 1024ULL * 1024ULL;

  /// The folder the files go in (made when first written); empty turns the cache off.
  static void SetFolder(std::string folder);
  /// Tests only: the folder's limit in bytes instead of kMaxBytes (0 restores it).
  static void SetLimitForTests(std::uintmax_t bytes);
  /// Tests only: the free room kept on the disk instead of kKeepFreeBytes (0 restores it).
  static void SetKeepFreeForTests(std::uintmax_t bytes);
  static const std::string& folder();

  /// The picture of the SVG file at `path` at width x height: read from the folder when an earlier
  /// run kept it, else made by `make` and kept. What `make` answers is
  /// answered as it is (null when it failed); a file that cannot be read or written only costs the
  /// time of making the picture.
  static SurfacePtr Get(const std::string& path, int width, int height, const std::function<SurfacePtr()>& make);

  /// The file that holds (or would hold) this picture; empty when the cache is off or the SVG file
  /// cannot be read. Exposed for tests.
  static std::string FileFor(const std::string& path, int width, int height);

  /// What Get did since the process started (tests and figures).
  struct Counts {
    int hits = 0;     // pixels read from a file
    int stored = 0;   // files written
    int refused = 0;  // files found but not trusted (and deleted)
  };
  static Counts counts();
};

}  // namespace engine
