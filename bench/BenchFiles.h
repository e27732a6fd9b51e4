// The files every benchmark program needs: the game's assets and a scratch data folder of its own.
#pragma once

#include <stdlib.h>  // mkdtemp

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

/// POLYLINK_ASSETS when set, else the build's asset folder, so a program runs from any folder.
inline std::string AssetRoot() {
  if (const char* env = std::getenv("POLYLINK_ASSETS")) return env;
#ifdef POLYLINK_BENCH_ASSETS
  return POLYLINK_BENCH_ASSETS;
#else
  return "../assets";
#endif
}

/// A fresh folder in the temporary folder (the progress file start-up writes goes there), removed
/// with its contents at the end of its scope; `path` is empty when none could be made.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "polylink-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) != nullptr) path = tmpl;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace bench
