/*
 * Tests a cache that maps string keys to boolean answers. Find returns an empty optional for a key
 * never inserted. Insert takes a byte limit and reports whether the entry was kept. size and Bytes
 * report what is held, and Clear resets both to zero.
 */
#include "lang/hunspell/ULookupCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 2^30 bytes is far above what about 2005 short entries take, so no insert here is refused for
// space.
constexpr std::size_t CNoLimit = std::size_t{1} << 30;

// Answers survive the table's growth; keys that share a prefix, the empty key and keys with
// bytes above 0x7F stay apart.
TEST(LookupCache, KeepsEveryAnswerThroughGrowth) {
  TLookupCache cache;
  std::vector<std::pair<std::string, bool>> entries = {
      {"", false}, {"a", true}, {"ab", false}, {"abc", true}, {"\xd0\xb4\xd0\xb0", true}};
  for (int i = 0; i < 2000; ++i)
    entries.emplace_back("word" + std::to_string(i), i % 3 == 0);
  for (const auto& [key, answer] : entries) {
    // Each key is checked as absent just before its own insert, so a stored "a" must not answer
    // for "ab" or "abc".
    EXPECT_FALSE(cache.Find(key).has_value()) << key;
    ASSERT_TRUE(cache.Insert(key, answer, CNoLimit)) << key;
  }
  EXPECT_EQ(cache.size(), entries.size());
  for (const auto& [key, answer] : entries) {
    const auto found = cache.Find(key);
    ASSERT_TRUE(found.has_value()) << key;
    EXPECT_EQ(*found, answer) << key;
  }
  // One key just past the inserted range and one that extends a stored key must both miss.
  EXPECT_FALSE(cache.Find("word2000").has_value());
  EXPECT_FALSE(cache.Find("abcd").has_value());
}

TEST(LookupCache, StaysWithinItsLimitAndClears) {
  struct Case {
    std::size_t Limit;
    bool KeepsAny;
  };
  // Limits 0 and 50 refuse every entry and 200 admits some, while even 5000 holds fewer than all
  // 500 keys.
  for (const Case c : {Case{0, false}, Case{50, false}, Case{200, true}, Case{5000, true}}) {
    SCOPED_TRACE(c.Limit);
    TLookupCache cache;
    int kept = 0;
    for (int i = 0; i < 500; ++i)
      kept += cache.Insert("key" + std::to_string(i), true, c.Limit) ? 1 : 0;
    EXPECT_LE(cache.Bytes(), c.Limit);
    // The size equals the count of inserts that returned true, so a refused insert leaves nothing
    // behind.
    EXPECT_EQ(cache.size(), static_cast<std::size_t>(kept));
    EXPECT_EQ(kept > 0, c.KeepsAny);
    EXPECT_LT(kept, 500);
    cache.Clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_FALSE(cache.Find("key0").has_value());
  }
}

} // namespace
