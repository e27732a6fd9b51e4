#include "engine/render/KeptWindowPixels.h"

#include <SDL.h>
#include <dlfcn.h>

namespace engine {

namespace {
constexpr int kEglSwapBehavior = 0x3093;
constexpr int kEglBufferPreserved = 0x3094;
constexpr int kEglBufferDestroyed = 0x3095;
constexpr int kEglDraw = 0x3059;
}  // namespace

// EGL's calls, from the library SDL loaded (none when SDL made its context through GLX).
struct KeptWindowPixels::Egl {
  void* library = nullptr;
  void* (*GetCurrentDisplay)() = nullptr;
  void* (*GetCurrentSurface)(int) = nullptr;
  unsigned (*SurfaceAttrib)(void*, void*, int, int) = nullptr;
  unsigned (*QuerySurface)(void*, void*, int, int*) = nullptr;
  ~Egl() {
    if (library != nullptr) dlclose(library);
  }
};

KeptWindowPixels::KeptWindowPixels() = default;
KeptWindowPixels::~KeptWindowPixels() = default;

void KeptWindowPixels::PreferEgl() {
  // Without EGL on the system SDL would find no OpenGL at all on X11 and fall back to software.
  void* library = dlopen("libEGL.so.1", RTLD_LAZY);
  if (library == nullptr) return;
  dlclose(library);
  SDL_SetHintWithPriority("SDL_VIDEO_X11_FORCE_EGL", "1", SDL_HINT_DEFAULT);
}

bool KeptWindowPixels::Load() {
  loaded_ = true;
  // Only a library already in the process: loading EGL here would not make SDL's context EGL's.
  void* library = dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return false;
  egl_ = std::make_unique<Egl>();
  egl_->library = library;
  egl_->GetCurrentDisplay = reinterpret_cast<void* (*)()>(dlsym(library, "eglGetCurrentDisplay"));
  egl_->GetCurrentSurface = reinterpret_cast<void* (*)(int)>(dlsym(library, "eglGetCurrentSurface"));
  egl_->SurfaceAttrib = reinterpret_cast<unsigned (*)(void*, void*, int, int)>(dlsym(library, "eglSurfaceAttrib"));
  egl_->QuerySurface = reinterpret_cast<unsigned (*)(void*, void*, int, int*)>(dlsym(library, "eglQuerySurface"));
  if (egl_->GetCurrentDisplay == nullptr || egl_->GetCurrentSurface == nullptr || egl_->SurfaceAttrib == nullptr ||
      egl_->QuerySurface == nullptr) {
    egl_.reset();
    return false;
  }
  return true;
}

bool KeptWindowPixels::Kept() {
  if (!loaded_) Load();
  if (egl_ == nullptr) return false;
  void* display = egl_->GetCurrentDisplay();
  void* surface = egl_->GetCurrentSurface(kEglDraw);
  if (display == nullptr || surface == nullptr) return false;
  if (surface != surface_) {
    // A driver that cannot keep them says so (EGL_BAD_MATCH) and the query below reads "destroyed".
    surface_ = surface;
    egl_->SurfaceAttrib(display, surface, kEglSwapBehavior, kEglBufferPreserved);
    int behaviour = 0;
    kept_ = egl_->QuerySurface(display, surface, kEglSwapBehavior, &behaviour) != 0 && behaviour == kEglBufferPreserved;
    keeping_ = kept_;
  }
  return kept_;
}

void KeptWindowPixels::Keep(bool keep) {
  if (!kept_ || keep == keeping_ || egl_ == nullptr || surface_ == nullptr) return;
  void* display = egl_->GetCurrentDisplay();
  if (display == nullptr || egl_->GetCurrentSurface(kEglDraw) != surface_) return;
  if (egl_->SurfaceAttrib(display, surface_, kEglSwapBehavior, keep ? kEglBufferPreserved : kEglBufferDestroyed) != 0) keeping_ = keep;
}

}  // namespace engine
