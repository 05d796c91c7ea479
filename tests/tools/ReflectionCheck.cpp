// reflection_check WITH.png WITHOUT.png X0 Y0 X1 Y1: the same view drawn with a mirror's
// reflection and with the reflection showing nothing but the sky. Exits 0 when the pictures
// differ clearly inside the box (pixels, top left origin) where the reflection should be and
// hardly anywhere else; 1, with the figures, when not.
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: reflection_check WITH.png WITHOUT.png X0 Y0 X1 Y1\n");
    return 2;
  }
  int w = 0, h = 0, n = 0, w2 = 0, h2 = 0;
  unsigned char* with = stbi_load(argv[1], &w, &h, &n, 3);
  unsigned char* without = stbi_load(argv[2], &w2, &h2, &n, 3);
  if (!with || !without || w != w2 || h != h2) {
    std::fprintf(stderr, "the two pictures cannot be read or differ in size\n");
    return 1;
  }
  int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), x1 = std::atoi(argv[5]),
      y1 = std::atoi(argv[6]);
  double inside = 0, outside = 0;
  long inCount = 0, outCount = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* a = with + (static_cast<long>(y) * w + x) * 3;
      const unsigned char* b = without + (static_cast<long>(y) * w + x) * 3;
      double d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
      bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
      (in ? inside : outside) += d;
      ++(in ? inCount : outCount);
    }
  inside /= static_cast<double>(inCount);
  outside /= static_cast<double>(outCount);
  std::printf("mean difference: %.1f inside the mirror, %.1f elsewhere\n", inside, outside);
  stbi_image_free(with);
  stbi_image_free(without);
  if (inside < 15 || inside < 5 * outside) {
    std::fprintf(stderr, "no reflection to be seen in the mirror\n");
    return 1;
  }
  return 0;
}
