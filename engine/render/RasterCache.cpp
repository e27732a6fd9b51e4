#include "engine/render/RasterCache.h"

#include <SDL.h>
#include <cairo.h>
#include <fcntl.h>
#include <librsvg/rsvg.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Bumped whenever the file layout or the way pixels are made changes.
constexpr char kMagic[8] = {'P', 'L', 'R', 'A', 'S', 'T', '1', '\0'};
constexpr const char* kExtension = ".pixels";
// SVG files larger than this are not looked up (none of the game's comes near).
constexpr std::size_t kMaxSvgBytes = 4u * 1024u * 1024u;

struct Header {
  char magic[8];
  std::uint32_t width;
  std::uint32_t height;
  std::uint64_t key;
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 32);

std::string g_folder;
std::uintmax_t g_maxBytes = RasterCache::kMaxBytes;
std::uintmax_t g_keepFree = RasterCache::kKeepFreeBytes;

// Whether the disk under the folder keeps kKeepFreeBytes free once `adding` more are written: the
// cache never takes the room the progress file's next save needs. A disk that cannot be asked
// counts as full.
bool DiskHasRoom(const fs::path& folder, std::uintmax_t adding) {
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) != 0) return false;
  const std::uintmax_t free = static_cast<std::uintmax_t>(disk.f_bavail) * static_cast<std::uintmax_t>(disk.f_frsize);
  return free >= adding && free - adding >= g_keepFree;
}
RasterCache::Counts g_counts;

std::uint64_t Fnv(std::uint64_t h, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ULL;
  }
  return h;
}

// A checksum of the pixels eight bytes at a time (a picture is megabytes; a byte-wise hash of it
// would cost more than reading it).
std::uint64_t Checksum(const SDL_Surface& s) {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ (static_cast<std::uint64_t>(s.w) << 32 | static_cast<std::uint32_t>(s.h));
  const std::size_t rowBytes = static_cast<std::size_t>(s.w) * 4u;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    std::size_t i = 0;
    for (; i + 8 <= rowBytes; i += 8) {
      std::uint64_t v = 0;
      std::memcpy(&v, row + i, 8);
      h = (h ^ v) * 0xFF51AFD7ED558CCDULL;
      h ^= h >> 29;
    }
    for (; i < rowBytes; ++i) h = (h ^ row[i]) * 1099511628211ULL;
  }
  return h;
}

// The key of a picture: the file's content, the size and what makes the pixels.
std::optional<std::uint64_t> KeyFor(const std::string& path, int width, int height) {
  const std::optional<std::string> text = ReadTextFileAtMost(path, kMaxSvgBytes);
  if (!text) return std::nullopt;
  std::uint64_t h = 1469598103934665603ULL;
  h = Fnv(h, kMagic, sizeof kMagic);
  const int versions[] = {static_cast<int>(rsvg_major_version), static_cast<int>(rsvg_minor_version),
                          static_cast<int>(rsvg_micro_version), cairo_version(), width, height};
  h = Fnv(h, versions, sizeof versions);
  const std::uint64_t length = text->size();
  h = Fnv(h, &length, sizeof length);
  return Fnv(h, text->data(), text->size());
}

std::string FileName(std::uint64_t key, int width, int height) {
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d", static_cast<unsigned long long>(key), width, height);
  return std::string(name) + kExtension;
}

bool ReadAll(int fd, void* data, std::size_t size) {
  auto* p = static_cast<unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The pixels of `file` when it is whole and is the picture named by `key` at this size. Null when
// there is no such file; `bad` says a file was there but is not to be trusted.
SurfacePtr ReadPixels(const std::string& file, std::uint64_t key, int width, int height, bool& bad) {
  bad = false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  SurfacePtr out;
  bad = true;
  struct stat st {};
  Header h{};
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
  const auto expected = static_cast<off_t>(sizeof(Header) + rowBytes * static_cast<std::size_t>(height));
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == expected && ReadAll(fd, &h, sizeof h) &&
      std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.width == static_cast<std::uint32_t>(width) &&
      h.height == static_cast<std::uint32_t>(height) && h.key == key) {
    // Every pixel is read over: no need to clear them first.
    out.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    bool ok = out != nullptr;
    if (ok && static_cast<std::size_t>(out->pitch) == rowBytes) {
      ok = ReadAll(fd, out->pixels, rowBytes * static_cast<std::size_t>(height));
    } else {
      for (int y = 0; ok && y < height; ++y) {
        ok = ReadAll(fd, static_cast<unsigned char*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch, rowBytes);
      }
    }
    if (ok && Checksum(*out) == h.checksum) {
      bad = false;
    } else {
      out.reset();
    }
  }
  ::close(fd);
  return out;
}

// The bytes the folder's files hold, counted at the first write of the run and kept up to date by
// the writes after it; -1 until then.
long long g_folderBytes = -1;

