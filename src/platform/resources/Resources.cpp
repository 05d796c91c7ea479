/*
 * Reads text and pictures from files under one root folder and keeps one shared sprite per picture
 * path. Both loaders go through Locate, which checks the spelling of the path before it touches
 * the disk. A sprite then reads its own file on demand, the header for its size and the whole file
 * for its pixels, under its own mutex. The sprite map has a separate lock, held for the whole of a
 * load, so two threads asking for one path get the same object.
 */
#include "platform/resources/Resources.h"

#include "platform/app/Engine.h"

#include <stb/stb_image.h>

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace tv {

namespace {

// stb is asked for four channels whatever the file holds, so a grey or RGB picture also comes out
// as RGBA.
constexpr int kChannels = 4;

bool IsValidPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2, the
  // size, and finds an empty segment. For "a" start moves to 2, past the size of 1, and the loop
  // ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// With the error_code overload a missing file or an unreadable folder gives false instead of an
// exception.
bool IsRegularFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

}  // namespace

Sprite::Sprite(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {}

Sprite::Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)),
      sized_(true),
      decoded_(true),
      width_(width),
      height_(height),
      pixels_(std::move(rgba)) {}

int Sprite::width() const {
  std::lock_guard lock(mutex_);
  if (!sized_) Size();
  return width_;
}

int Sprite::height() const {
  std::lock_guard lock(mutex_);
  if (!sized_) Size();
  return height_;
}

const std::vector<uint8_t>& Sprite::pixels() const {
  std::lock_guard lock(mutex_);
  if (!decoded_) Decode();
  return pixels_;
}

void Sprite::ReleasePixels() const {
  std::lock_guard lock(mutex_);
  if (file_.empty() || !decoded_) return;
  // Assigning {} would only empty the vector and keep its memory.
  pixels_ = std::vector<uint8_t>();
  decoded_ = false;
}

// The caller holds mutex_. When the header cannot be read, Decode settles the size, as 0x0 if it
// fails too.
void Sprite::Size() const {
  sized_ = true;
  int fileChannels = 0;
  // The header alone: a picture laid out but not yet drawn keeps no pixels.
  if (!stbi_info(file_.c_str(), &width_, &height_, &fileChannels)) Decode();
}

// The caller holds mutex_. The flags are set before the outcome is known, so a bad file costs one
// attempt and not one per call; ReleasePixels clears decoded_ and so allows another.
void Sprite::Decode() const {
  decoded_ = true;
  sized_ = true;
  int w = 0;
  int h = 0;
  int fileChannels = 0;
  stbi_uc* data = stbi_load(file_.c_str(), &w, &h, &fileChannels, kChannels);
  if (data == nullptr) {
    pixels_.clear();
    width_ = height_ = 0;
    return;
  }
  // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, more than an int holds.
  pixels_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * kChannels);
  stbi_image_free(data);
  width_ = w;
  height_ = h;
}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::string_view extension) const {
  if (!IsValidPath(path)) return std::nullopt;
  std::string relative(path);
  // Appended as text, so a dot in the name survives: "a.b" becomes "a.b.png".
  relative += extension;
  std::filesystem::path file = root_ / relative;
  if (!IsRegularFile(file)) return std::nullopt;
  return file;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  std::optional<std::filesystem::path> file = Locate(path, ".txt");
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) const {
  std::lock_guard lock(spritesMutex_);
  std::string key(path);
  if (auto cached = sprites_.find(key); cached != sprites_.end()) return cached->second;

  // Misses are not cached, so a sprite dropped into the folder later still turns up.
  std::optional<std::filesystem::path> file = Locate(path, ".png");
  if (!file) return nullptr;
  // Reads only the header: a file stb cannot even identify is refused here, leaving the full
  // decode for when the pixels are actually wanted.
  int w = 0;
  int h = 0;
  int channels = 0;
  if (stbi_info(file->c_str(), &w, &h, &channels) == 0 || w <= 0 || h <= 0) return nullptr;

  auto sprite = std::make_shared<Sprite>(std::move(key), std::move(*file));
  // key has been moved from by now, so the map takes its key from the sprite's name.
  sprites_.emplace(sprite->name(), sprite);
  return sprite;
}

std::shared_ptr<Sprite> AssetTraits<Sprite>::Load(const std::string& name) {
  return Engine::Current().resources().LoadSprite(name);
}

}  // namespace tv
