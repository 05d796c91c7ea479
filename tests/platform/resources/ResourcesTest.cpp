/*
 * Writes small pictures and text files into a fresh temporary folder, loads them by name through
 * Resources, and compares what comes back with what was written. Names carry no extension: a text
 * name leads to a .txt file and a sprite name to a .png file under the root. The files are put in
 * place before each load, and a name that cannot be served gives an empty optional or a null
 * sprite. The last test reads the shipped data folder instead and checks the flags and driver
 * names the game relies on.
 */
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <array>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "platform/store/TempDir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A fatal assertion in a helper returns only from the helper: the calling test is marked failed
  // but runs on.
  ASSERT_TRUE(out.good()) << file;
}

// Writes a w x h picture whose every pixel encodes its own position, so a swapped axis, a
// flipped row order or a lost channel all show up as a wrong value.
void WritePng(const fs::path& file, int w, int h, int channels) {
  std::vector<uint8_t> data;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Pixel (2,1) becomes 12, 101, 203, 71. The third value fits a byte only while x + y is at
      // most 55, so pictures have to stay small.
      std::array<uint8_t, 4> px = {static_cast<uint8_t>(10 + x), static_cast<uint8_t>(100 + y),
                                   static_cast<uint8_t>(200 + x + y),
                                   static_cast<uint8_t>(50 + 10 * x + y)};
      // With 3 channels the fourth value is dropped here, which gives a file without alpha.
      data.insert(data.end(), px.begin(), px.begin() + channels);
    }
  }
  fs::create_directories(file.parent_path());
  // The last size is the length of a row in bytes, with no padding: 9 for a picture 3 wide with 3
  // channels. A return of 0 means the write failed.
  ASSERT_NE(stbi_write_png(file.c_str(), w, h, channels, data.data(), w * channels), 0) << file;
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(root_); }

  // Must stay ahead of base_ and root_, whose initialisers read it in declaration order. The root
  // sits one level below the temporary folder, so there is room beside it for files a load must
  // not reach.
  TempDir temp_;
  fs::path base_ = temp_.path();
  fs::path root_ = base_ / "resources";
};

TEST_F(ResourcesTest, MissingResourcesAreEmpty) {
  WriteFile(root_ / "Present.txt", "x");
  // A folder whose name fits a sprite request exactly, so finding that the path exists is not
  // enough to load it.
  fs::create_directories(root_ / "Folder.png");
  Resources resources(root_);

  EXPECT_EQ(resources.LoadText("Absent"), std::nullopt);
  // The extension is not part of a name; the file exists, yet asking for it with its extension
  // finds nothing.
  EXPECT_EQ(resources.LoadText("Present.txt"), std::nullopt);
  EXPECT_EQ(resources.LoadSprite("Absent"), nullptr);
  EXPECT_EQ(resources.LoadSprite("Present"), nullptr);
  EXPECT_EQ(resources.LoadSprite("Folder"), nullptr);
}

TEST_F(ResourcesTest, TextIsReturnedByteForByte) {
  // The explicit length keeps what follows the zero byte; without it the string would end after 24
  // bytes. The 29 bytes take in the literal's own closing zero as well.
  const std::string text("Marco Rossi,Ana Silva\n\r\n\0end", 29);
  WriteFile(root_ / "Lists" / "Names.txt", text);
  Resources resources(root_);

  EXPECT_EQ(resources.LoadText("Lists/Names"), text);
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
  // Each refused path would reach a real text and picture if it were followed, so only the
  // refusal itself keeps these empty.
  const auto plant = [](const fs::path& stem) {
    WriteFile(fs::path(stem).concat(".txt"), "text");
    WritePng(fs::path(stem).concat(".png"), 2, 2, 4);
  };
  plant(base_ / "secret");
  // An empty last part leaves a path ending in a slash, so the files are called just ".txt" and
  // ".png". The names "" and "Flags/" would find them by plain appending.
  plant(root_ / "");
  plant(root_ / "Flags" / "");
  plant(root_ / "Flags" / "us_64");
  // Here the backslash is an ordinary character in a file name, so this plants a separate file
  // directly under the root.
  plant(root_ / "Flags\\us_64");
  Resources resources(root_);
  // The properly spelled name has to load, or the refusals below could pass merely because nothing
  // is there.
  ASSERT_TRUE(resources.LoadText("Flags/us_64"));
  ASSERT_TRUE(resources.LoadSprite("Flags/us_64"));

  // Several of these lead back to Flags/us_64 inside the root, so a path is refused for its
  // spelling and not only for where it ends. The last one holds a zero byte, kept by the length
  // 16; a C string made from it would stop right after ".png".
  const std::vector<std::string> refused = {
      "",
      "Flags/",
      (base_ / "secret").string(),
      "../secret",
      "Flags/../../secret",
      "Flags/../Flags/us_64",
      "Flags\\us_64",
      "Flags//us_64",
      "./Flags/us_64",
      "Flags/./us_64",
      std::string("Flags/us_64.png\0", 16),
  };
  for (const std::string& path : refused) {
    SCOPED_TRACE("path: " + path);
    EXPECT_EQ(resources.LoadText(path), std::nullopt);
    EXPECT_EQ(resources.LoadSprite(path), nullptr);
  }
}

// The parameter is the number of channels in the file on disk; the decoded sprite has four either
// way.
class SpriteDecodeTest : public ResourcesTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpriteDecodeTest, DecodesToRgbaTopRowFirst) {
  const int channels = GetParam();
  WritePng(root_ / "Pics" / "grid.png", 3, 2, channels);
  Resources resources(root_);