// Removes the oldest files (and any temporary file a dead run left) until the folder, with `adding`
// more bytes, fits the limit. The folder is listed at the first write of a run, and again only
// when the count says it is full.
void MakeRoom(const fs::path& folder, std::uintmax_t adding) {
  if (g_folderBytes >= 0 && static_cast<std::uintmax_t>(g_folderBytes) + adding <= g_maxBytes) return;
  struct Entry {
    fs::path path;
    fs::file_time_type time;
    std::uintmax_t size;
  };
  std::vector<Entry> files;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::error_code one;
    if (!e.is_regular_file(one)) continue;
    const std::string name = e.path().filename().string();
    if (name.find(".tmp.") != std::string::npos) {
      // Nothing else writes here while the game holds its data folder: this is a leftover.
      fs::remove(e.path(), one);
      continue;
    }
    if (!name.ends_with(kExtension)) continue;
    const std::uintmax_t size = e.file_size(one);
    if (one) continue;
    files.push_back({e.path(), e.last_write_time(one), size});
    total += size;
  }
  if (total + adding > g_maxBytes) {
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) {
      return a.time != b.time ? a.time < b.time : a.path < b.path;
    });
    for (const Entry& f : files) {
      if (total + adding <= g_maxBytes) break;
      std::error_code one;
      if (fs::remove(f.path, one)) total -= f.size;
    }
  }
  g_folderBytes = static_cast<long long>(total);
}

// Writes the pixels under a temporary name and renames the file into place.
bool WritePixels(const fs::path& folder, const std::string& name, std::uint64_t key, const SDL_Surface& pixels) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::size_t rowBytes = static_cast<std::size_t>(pixels.w) * 4u;
  const std::uintmax_t bytes = sizeof(Header) + rowBytes * static_cast<std::size_t>(pixels.h);
  MakeRoom(folder, bytes);
  if (!DiskHasRoom(folder, bytes)) return false;
  std::string tmpl = (folder / (name + ".tmp.XXXXXX")).string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.width = static_cast<std::uint32_t>(pixels.w);
  h.height = static_cast<std::uint32_t>(pixels.h);
  h.key = key;
  h.checksum = Checksum(pixels);
  bool ok = WriteAll(fd, &h, sizeof h);
  if (static_cast<std::size_t>(pixels.pitch) == rowBytes) {
    ok = ok && WriteAll(fd, pixels.pixels, rowBytes * static_cast<std::size_t>(pixels.h));
  } else {
    for (int y = 0; ok && y < pixels.h; ++y) {
      ok = WriteAll(fd, static_cast<const unsigned char*>(pixels.pixels) + static_cast<std::ptrdiff_t>(y) * pixels.pitch, rowBytes);
    }
  }
  ok = ::close(fd) == 0 && ok;
  // No sync: a file cut short by a crash fails its size or checksum and is made again.
  ok = ok && ::rename(tmpl.c_str(), (folder / name).c_str()) == 0;
  if (!ok) ::unlink(tmpl.c_str());
  // A file written over an older one of the same name counts twice until the next listing.
  if (ok) g_folderBytes += static_cast<long long>(sizeof(Header) + rowBytes * static_cast<std::size_t>(pixels.h));
  return ok;
}

}  // namespace

void RasterCache::SetFolder(std::string folder) {
  g_folder = std::move(folder);
  g_folderBytes = -1;
}
const std::string& RasterCache::folder() { return g_folder; }
void RasterCache::SetKeepFreeForTests(std::uintmax_t bytes) { g_keepFree = bytes == 0 ? kKeepFreeBytes : bytes; }
void RasterCache::SetLimitForTests(std::uintmax_t bytes) {
  g_maxBytes = bytes == 0 ? kMaxBytes : bytes;
  g_folderBytes = -1;
}
RasterCache::Counts RasterCache::counts() { return g_counts; }

std::string RasterCache::FileFor(const std::string& path, int width, int height) {
  if (g_folder.empty()) return {};
  const std::optional<std::uint64_t> key = KeyFor(path, width, height);
  if (!key) return {};
  return (fs::path(g_folder) / FileName(*key, width, height)).string();
}

SurfacePtr RasterCache::Get(const std::string& path, int width, int height, const std::function<SurfacePtr()>& make) {
  if (g_folder.empty() || path.empty() || width <= 0 || height <= 0) return make();
  const std::optional<std::uint64_t> key = KeyFor(path, width, height);
  if (!key) return make();
  const std::string name = FileName(*key, width, height);
  const fs::path file = fs::path(g_folder) / name;
  bool bad = false;
  if (SurfacePtr kept = ReadPixels(file.string(), *key, width, height, bad)) {
    ++g_counts.hits;
    return kept;
  }
  if (bad) {
    ++g_counts.refused;
    DebugLog("Art cache: '" + file.string() + "' is damaged or not this picture; it is made again.");
    std::error_code ec;
    fs::remove(file, ec);
  }
  SurfacePtr made = make();
  if (made && made->w == width && made->h == height && made->format->format == SDL_PIXELFORMAT_ARGB8888 &&
      WritePixels(fs::path(g_folder), name, *key, *made)) {
    ++g_counts.stored;
  }
  return made;
}

}  // namespace engine
