// picture_check FILE.png WIDTH HEIGHT: exits 0 when the picture has that size and looks like a
// drawn scene, 1 (with the reason) when it is missing, blank or nearly one colour.
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: picture_check FILE.png WIDTH HEIGHT\n");
    return 2;
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(argv[1], &w, &h, &channels, 3);
  if (!pixels) {
    std::fprintf(stderr, "%s: cannot be read: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  int status = 0;
  if (w != std::atoi(argv[2]) || h != std::atoi(argv[3])) {
    std::fprintf(stderr, "%s is %d x %d, wanted %s x %s\n", argv[1], w, h, argv[2], argv[3]);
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
  std::printf("%s: %zu colours, the commonest on %.1f%% of pixels, brightness %.0f +- %.1f\n",
              argv[1], counts.size(), 100.0 * commonest / n, mean, spread);
  if (counts.size() < 64 || commonest > n * 6 / 10 || spread < 12) {
    std::fprintf(stderr, "%s looks blank or nearly one colour\n", argv[1]);
    status = 1;
  }
  return status;
}
