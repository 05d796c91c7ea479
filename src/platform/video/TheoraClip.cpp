/*
 * Pulls Ogg pages, then packets, then pictures out of a file held in memory. Start builds a fresh
 * decoder from the kept bytes and reads the three Theora headers; NextFrame carries on from the
 * same Ogg state and converts one picture into rgba_. Open runs both. Rewind runs only Start,
 * which fills rgba_ with white, so NextFrame must follow before frame() holds a picture again.
 */
#include "platform/video/TheoraClip.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace tv {

// Owns the libogg and libtheora state for one pass through the clip. The setup and context
// pointers stay null and streamOpen false until Start gets that far, so a half-read file can be
// torn down too.
struct TheoraClip::Decoder {
  ogg_sync_state sync{};
  ogg_stream_state stream{};
  bool streamOpen = false;
  th_info info{};
  th_comment comment{};
  th_setup_info* setup = nullptr;
  th_dec_ctx* context = nullptr;

  Decoder() {
    ogg_sync_init(&sync);
    th_info_init(&info);
    th_comment_init(&comment);
  }
  ~Decoder() {
    if (context) th_decode_free(context);
    if (setup) th_setup_free(setup);
    th_comment_clear(&comment);
    th_info_clear(&info);
    if (streamOpen) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
  }
};

// Defined here because the unique_ptr member needs the complete Decoder type to destroy it.
TheoraClip::TheoraClip() = default;
TheoraClip::~TheoraClip() = default;

bool TheoraClip::Open(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    why = "cannot read " + file.filename().string();
    return false;
  }
  if (size > kMaxBytes) {
    why = file.filename().string() + " is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!Start(why) || !NextFrame()) {
    // NextFrame gives no reason of its own, so an empty `why` here means the headers were good but
    // no picture followed.
    if (why.empty()) why = file.filename().string() + " holds no video frame";
    decoder_.reset();
    return false;
  }
  return true;
}

void TheoraClip::Rewind() {
  std::string why;
  if (!Start(why)) decoder_.reset();
}

// Ogg state cannot run backwards, so each start feeds the whole file to a new decoder.
bool TheoraClip::Start(std::string& why) {
  decoder_ = std::make_unique<Decoder>();
  Decoder& d = *decoder_;
  char* buffer = ogg_sync_buffer(&d.sync, static_cast<long>(bytes_.size()));
  std::memcpy(buffer, bytes_.data(), bytes_.size());
  ogg_sync_wrote(&d.sync, static_cast<long>(bytes_.size()));
  ogg_page page;
  ogg_packet packet;
  int headers = 0;
  // Stops at the third header, so that packets after it stay queued for NextFrame.
  while (headers < 3 && ogg_sync_pageout(&d.sync, &page) > 0) {
    if (ogg_page_bos(&page)) {
      if (d.streamOpen) continue;  // another stream (sound): not ours
      ogg_stream_init(&d.stream, ogg_page_serialno(&page));
      ogg_stream_pagein(&d.stream, &page);
      if (ogg_stream_packetout(&d.stream, &packet) == 1 &&
          th_decode_headerin(&d.info, &d.comment, &d.setup, &packet) > 0) {
        // Set only once the first packet proves to be a Theora header; a stream that fails this is
        // cleared at once, as the destructor would skip it.
        d.streamOpen = true;
        headers = 1;
      } else {
        ogg_stream_clear(&d.stream);
      }
      continue;
    }
    if (!d.streamOpen || ogg_page_serialno(&page) != d.stream.serialno) continue;
    ogg_stream_pagein(&d.stream, &page);
    while (headers < 3 && ogg_stream_packetout(&d.stream, &packet) == 1) {
      // Zero means a picture packet arrived before all three headers, which is refused like an
      // error.
      if (th_decode_headerin(&d.info, &d.comment, &d.setup, &packet) <= 0) {
        why = "damaged video headers";
        return false;
      }
      ++headers;
    }
  }
  if (headers < 3) {
    why = "not an Ogg Theora video";
    return false;
  }
  if (d.info.pic_width == 0 || d.info.pic_height == 0 || d.info.pic_width > kMaxEdge ||
      d.info.pic_height > kMaxEdge || d.info.fps_denominator == 0 ||
      d.info.pixel_fmt == TH_PF_RSVD) {
    why = "a video of an unsupported size or format";
    return false;
  }
  d.context = th_decode_alloc(&d.info, d.setup);
  if (!d.context) {
    why = "damaged video headers";
    return false;
  }
  width_ = static_cast<int>(d.info.pic_width);
  height_ = static_cast<int>(d.info.pic_height);
  fps_ = static_cast<double>(d.info.fps_numerator) / d.info.fps_denominator;
  rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
  return true;
}

bool TheoraClip::NextFrame() {
  if (!decoder_ || !decoder_->context) return false;
  Decoder& d = *decoder_;
  ogg_packet packet;
  ogg_page page;
  while (true) {
    if (ogg_stream_packetout(&d.stream, &packet) > 0) {
      int result = th_decode_packetin(d.context, &packet, nullptr);
      // A repeated frame: rgba_ already holds this picture, so the conversion is skipped.
      if (result == TH_DUPFRAME) return true;
      // A packet that does not decode is passed over and the next one tried.
      if (result != 0) continue;
      break;
    }
    if (ogg_sync_pageout(&d.sync, &page) <= 0) return false;
    if (ogg_page_serialno(&page) == d.stream.serialno) ogg_stream_pagein(&d.stream, &page);
  }
  th_ycbcr_buffer planes;
  th_decode_ycbcr_out(d.context, planes);
  // Chroma planes are halved across for 4:2:0 and 4:2:2, and down for 4:2:0.
  int xShift = d.info.pixel_fmt == TH_PF_444 ? 0 : 1;
  int yShift = d.info.pixel_fmt == TH_PF_420 ? 1 : 0;
  // The visible picture is a window inside the coded frame. Its offset is added before the chroma
  // shift: at 4:2:0 with px = 1, pixel 5 uses chroma column (1 + 5) >> 1 = 3.
  auto px = static_cast<int>(d.info.pic_x), py = static_cast<int>(d.info.pic_y);
  for (int y = 0; y < height_; ++y) {
    const unsigned char* lum = planes[0].data + (py + y) * planes[0].stride + px;
    int cy = (py + y) >> yShift;
    const unsigned char* cb = planes[1].data + cy * planes[1].stride;
    const unsigned char* cr = planes[2].data + cy * planes[2].stride;
    uint8_t* out = rgba_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4;
    for (int x = 0; x < width_; ++x) {
      int cx = (px + x) >> xShift;
      // Video-range BT.601, as Theora stores it.
      float l = 1.164f * (lum[x] - 16), u = cb[cx] - 128.0f, v = cr[cx] - 128.0f;
      // Clamped so that strong colours do not wrap round. With neutral chroma (128), luma 16 gives
      // 0 and luma 235 gives 254.9, cut to 254.
      auto clamp = [](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 255.0f)); };
      out[x * 4 + 0] = clamp(l + 1.596f * v);
      out[x * 4 + 1] = clamp(l - 0.392f * u - 0.813f * v);
      out[x * 4 + 2] = clamp(l + 2.017f * u);
      out[x * 4 + 3] = 255;
    }
  }
  return true;
}

}  // namespace tv
