#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/resources/Resources.h"

namespace tv {

namespace {
using Pixels = std::vector<uint8_t>;

// A repeatable hash for the noise-like painters: 0..1.
float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

void Put(Pixels& p, int w, int x, int y, float r, float g, float b) {
  size_t i = static_cast<size_t>((y * w + x) * 4);
  p[i] = static_cast<uint8_t>(std::clamp(r, 0.0f, 1.0f) * 255);
  p[i + 1] = static_cast<uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255);
  p[i + 2] = static_cast<uint8_t>(std::clamp(b, 0.0f, 1.0f) * 255);
  p[i + 3] = 255;
}

void Checker(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = ((x * 8 / w) + (y * 8 / h)) % 2 ? 1.0f : 0.55f;
      Put(p, w, x, y, v, v, v);
    }
}

// Grey grit with a faint lane line along the middle, tiled along a track.
void Asphalt(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = 0.75f + 0.25f * Hash(x, y) - 0.1f * Hash(x / 8, y / 8);
      bool line = std::abs(x - w / 2) < w / 64 + 1 && (y * 4 / h) % 2 == 0;
      if (line) v = 1.6f;
      Put(p, w, x, y, v, v, v * (line ? 0.85f : 1.0f));
    }
}

// Light squares with dark seams: arena floors and walls.
void Tiles(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool seam = x % (w / 4) < 2 || y % (h / 4) < 2;
      float v = seam ? 0.45f : 0.9f + 0.1f * Hash(x / 4, y / 4);
      Put(p, w, x, y, v, v, v);
    }
}

// Red and white kerb stripes.
void Stripes(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool red = (y * 2 / h) % 2 == 0;
      Put(p, w, x, y, 1, red ? 0.15f : 1, red ? 0.15f : 1);
    }
}

// Soft mottled grey for sand, grass and snow, tinted by the material's colour.
void Noise(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = 0.8f + 0.12f * Hash(x / 16, y / 16) + 0.08f * Hash(x, y);
      Put(p, w, x, y, v, v, v);
    }
}

// Smooth value noise over cells of `cell` texels, wrapping every `period` cells: 0..1.
float Smooth(int x, int y, int cell, int period) {
  float fx = static_cast<float>(x) / cell, fy = static_cast<float>(y) / cell;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto at = [&](int cx, int cy) {
    return Hash(((cx % period) + period) % period, ((cy % period) + period) % period);
  };
  float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

// Tufts of blades over patches of lighter and darker turf.
void Grass(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float patch = Smooth(x, y, 32, w / 32);
      float blade = Hash(x, y / 3) * 0.5f + Hash(x / 2, y) * 0.5f;
      float v = 0.62f + 0.25f * patch + 0.22f * blade;
      Put(p, w, x, y, v * 0.92f, v, v * 0.85f);
    }
}

// Wind ripples across fine grains.
void Sand(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float wave =
          0.5f +
          0.5f * std::sin((static_cast<float>(y) / h * 12 + 0.6f * Smooth(x, y, 64, w / 64)) *
                          6.2831853f);
      float v = 0.8f + 0.1f * wave + 0.1f * Hash(x, y);
      Put(p, w, x, y, v, v * 0.97f, v * 0.92f);
    }
}

// Drifts with a faint blue in their hollows and glints on top.
void Snow(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float drift = Smooth(x, y, 48, w / 48);
      float glint = Hash(x, y) > 0.985f ? 0.15f : 0;
      float v = 0.86f + 0.1f * drift + glint;
      Put(p, w, x, y, v * (0.95f + 0.05f * drift), v * (0.97f + 0.03f * drift), v);
    }
}

// Cast slabs with dark joints and stains.
void Concrete(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool joint = x % (w / 2) < 2 || y % (h / 2) < 2;
      float stain = Smooth(x, y, 24, w / 24);
      float v = joint ? 0.5f : 0.78f + 0.12f * stain + 0.08f * Hash(x, y);
      Put(p, w, x, y, v, v, v * 0.98f);
    }
}

// Brushed sheet: fine streaks along one way, a few scratches across.
void Metal(int w, int h, Pixels& p) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float streak = 0.6f * Hash(0, y) + 0.4f * Hash(x / 32, y);
      float v = 0.8f + 0.15f * streak + (Hash(x, y / 16) > 0.995f ? 0.1f : 0);
      Put(p, w, x, y, v, v, v * 1.02f);
    }
}

const std::map<std::string, Texture::Painter, std::less<>>& Painters() {
  static const std::map<std::string, Texture::Painter, std::less<>> painters = {
      {"checker", Checker},   {"asphalt", Asphalt}, {"tiles", Tiles}, {"stripes", Stripes},
      {"noise", Noise},       {"grass", Grass},     {"sand", Sand},   {"snow", Snow},
      {"concrete", Concrete}, {"metal", Metal},
  };
  return painters;
}
}  // namespace

Texture::Texture(std::string name, int width, int height, Painter paint)
    : name_(std::move(name)), width_(width), height_(height), paint_(std::move(paint)) {}

Texture::Texture(std::shared_ptr<const Sprite> sprite)
    : name_(sprite->name()), sprite_(std::move(sprite)) {
  repeat = false;
}

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height) {}

int Texture::width() const {
  return sprite_ ? sprite_->width() : width_;
}

int Texture::height() const {
  return sprite_ ? sprite_->height() : height_;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (sprite_) return sprite_->pixels();
  std::lock_guard lock(mutex_);
  if (pixels_.empty() && paint_) {
    pixels_.assign(static_cast<size_t>(width_ * height_ * 4), 255);
    paint_(width_, height_, pixels_);
  }
  return pixels_;
}

void Texture::ReleasePixels() const {
  if (sprite_) return sprite_->ReleasePixels();
  std::lock_guard lock(mutex_);
  // Assigning {} would only empty the vector and keep its memory.
  if (paint_) pixels_ = std::vector<uint8_t>();
}

std::shared_ptr<Texture> Texture::Builtin(const std::string& name) {
  auto it = Painters().find(name);
  if (it == Painters().end()) return nullptr;
  // Every material naming the picture shares one, so it is painted and uploaded once.
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<Texture>> shared;
  std::lock_guard lock(mutex);
  if (auto texture = shared[name].lock()) return texture;
  auto texture = std::make_shared<Texture>(name, 256, 256, it->second);
  shared[name] = texture;
  return texture;
}

const std::vector<std::string>& Texture::BuiltinNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (auto& [name, paint] : Painters()) out.push_back(name);
    return out;
  }();
  return names;
}

RenderTexture::RenderTexture(std::string name, int width, int height, int depth, bool cube)
    : Texture(std::move(name), width, height), depth_(depth), cube_(cube) {
  repeat = false;
}

}  // namespace tv
