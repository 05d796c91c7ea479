/*
 * Checks the two ways to look into a two-level dictionary: indexing adds a missing outer key,
 * while ContainsKey leaves the contents as they were.
 */
#include "core/MultiKeyDictionary.h"

#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

using Dictionary = MultiKeyDictionary<std::string, int, float>;

TEST(MultiKeyDictionaryTest, IndexingAMissingKeyAddsAnEmptyInnerDictionary) {
  Dictionary d;
  d["present"][1] = 2.5f;

  // The lookup itself inserts "missing", which is why the size below is 2.
  EXPECT_TRUE(d["missing"].empty());

  EXPECT_EQ(d.size(), 2u);
  EXPECT_TRUE(d.contains("missing"));
  EXPECT_EQ(d["present"].at(1), 2.5f);
}

TEST(MultiKeyDictionaryTest, ContainsKeyNeedsBothKeysAndAddsNothing) {
  Dictionary d;
  d["present"][1] = 2.5f;
  // Going through a const reference also proves that ContainsKey can be called on a const
  // dictionary.
  const Dictionary& view = d;

  EXPECT_TRUE(view.ContainsKey("present", 1));
  EXPECT_FALSE(view.ContainsKey("present", 2));
  EXPECT_FALSE(view.ContainsKey("missing", 1));

  EXPECT_EQ(d.size(), 1u);
  EXPECT_FALSE(d.contains("missing"));
  EXPECT_EQ(d["present"].size(), 1u);
}

}  // namespace
}  // namespace tv
