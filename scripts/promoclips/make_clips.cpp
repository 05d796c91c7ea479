// Paints the promotion video's three clips and encodes them as Ogg Theora:
//   make_clips OUT_DIR  ->  OUT_DIR/offroad.ogv, parking.ogv, drift.ogv
// Each is 3 s of 160 x 90 at 12 frames a second, a few shapes in motion, kept small on purpose.
#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Theora wants frame sizes in multiples of 16. The picture's 90 rows are not one, so the frame has
// 96 and the last 6 rows lie outside the picture.
constexpr int kWidth = 160, kHeight = 90, kFrameWidth = 160, kFrameHeight = 96, kFps = 12;
constexpr int kFrames = 3 * kFps;

struct Rgb {
  float r, g, b;
};
using Painter = std::function<Rgb(float x, float y, float t)>;  // x, y in 0..1, t in seconds

// Edges count as inside, and y grows downwards, so y0 is the upper edge.
bool Box(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

bool Wheel(float x, float y, float cx, float cy) {
  // The picture is 16:9, so x distances are scaled to picture heights; without this the wheels
  // would come out as wide ovals.
  float dx = (x - cx) * 16 / 9, dy = y - cy;
  return dx * dx + dy * dy < 0.06f * 0.06f;
}

// A side-on car with its left end at x0, its wheels on the line y.
bool Car(float x, float y, float x0, float ground) {
  return Box(x, y, x0, ground - 0.14f, x0 + 0.3f, ground - 0.04f) ||
         Box(x, y, x0 + 0.07f, ground - 0.22f, x0 + 0.22f, ground - 0.14f) ||
         Wheel(x, y, x0 + 0.07f, ground - 0.03f) || Wheel(x, y, x0 + 0.23f, ground - 0.03f);
}

Rgb Offroad(float x, float y, float t) {
  float hill = 0.68f + 0.08f * std::sin((x + t * 0.3f) * 12);
  // The car stays at 0.32 across and takes the hill's height at its own middle, 0.32 + 0.3 / 2 =
  // 0.47, so it bobs while the ground scrolls left under it.
  if (Car(x, y, 0.32f, 0.68f + 0.08f * std::sin((0.47f + t * 0.3f) * 12)))
    return {0.85f, 0.2f, 0.1f};
  if (y > hill) return {0.45f, 0.3f, 0.15f};
  return {0.45f, 0.7f, 0.95f};
}

Rgb Parking(float x, float y, float t) {
  // The car starts just off the left edge, reaches -0.3 + 2 * 0.4 = 0.5 after two seconds and
  // stands there for the last one.
  float x0 = -0.3f + std::min(t, 2.0f) * 0.4f;
  if (Car(x, y, x0, 0.75f)) return {0.15f, 0.35f, 0.85f};
  // Five stripes start at x = 0, 0.2, 0.4, 0.6 and 0.8, each 0.06 / 5 = 0.012 wide, about two
  // pixels.
  bool line = y > 0.78f && std::fmod(x * 5, 1.0f) < 0.06f;
  if (line) return {0.95f, 0.9f, 0.3f};
  if (y > 0.75f) return {0.35f, 0.35f, 0.38f};
  return {0.7f, 0.72f, 0.75f};
}

Rgb Drift(float x, float y, float t) {
  // At 2.1 radians a second, three seconds make 6.3 radians, about one full lap.
  float cx = 0.5f + 0.3f * std::cos(t * 2.1f), cy = 0.5f + 0.25f * std::sin(t * 2.1f);
  float dx = (x - cx) * 16 / 9, dy = y - cy;
  if (dx * dx + dy * dy < 0.012f) return {0.95f, 0.75f, 0.05f};
  // Dividing y by 0.8 flattens the ring: its middle line lies 0.52 picture heights out to the side
  // but 0.52 * 0.8 = 0.416 up and down.
  float r = std::hypot((x - 0.5f) * 16 / 9, (y - 0.5f) / 0.8f);
  if (std::fabs(r - 0.52f) < 0.05f) return {0.9f, 0.9f, 0.9f};
  return {0.1f, 0.1f, 0.14f};
}

// Without `flush`, libogg gives out a page once enough data has gathered; with it, whatever is
// waiting. A page points into the stream's own memory, so it is written before the next page is
// asked for.
void WritePages(ogg_stream_state& stream, FILE* out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out);
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out);
  }
}

