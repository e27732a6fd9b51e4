// Keeps SDL_ttf initialised while anything that holds a TTF_Font lives. Fonts hold a share of it
// and release it last, so no font is ever closed after TTF_Quit.
#pragma once

#include <memory>

namespace engine {

class TtfLibrary {
 public:
  /// A share of the initialised library; nullptr (and a log line) when TTF_Init fails.
  static std::shared_ptr<TtfLibrary> Acquire();
  ~TtfLibrary();
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;

 private:
  TtfLibrary() = default;
};

}  // namespace engine
