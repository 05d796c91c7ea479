#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tv {

class Sprite;

// A picture a material draws with. Its pixels are made on first use (decoded from a sprite or
// painted by code), so headless runs never pay for them.
class Texture {
 public:
  using Painter = std::function<void(int width, int height, std::vector<uint8_t>& rgba)>;

  Texture(std::string name, int width, int height, Painter paint);
  explicit Texture(std::shared_ptr<const Sprite> sprite);
  virtual ~Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return name_; }
  virtual int width() const;
  virtual int height() const;
  // RGBA, row-major, top row first; empty for render textures. The reference holds until
  // ReleasePixels.
  const std::vector<uint8_t>& pixels() const;
  // Drops the pixels once the graphics card has its own copy; pixels() makes them again (paints
  // or decodes) for whoever still needs them.
  void ReleasePixels() const;
  bool repeat = true;  // wrap around, for tiled ground and track surfaces

  // The painted textures materials may name, e.g. "checker", "asphalt".
  static std::shared_ptr<Texture> Builtin(const std::string& name);
  static const std::vector<std::string>& BuiltinNames();

 protected:
  Texture(std::string name, int width, int height);

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  std::shared_ptr<const Sprite> sprite_;
  Painter paint_;
  mutable std::mutex mutex_;
  mutable std::vector<uint8_t> pixels_;
};

// A texture a camera draws into, with a depth buffer of `depth` bits (0, 16 or 24). A cube map
// has six square faces of `width` pixels (+X, -X, +Y, -Y, +Z, -Z), each drawn separately
// (Camera::RenderToCubemap), with its mip maps made after each drawing.
class RenderTexture : public Texture {
 public:
  RenderTexture(std::string name, int width, int height, int depth = 16, bool cube = false);
  int depth() const { return depth_; }
  bool isCubemap() const { return cube_; }

 private:
  int depth_;
  bool cube_;
};

}  // namespace tv
