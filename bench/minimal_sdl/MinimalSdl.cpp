// minimal_sdl: the start-up figures' yardstick as a program of its own, linked with SDL alone, so
// that spawning it costs what any SDL program costs. Exits 0 once its one frame is presented.
#include <cstdio>

#include "bench/MinimalSdl.h"

int main() {
  if (!bench::MinimalSdlFrame()) {
    std::fprintf(stderr, "minimal_sdl: %s\n", SDL_GetError());
    return 1;
  }
  return 0;
}
