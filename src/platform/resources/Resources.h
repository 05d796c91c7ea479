#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reflect/Codec.h"

namespace tv {

// An RGBA8 picture loaded from data/resources/. Pixels are decoded on first use, so loading a
// whole menu's worth of flags costs a header read each until they are drawn.
//
// A file that cannot be decoded (it changed on disk after loading, or the sprite was built
// directly on a bad file) reads as an empty 0x0 picture instead of failing: a broken asset
// then draws nothing rather than taking the race down with it.
class Sprite {
 public:
  Sprite(std::string name, std::filesystem::path file);
  // A picture made in memory (a downloaded image): `rgba` holds width * height * 4 bytes.
  Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba);
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  // The resource path it was loaded by, e.g. "Flags/us_64".
  const std::string& name() const { return name_; }
  int width() const;
  int height() const;
  // RGBA, row-major, top row first; width() * height() * 4 bytes. The reference holds until
  // ReleasePixels.
  const std::vector<uint8_t>& pixels() const;
  // Drops the decoded pixels once the graphics card has its own copy; the size stays known and
  // pixels() decodes the file again should anyone want them. A picture made in memory has
  // nothing to decode again from and keeps its pixels.
  void ReleasePixels() const;

 private:
  // Under mutex_.
  void Size() const;
  void Decode() const;

  std::string name_;
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  mutable bool sized_ = false;    // decoded at least once: width_ and height_ are known
  mutable bool decoded_ = false;  // pixels_ holds the picture
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable std::vector<uint8_t> pixels_;
};

// Read-only access to the files under data/resources/, addressed by extension-less paths with
// '/' separators such as "Flags/us_64". A path that is absolute, has an empty, "." or ".."
// segment, or holds a backslash or NUL is refused outright: resource names come from content
// files, and none of them may reach outside the folder or alias another name in the cache.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // "NameCar" -> root/NameCar.txt, byte for byte. nullopt when missing or refused.
  std::optional<std::string> LoadText(std::string_view path) const;
  // "Flags/us_64" -> root/Flags/us_64.png. nullptr when missing, refused or not a decodable
  // picture. The same path returns the same shared sprite.
  std::shared_ptr<Sprite> LoadSprite(std::string_view path) const;
  // "Audio/horn", ".wav" -> root/Audio/horn.wav when that file exists and the path is allowed.
  std::optional<std::filesystem::path> Locate(std::string_view path,
                                              std::string_view extension) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  mutable std::mutex spritesMutex_;
  mutable std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

// Scene data names a sprite by its resource path, e.g. "Flags/us_64".
template <>
struct AssetTraits<Sprite> {
  static constexpr bool defined = true;
  static std::shared_ptr<Sprite> Load(const std::string& name);
  static std::string Name(const Sprite& sprite) { return sprite.name(); }
};

}  // namespace tv
