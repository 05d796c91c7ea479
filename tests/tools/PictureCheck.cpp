// picture_check FILE.png WIDTH HEIGHT: exits 0 when the picture has that size and looks like a
// drawn scene, 1 (with the reason) when it is missing, blank or nearly one colour.
// picture_check --differ WIDTH HEIGHT A.png B.png ...: exits 0 when every picture passes that
// check and every two differ in their shapes (where the edges are), 1 when one does not or two
// show the same layout, whatever their colours.
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {
// Where a picture's edges are, on a coarse grid: the strongest tenth of the brightness
// gradients, so that a change of colour or light alone moves nothing.
std::vector<bool> Edges(const char* file, bool& ok) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file, &w, &h, &channels, 3);
  ok = pixels != nullptr;
  if (!ok) {
    std::fprintf(stderr, "%s: cannot be read: %s\n", file, stbi_failure_reason());
    return {};
  }
  constexpr int kW = 160, kH = 90;
  std::vector<float> luma(kW * kH, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = pixels + (static_cast<long>(y) * w + x) * 3;
      luma[(y * kH / h) * kW + x * kW / w] += 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
    }
  stbi_image_free(pixels);
  std::vector<float> gradient(kW * kH, 0);
  for (int y = 1; y < kH - 1; ++y)
    for (int x = 1; x < kW - 1; ++x) {
      float gx = luma[y * kW + x + 1] - luma[y * kW + x - 1];
      float gy = luma[(y + 1) * kW + x] - luma[(y - 1) * kW + x];
      gradient[y * kW + x] = std::sqrt(gx * gx + gy * gy);
    }
  std::vector<float> sorted = gradient;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() * 9 / 10, sorted.end());
  float cut = sorted[sorted.size() * 9 / 10];
  std::vector<bool> edges(gradient.size());
  for (size_t i = 0; i < gradient.size(); ++i) edges[i] = gradient[i] > cut && gradient[i] > 0;
  return edges;
}

int Differ(int count, char** files) {
  std::vector<std::vector<bool>> maps;
  for (int i = 0; i < count; ++i) {
    bool ok = false;
    maps.push_back(Edges(files[i], ok));
    if (!ok) return 1;
  }
  int status = 0;
  for (int a = 0; a < count; ++a)
    for (int b = a + 1; b < count; ++b) {
      long both = 0, either = 0;
      for (size_t i = 0; i < maps[a].size(); ++i) {
        both += maps[a][i] && maps[b][i];
        either += maps[a][i] || maps[b][i];
      }
      double alike = either ? static_cast<double>(both) / either : 1;
      std::printf("%s ~ %s: %.0f%% of edges shared\n", files[a], files[b], 100 * alike);
      if (alike > 0.6) {
        std::fprintf(stderr, "%s and %s show the same layout\n", files[a], files[b]);
        status = 1;
      }
    }
  return status;
}

int Drawn(const char* file, const char* width, const char* height) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file, &w, &h, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "%s: cannot be read: %s\n", file, stbi_failure_reason());
    return 1;
  }
  int status = 0;
  if (w != std::atoi(width) || h != std::atoi(height)) {
    std::fprintf(stderr, "%s is %d x %d, wanted %s x %s\n", file, w, h, width, height);
    status = 1;
  }
  // Colours at 4 bits a channel: shading, texture and fog give a drawn scene hundreds.
  std::map<int, long> counts;
  double sum = 0, sumSquares = 0;
  long n = static_cast<long>(w) * h;
  for (long i = 0; i < n; ++i) {
    const unsigned char* p = pixels + i * 3;
    counts[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)]++;
    double luma = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
    sum += luma;
    sumSquares += luma * luma;
  }
  stbi_image_free(pixels);
  long commonest = 0;
  for (auto& [colour, count] : counts) commonest = std::max(commonest, count);
  double mean = sum / n, spread = std::sqrt(std::max(0.0, sumSquares / n - mean * mean));
  std::printf("%s: %zu colours, the commonest on %.1f%% of pixels, brightness %.0f +- %.1f\n", file,
              counts.size(), 100.0 * commonest / n, mean, spread);
  if (counts.size() < 64 || commonest > n * 6 / 10 || spread < 12) {
    std::fprintf(stderr, "%s looks blank or nearly one colour\n", file);
    status = 1;
  }
  return status;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && std::strcmp(argv[1], "--differ") == 0) {
    int status = 0;
    for (int i = 4; i < argc; ++i) status |= Drawn(argv[i], argv[2], argv[3]);
    return status ? status : Differ(argc - 4, argv + 4);
  }
  if (argc != 4) {
    std::fprintf(
        stderr,
        "usage: picture_check FILE.png WIDTH HEIGHT | --differ WIDTH HEIGHT A.png B.png...\n");
    return 2;
  }
  return Drawn(argv[1], argv[2], argv[3]);
}
