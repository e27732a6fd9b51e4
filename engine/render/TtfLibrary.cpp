#include "engine/render/TtfLibrary.h"

#include <SDL_ttf.h>

#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
// One process-wide library: every font shares it; it quits when the last share goes.
std::weak_ptr<TtfLibrary>& Current() {
  static std::weak_ptr<TtfLibrary> current;
  return current;
}
}  // namespace

std::shared_ptr<TtfLibrary> TtfLibrary::Acquire() {
  if (auto live = Current().lock()) return live;
  if (TTF_Init() != 0) {
    DebugLog(std::string("TTF_Init failed: ") + TTF_GetError());
    return nullptr;
  }
  std::shared_ptr<TtfLibrary> lib(new TtfLibrary());
  Current() = lib;
  return lib;
}

TtfLibrary::~TtfLibrary() { TTF_Quit(); }

}  // namespace engine
