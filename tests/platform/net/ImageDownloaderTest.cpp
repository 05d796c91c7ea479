/*
 * Encodes small pictures in memory with stb_image_write and passes the bytes to
 * ImageDownloader::Decode, checking the pixels it returns or the reason it gives for refusing.
 */
#include "platform/net/ImageDownloader.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/resources/Resources.h"

namespace tv {
namespace {

// stb may deliver one picture in several calls, so each piece is added to the end of the string
// passed as context.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
}

std::string Png(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width * height * 4), 200);
  std::string out;
  stbi_write_png_to_func(Append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

std::string Jpeg(int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width * height * 3), 90);
  std::string out;
  stbi_write_jpg_to_func(Append, &out, width, height, 3, rgb.data(), 90);
  return out;
}

TEST(ImageDownloader, DecodesPngAndJpegOnly) {
  std::string why;
  auto picture = ImageDownloader::Decode("icon", Png(3, 2), why);
  ASSERT_TRUE(picture) << why;
  EXPECT_EQ(picture->width(), 3);
  EXPECT_EQ(picture->height(), 2);
  // Four bytes a pixel: 3 x 2 pixels make 24 bytes.
  EXPECT_EQ(picture->pixels().size(), 3u * 2 * 4);
  EXPECT_EQ(picture->pixels()[0], 200);

  auto photo = ImageDownloader::Decode("photo", Jpeg(8, 6), why);
  ASSERT_TRUE(photo) << why;
  EXPECT_EQ(photo->width(), 8);
  // JPEG has no alpha, so byte 3, the first pixel's alpha, must be filled in by the decoder.
  EXPECT_EQ(photo->pixels()[3], 255) << "opaque";

  std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
  // A PNG cut to 20 bytes still has its 8-byte signature, so it is reported as damaged and not as
  // another format.
  const std::pair<std::string, std::string> refused[] = {
      {"<html>not found</html>", "not a PNG or JPEG picture"},
      {gif, "not a PNG or JPEG picture"},
      {"", "not a PNG or JPEG picture"},
      {Png(4, 4).substr(0, 20), "a damaged picture"},
      {"\xFF\xD8\xFF\xE0 broken jpeg", "a damaged picture"},
      {Png(ImageDownloader::kMaxEdge + 1, 1), "larger than 1024 pixels a side"},
  };
  for (const auto& [bytes, says] : refused) {
    std::string reason;
    EXPECT_FALSE(ImageDownloader::Decode("icon", bytes, reason)) << says;
    EXPECT_EQ(reason, says);
  }
}

}  // namespace
}  // namespace tv
