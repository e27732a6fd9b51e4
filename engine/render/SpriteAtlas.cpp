/*
 * Loads the images of a folder into a map keyed by sprite name and answers lookups from it.
 * LoadFolder collects the paths first, sorts them, then loads each image and hands it to Add,
 * where a later sprite replaces an earlier one of the same name. That makes the sort order decide
 * which duplicate survives.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string Lower(std::string s) {
  // tolower needs a value in the unsigned char range, so bytes above 127 must not arrive as
  // negative chars.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadFolder(const std::string& folder, float pixelsPerUnit) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    DebugLog("SpriteAtlas: no folder '" + folder + "'.");
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>(fs::path(folder).filename().string());
  std::vector<fs::path> files;
  // A listing error ends the loop, and the paths found so far are still loaded.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  // PNGs first, so an SVG of the same stem replaces its bitmap.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
    const bool aSvg = Lower(a.extension().string()) == ".svg";
    const bool bSvg = Lower(b.extension().string()) == ".svg";
    if (aSvg != bSvg) return !aSvg;
    // Directory order is unspecified, so comparing paths makes the result repeatable.
    return a < b;
  });
  for (const fs::path& p : files) {
    const std::string ext = Lower(p.extension().string());
    std::shared_ptr<Sprite> s;
    if (ext == ".svg") {
      s = Sprite::LoadSVG(p.string(), pixelsPerUnit);
    } else if (ext == ".png") {
      s = Sprite::LoadImage(p.string(), pixelsPerUnit);
    } else {
      continue;
    }
    if (!s) {
      DebugLog("SpriteAtlas: skipped '" + p.string() + "'.");
      continue;
    }
    s->SetName(p.stem().string());
    atlas->Add(std::move(s));
  }
  return atlas;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
  if (!sprite) return;
  // The key is a copy, so renaming the sprite later does not move its entry.
  std::string key = sprite->name();
  sprites_[std::move(key)] = std::move(sprite);
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (const auto& [k, v] : sprites_) out.push_back(k);
  return out;
}

}  // namespace engine
