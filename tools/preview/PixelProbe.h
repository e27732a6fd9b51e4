// Reads single pixels back from a PNG file, the way a player's eye would see the written picture:
// (0, 0) is the top-left pixel, y grows downwards.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct SDL_Surface;

namespace preview {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
};

class PixelProbe {
 public:
  /// Loads the file; false with a message when SDL_image cannot read it.
  bool Open(const std::string& path, std::string* error);
  /// The pixel at (x, y) from the top-left; nothing outside the picture or before Open.
  std::optional<Rgba> At(int x, int y) const;
  int width() const;
  int height() const;

 private:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
  };
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
};

}  // namespace preview