  std::shared_ptr<Sprite> sprite = resources.LoadSprite("Pics/grid");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name(), "Pics/grid");
  ASSERT_EQ(sprite->width(), 3);
  ASSERT_EQ(sprite->height(), 2);
  const std::vector<uint8_t>& pixels = sprite->pixels();
  ASSERT_EQ(pixels.size(), 3u * 2u * 4u);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
      // Rows follow each other without gaps, four bytes a pixel: pixel (2,1) starts at byte (1 * 3
      // + 2) * 4 = 20 of 24.
      const uint8_t* px = &pixels[static_cast<size_t>(y * 3 + x) * 4];
      EXPECT_EQ(px[0], 10 + x);
      EXPECT_EQ(px[1], 100 + y);
      EXPECT_EQ(px[2], 200 + x + y);
      // A file without alpha decodes as fully opaque.
      EXPECT_EQ(px[3], channels == 4 ? 50 + 10 * x + y : 255);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RgbAndRgba, SpriteDecodeTest, ::testing::Values(3, 4));

TEST_F(ResourcesTest, SamePathSharesOneSprite) {
  WritePng(root_ / "a.png", 1, 1, 4);
  // Both files hold the same pixels, so the different sprites below show that sharing goes by path
  // and not by content.
  WritePng(root_ / "b.png", 1, 1, 4);
  Resources resources(root_);

  std::shared_ptr<Sprite> first = resources.LoadSprite("a");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(resources.LoadSprite("a"), first);
  std::shared_ptr<Sprite> other = resources.LoadSprite("b");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
}

// Once the graphics card holds a picture its pixels are let go; the size stays, and whoever
// asks for the pixels again gets the same picture decoded anew.
TEST_F(ResourcesTest, AReleasedSpriteKeepsItsSizeAndDecodesAgain) {
  WritePng(root_ / "Pics" / "grid.png", 3, 2, 4);
  Resources resources(root_);
  std::shared_ptr<Sprite> sprite = resources.LoadSprite("Pics/grid");
  ASSERT_NE(sprite, nullptr);
  // A copy, since the sprite's own buffer is about to be released.
  const std::vector<uint8_t> before = sprite->pixels();
  ASSERT_EQ(before.size(), 3u * 2u * 4u);

  // This refers to the sprite's own buffer, so its capacity can be read after the release without
  // calling pixels(), which would decode the file again.
  const std::vector<uint8_t>& held = sprite->pixels();
  sprite->ReleasePixels();
  EXPECT_EQ(held.capacity(), 0u) << "the memory itself is handed back, not only emptied";
  EXPECT_EQ(sprite->width(), 3);
  EXPECT_EQ(sprite->height(), 2);
  EXPECT_EQ(sprite->pixels(), before);
  sprite->ReleasePixels();
  // The second release in a row finds nothing left to let go and must not spoil the later decode.
  sprite->ReleasePixels();
  EXPECT_EQ(sprite->pixels(), before);

  // A picture made in memory has no file to come back from.
  Sprite made("made", 1, 1, {1, 2, 3, 4});
  made.ReleasePixels();
  EXPECT_EQ(made.pixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(made.width(), 1);
}

TEST_F(ResourcesTest, UndecodableFileIsNoSprite) {
  // The PNG signature is right and the rest is not, so the failure comes from decoding and not
  // from a missing file.
  WriteFile(root_ / "broken.png", "\x89PNG\r\n\x1a\n not really a picture");
  Resources resources(root_);

  EXPECT_EQ(resources.LoadSprite("broken"), nullptr);

  // Built directly, without Resources to turn the failure into null, the sprite exists but has no
  // size and no pixels.
  Sprite direct("broken", root_ / "broken.png");
  EXPECT_EQ(direct.width(), 0);
  EXPECT_EQ(direct.height(), 0);
  EXPECT_TRUE(direct.pixels().empty());
}

TEST(ShippedResourcesTest, FlagsAndDriverNamesAreUsable) {
  Resources resources(fs::path(TARVELO_SOURCE_DATA_DIR) / "resources");

  for (const char* code :
       {"za", "sa", "us", "by", "bj", "es", "cn", "hk", "dk", "be", "ee", "fu", "fi",
        "fr", "de", "il", "hu", "is", "id", "it", "jp", "kr", "lv", "lt", "no", "pl",
        "pt", "ro", "ru", "sp", "sk", "si", "se", "th", "tr", "ua", "vn"}) {
    SCOPED_TRACE(code);
    std::shared_ptr<Sprite> flag = resources.LoadSprite(std::string("Flags/") + code + "_64");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->width(), 64);
    EXPECT_EQ(flag->height(), 64);
    EXPECT_EQ(flag->pixels().size(), 64u * 64u * 4u);
  }

  // The game splits on ',' and keeps every piece as it is, so stray spaces or a trailing
  // newline would end up in a driver's name.
  std::optional<std::string> text = resources.LoadText("NameCar");
  ASSERT_TRUE(text);
  std::vector<std::string> names;
  size_t start = 0;
  while (true) {
    size_t end = text->find(',', start);
    // For the last piece end is npos, and substr cuts the oversized count down to what is left. A
    // trailing comma therefore yields an empty last name, which the check below rejects.
    names.push_back(text->substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (const std::string& name : names) {
    SCOPED_TRACE("name: '" + name + "'");
    // Has to be fatal: front() and back() are undefined on an empty string.
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of("\r\n\t"), std::string::npos);
    EXPECT_NE(name.front(), ' ');
    EXPECT_NE(name.back(), ' ');
  }
  // A set drops duplicates, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  EXPECT_GE(names.size(), 40u);
}

}  // namespace
}  // namespace tv