bool Encode(const std::string& file, const Painter& paint, int serial) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  th_info info;
  th_info_init(&info);
  info.frame_width = kFrameWidth;
  info.frame_height = kFrameHeight;
  info.pic_width = kWidth;
  info.pic_height = kHeight;
  info.pic_x = 0;
  info.pic_y = 0;
  info.fps_numerator = kFps;
  info.fps_denominator = 1;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  info.quality = 24;
  // The low 5 bits of a frame's granule position count from the last keyframe, so keyframes are at
  // most 32 frames apart.
  info.keyframe_granule_shift = 5;
  th_enc_ctx* encoder = th_encode_alloc(&info);
  // The encoder has its own copy of the settings by now.
  th_info_clear(&info);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  // The first header alone on the first page, the others after it.
  bool first = true;
  while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
    ogg_stream_packetin(&stream, &packet);
    if (first) WritePages(stream, out, true);
    first = false;
  }
  // Ends the header pages here, because Ogg Theora needs the first frame to begin on a fresh page.
  WritePages(stream, out, true);
  // In 4:2:0 the colour planes have half the width and half the height: 15360 brightness samples,
  // 3840 of each colour.
  std::vector<unsigned char> y(kFrameWidth * kFrameHeight), cb(y.size() / 4), cr(y.size() / 4);
  for (int f = 0; f < kFrames; ++f) {
    float t = static_cast<float>(f) / kFps;
    for (int py = 0; py < kFrameHeight; ++py)
      for (int px = 0; px < kFrameWidth; ++px) {
        // Samples at the pixel's middle. The rows below the picture are painted too, with y just
        // over 1.
        Rgb c = paint((px + 0.5f) / kWidth, (py + 0.5f) / kHeight, t);
        float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        // Video range: black is 16 and white is 16 + 219 = 235.
        y[static_cast<size_t>(py * kFrameWidth + px)] =
            static_cast<unsigned char>(16 + 219 * std::clamp(l, 0.0f, 1.0f));
        // The top left pixel of each 2 x 2 block gives the colour for all four.
        if (px % 2 == 0 && py % 2 == 0) {
          size_t at = static_cast<size_t>((py / 2) * (kFrameWidth / 2) + px / 2);
          // Pure blue has l = 0.114, so this is 128 + 224 * 0.564 * 0.886, just under the limit of
          // 240.
          cb[at] =
              static_cast<unsigned char>(std::clamp(128 + 224 * 0.564f * (c.b - l), 16.0f, 240.0f));
          cr[at] =
              static_cast<unsigned char>(std::clamp(128 + 224 * 0.713f * (c.r - l), 16.0f, 240.0f));
        }
      }
    th_ycbcr_buffer planes = {{kFrameWidth, kFrameHeight, kFrameWidth, y.data()},
                              {kFrameWidth / 2, kFrameHeight / 2, kFrameWidth / 2, cb.data()},
                              {kFrameWidth / 2, kFrameHeight / 2, kFrameWidth / 2, cr.data()}};
    th_encode_ycbcr_in(encoder, planes);
    // The flag on the last frame lets the encoder mark its packet as the end of the stream.
    while (th_encode_packetout(encoder, f == kFrames - 1, &packet) > 0)
      ogg_stream_packetin(&stream, &packet);
    WritePages(stream, out, false);
  }
  // Writes the last page, which may be only partly filled.
  WritePages(stream, out, true);
  th_comment_clear(&comment);
  th_encode_free(encoder);
  ogg_stream_clear(&stream);
  // Closing writes out what stdio still buffers, so a failure here counts as a failed clip.
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_clips OUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  const std::pair<const char*, Painter> clips[] = {
      {"offroad", Offroad}, {"parking", Parking}, {"drift", Drift}};
  int serial = 1;
  for (const auto& [name, paint] : clips)
    if (!Encode(dir + "/" + name + ".ogv", paint, serial++)) {
      // Stops at the first failure; clips finished before it stay in the folder.
      std::fprintf(stderr, "cannot write %s/%s.ogv\n", dir.c_str(), name);
      return 1;
    }
  return 0;
}
