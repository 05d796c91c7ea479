/*
 * Loads material lists from JSON and checks both the errors raised for bad entries and the values
 * read from good ones. Each test on made-up data writes its text to a temporary file and loads
 * that with a shared Resources object, which resolves the texture names. The last test loads the
 * real data file instead, so it depends on the entries kept there.
 */
#include "platform/render/MaterialLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/resources/Resources.h"
#include "platform/store/TempDir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class MaterialLibraryTest : public ::testing::Test {
 protected:
  // Each call replaces the previous text, as the path is the same. The stream is a temporary that
  // closes at the end of its statement, so the text is on disk before the path is returned.
  fs::path Write(const std::string& text) {
    fs::path file = dir_ / "materials.json";
    std::ofstream(file) << text;
    return file;
  }

  TempDir temp_;
  // Must stay declared after temp_, since members are initialised in order and this one reads its
  // path.
  fs::path dir_ = temp_.path();
  Resources resources_{fs::path(TARVELO_SOURCE_DATA_DIR) / "resources"};
};

TEST_F(MaterialLibraryTest, FaultsNameTheFileAndTheEntry) {
  struct Case {
    const char* json;
    const char* fault;
  };
  // An entry is called by its name once that is known, and by its index when the name is missing
  // or the JSON cannot be parsed. The two large numbers fail at different stages: 1e309 overflows
  // a double and is refused as JSON, while 1e300 parses and is refused at the property that holds
  // it.
  const Case cases[] = {
      {R"({"materials": [{"name": "Paint", "shader": "Shiny"}]})",
       "material 'Paint'.shader: unknown shader 'Shiny'"},
      {R"({"materials": [{"name": "A"}, {"name": "A"}]})", "material 'A': is defined twice"},
      {R"({"materials": [{"shader": "Standard"}]})", "materials[0]: needs \"name\""},
      {R"({"materials": [{"name": "Floor", "texture": "Nowhere/floor"}]})",
       "material 'Floor'.texture: no texture 'Nowhere/floor'"},
      {R"({"materials": [{"name": "Floor", "color": [1, 1e309, 1]}]})",
       "materials[0].color[1]: not valid JSON"},
      {R"({"materials": [{"name": "Sky", "floats": {"_Rotation": 1e300}}]})",
       "material 'Sky'.floats._Rotation: is too large a number: 1e+300"},
      {R"({"materials": [{"name": "Floor", "color": [1, 0]}]})",
       "material 'Floor'.color: wants [r, g, b] or [r, g, b, a]"},
      {R"({"materials": [{"name": "Floor", "tiling": 4}]})",
       "material 'Floor'.tiling: wants [x, y]"},
      {R"({"materials": [{"name": "Sky", "floats": {"_Rotation": "fast"}}]})",
       "material 'Sky'.floats._Rotation: wants a number, not \"fast\""},
      {R"({"materials": [{"name": "Floor", "colour": [1, 1, 1]}]})",
       "material 'Floor'.colour: unknown key"},
      {R"({"materials": {"name": "Floor"}})", "materials: wants a list, not {"},
      {R"({"materials": [)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    fs::path file = Write(c.json);
    try {
      MaterialLibrary::Load(file, resources_);
      // Reached only if the load did not throw; without it a wrongly accepted file would pass
      // unnoticed.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const DataError& e) {
      std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so this tests that the
      // message begins with the file's path.
      EXPECT_EQ(what.rfind(file.string() + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.fault), std::string::npos) << what;
    }
  }
}

TEST_F(MaterialLibraryTest, ReadsPropertiesTexturesAndShaders) {
  fs::path file = Write(R"({"materials": [
    {"name": "Floor", "shader": "Diffuse", "color": [0.5, 0.25, 1], "texture": "checker",
     "tiling": [4, 2], "offset": [0.5, 0]},
    {"name": "Flag", "shader": "Unlit/Texture", "texture": "Flags/us_64"},
    {"name": "Sky", "shader": "Skybox/Procedural", "floats": {"_Rotation": 12},
     "colors": {"_HorizonColor": [1, 0.5, 0.25]}}]})");
  MaterialLibrary library = MaterialLibrary::Load(file, resources_);
  // Names come back in file order, not sorted.
  EXPECT_EQ(library.names(), (std::vector<std::string>{"Floor", "Flag", "Sky"}));
  auto floor = library.Find("Floor");
  EXPECT_EQ(floor->shader().name, "Diffuse");
  // The entry gives three numbers, so alpha is filled in as 1.
  EXPECT_EQ(floor->color(), (Color{0.5f, 0.25f, 1, 1}));
  ASSERT_NE(floor->mainTexture(), nullptr);
  // Four values per pixel of a 256 by 256 picture.
  EXPECT_EQ(floor->mainTexture()->pixels().size(), 256u * 256u * 4u);
  TextureTransform st = floor->GetTextureTransform("_MainTex");
  EXPECT_EQ(st.scaleX, 4);
  EXPECT_EQ(st.scaleY, 2);
  EXPECT_EQ(st.offsetX, 0.5f);
  EXPECT_EQ(library.Find("Flag")->mainTexture()->width(), 64);
  EXPECT_EQ(library.Find("Sky")->GetFloat("_Rotation"), 12);
  EXPECT_EQ(library.Find("Sky")->GetColor("_HorizonColor"), (Color{1, 0.5f, 0.25f, 1}));
  // An unknown name gives null here, not an exception as a faulty file does.
  EXPECT_EQ(library.Find("Nothing"), nullptr);
}

TEST_F(MaterialLibraryTest, TheShippedMaterialsLoad) {
  MaterialLibrary library =
      MaterialLibrary::Load(fs::path(TARVELO_SOURCE_DATA_DIR) / "materials.json", resources_);
  EXPECT_NE(library.Find("Sky_Day"), nullptr);
  EXPECT_TRUE(library.Find("CarGlass")->shader().transparent);
  EXPECT_TRUE(library.Find("CarBody_Red")->shader().reflective);
  // Opaque under the reflective shader; the alpha shows once a car turns transparent.
  EXPECT_LT(library.Find("CarBody_Red")->color().a, 1);
}

}  // namespace
}  // namespace tv
