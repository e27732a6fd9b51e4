#include "engine/FrameClock.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {

class SystemFrameClock final : public FrameClock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  // Nanosleep rather than SDL_Delay: whole milliseconds would make every frame up to 1 ms short.
  void Sleep(double seconds) override { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
};

}  // namespace

std::unique_ptr<FrameClock> CreateSystemFrameClock() { return std::make_unique<SystemFrameClock>(); }

}  // namespace engine
