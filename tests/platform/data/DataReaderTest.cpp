/*
 * Checks the reading of JSON data files through DataFile and DataEntry: the exact wording of
 * faults, and the values returned when a key is present or absent. A fault is thrown as a
 * DataError, either while the text is parsed or when an entry is read with the wrong type, range
 * or key.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/DataEntry.h"
#include "platform/data/DataFile.h"

namespace tv {
namespace {

// Every fault reads "FILE: ENTRY: WHAT", the entry as a path from the top of the file.
TEST(DataReaderTest, FaultsNameTheFileTheEntryAndTheValue) {
  struct Case {
    const char* text;
    std::function<void(const DataEntry&)> read;
    // Only the start of the expected text. The first case stops at "at byte" and so leaves the
    // offset open.
    const char* message;
  };
  // The first three cases have an empty read because Parse itself must throw. In the first, 1e309
  // is beyond the largest double, about 1.8e308.
  const Case cases[] = {
      {R"({"a": {"b": [1, 1e309]}})", [](const DataEntry&) {},
       "f.json: a.b[1]: not valid JSON at byte"},
      {R"({"a": 1, "a": 2})", [](const DataEntry&) {}, "f.json: a: is given twice"},
      {R"({"a": [{}, {"x": 1, "x": 1}]})", [](const DataEntry&) {},
       "f.json: a[1].x: is given twice"},
      {R"({"timer": "90"})", [](const DataEntry& e) { e.Number("timer", 1, 3600); },
       "f.json: timer: wants a number from 1 to 3600, not \"90\""},
      {R"({"intro": 4})", [](const DataEntry& e) { e.At("intro").Number("height", 0, 9, 1); },
       "f.json: intro: wants an object, not 4"},
      {R"({"n": 2.5})", [](const DataEntry& e) { e.Int("n", 0, 9); },
       "f.json: n: wants a whole number, not 2.5"},
      {R"({"n": 1e300})", [](const DataEntry& e) { e.At("n").AsFloat(); },
       "f.json: n: is too large a number: 1e+300"},
      {R"({"p": [1, 2]})", [](const DataEntry& e) { e.Vec3("p"); },
       "f.json: p: wants [x, y, z], not [1,2]"},
      {R"({"p": [1, "2", 3]})", [](const DataEntry& e) { e.Vec3("p"); },
       "f.json: p[1]: wants a number, not \"2\""},
      {R"({"c": [1, 1, -1]})", [](const DataEntry& e) { e.ColorOf("c"); },
       "f.json: c[2]: wants a number from 0 to 100, not -1"},
      {R"({"s": "moon"})",
       [](const DataEntry& e) {
         // The last argument is the fallback for an absent key. A value that is present but not in
         // the list is still a fault.
         e.OneOf("s", {"sun", "rain"}, "sun");
       },
       "f.json: s: wants one of sun, rain, not \"moon\""},
      {R"({"k": 1, "z": 2})", [](const DataEntry& e) { e.AllowKeys({"k"}); },
       "f.json: z: unknown key"},
      {R"({"l": {"a": 1}})", [](const DataEntry& e) { e.List("l"); },
       "f.json: l: wants a list, not {\"a\":1}"},
      {R"({})", [](const DataEntry& e) { e.String("name"); }, "f.json: needs \"name\""},
      {R"({"t": "line\nbreak"})", [](const DataEntry& e) { e.Bool("t"); },
       "f.json: t: wants true or false, not \"line\\nbreak\""},
      {R"({"looks": [{"name": "Van"}]})",
       [](const DataEntry& e) { e.List("looks")[0].Named("look 'Van'").At("wheel"); },
       "f.json: look 'Van': needs \"wheel\""},
  };
  for (const Case& c : cases) {
    try {
      DataFile file = DataFile::Parse("f.json", c.text);
      c.read(file.root());
      // Reached only if neither parsing nor reading threw. It records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const DataError& e) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(DataReaderTest, AbsentKeysTakeTheFallbackAndPresentOnesAreChecked) {
  DataFile file = DataFile::Parse("f.json", R"({"n": 3, "name": "Van", "on": true,
      "at": [1, 2, 3], "list": [1, 2]})");
  DataEntry e = file.root();
  EXPECT_EQ(e.Int("n", 0, 9), 3);
  // The key is absent, so the fourth argument comes back. Without a fallback an absent key is a
  // fault, as the "needs" cases above show.
  EXPECT_EQ(e.Int("m", 0, 9, 7), 7);
  EXPECT_EQ(e.Number("timer", 1, 60, 30), 30);
  EXPECT_EQ(e.String("name"), "Van");
  EXPECT_TRUE(e.Bool("on"));
  EXPECT_EQ(e.Vec3("at"), (Vector3{1, 2, 3}));
  EXPECT_EQ(e.Vec3("none", Vector3::one()), Vector3::one());
  ASSERT_EQ(e.List("list").size(), 2u);
  EXPECT_EQ(e.List("list")[1].path(), "list[1]");
  // Find answers an absent key with an entry that tests false and does not throw.
  EXPECT_FALSE(e.Find("absent"));
  // A file that cannot be opened raises the same error type as bad content, so callers need to
  // catch only one.
  EXPECT_THROW(DataFile::Read("/nonexistent/f.json"), DataError);
}

}  // namespace
}  // namespace tv
