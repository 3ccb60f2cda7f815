/*
 * Tests the speller model types. Speller options pack into an 8-bit mask, from a plain int or from
 * a stored record with an option count. Unknown words are keyed by a case-folded form, and a list
 * keeps them sorted by that key, merges duplicates, hands words in and out by unique_ptr and can
 * defer sorting during bulk inserts. Segment data and QA segment info are checked for how they
 * return their source and target text.
 */
#include "model/URySpellerClasses.h"
#include "plugin/UPluginCommon.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SpellerOptions, Packing) {
  struct Case {
    int32_t value;
    uint8_t bits;
  } cases[] = {{7, 7}, {64, 64}, {-1, 0xFF}, {24, 24}, {0x7FFFFFC0, 0xC0}, {0x100, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(IntToSpellerOptions(c.value).Bits(), c.bits) << c.value;
  // The two uppercase options together make 24, that is 8 plus 16.
  EXPECT_EQ(SpellerOptionsToInt({CRysoExcludeUppercaseWords, CRysoExcludeUppercaseWordsInSource}),
            24);
  EXPECT_EQ(SpellerOptionsToInt({CRysoExcludeLatinWordsInSource, CRysoExcludeSingleLetters}), 0xC0);
  // Every byte value survives the trip to options and back unchanged.
  for (int v = 0; v < 256; ++v)
    EXPECT_EQ(SpellerOptionsToInt(IntToSpellerOptions(v)), v);
  // The default is the classic mask 7 plus the two high bits 0x40 and 0x80.
  EXPECT_EQ(DefaultSpellerOptions.Bits(), 0xC7);
  EXPECT_EQ(ClassicSpellerOptions.Bits(), 7);
}

// A record holds as many options as its count says; the others keep their defaults (on for the
// Latin-word and single-letter options, which records of count 6 predate).
TEST(SpellerOptions, FromRecordOfEachCount) {
  struct Case {
    int32_t value;
    int32_t count;
    uint8_t bits;
  } cases[] = {
      {0x00, 6, 0xC0}, {0x3F, 6, 0xFF}, {0xFF, 6, 0xFF}, {0x07, 6, 0xC7},  {0x00, 7, 0x80},
      {0x40, 7, 0xC0}, {0xBF, 7, 0xBF}, {0x00, 8, 0x00}, {0x47, 8, 0x47},  {-1, 8, 0xFF},
      {0x00, 1, 0xC6}, {0x00, 9, 0x00}, {0x12, 0, 0xC7}, {0x12, -3, 0xC7},
  };
  // The low count bits come from the value and the rest from the default 0xC7. For {0x00, 1}, bit
  // 0 is taken from 0 and bits 1 to 7 from 0xC7, which gives 0xC6. A count of 9 acts like 8, and a
  // count of 0 or below keeps the whole default.
  for (const auto& c : cases)
    EXPECT_EQ(SpellerOptionsFromRecord(c.value, c.count).Bits(), c.bits)
        << c.value << " count " << c.count;
}

TEST(UnknownWord, KeyOf) {
  struct Case {
    std::u16string word, key;
  } cases[] = {
      {u"Word", u"word"},     {u"word", u"word"},     {u"wORD", u"word"},
      {u"WORD", u"WORD"},     {u"NATOs", u"natos"},   {u"2010", u"2010"},
      {u"Москва", u"москва"}, {u"МОСКВА", u"МОСКВА"}, {u"", u""},
  };
  // A word is lowercased whole unless it is entirely uppercase. "NATOs" has one lowercase letter,
  // so it becomes "natos", while "WORD" and "МОСКВА" stay as they are. Digits and the empty word
  // pass through unchanged.
  for (const auto& c : cases)
    EXPECT_EQ(TUnknownWord::KeyOf(c.word), c.key);
}

TEST(UnknownWord, TextAndKeyCache) {
  TUnknownWord w(u"Word");
  EXPECT_EQ(w.Key(), u"word");
  w.SetText(u"Word");
  EXPECT_EQ(w.Key(), u"word");
  // The key is recomputed from the new text: the all-caps "NATO" keys as itself.
  w.SetText(u"NATO");
  EXPECT_EQ(w.Key(), u"NATO");
  w.UpdateText(u"NATO");
  EXPECT_EQ(w.Text(), u"NATO");
}

TEST(UnknownWordList, MergingFollowsTheKey) {
  struct Case {
    std::vector<std::u16string> added;
    std::vector<std::pair<std::u16string, std::u16string>> entries; // key, text
  } cases[] = {
      {{u"WORD", u"word"}, {{u"word", u"word"}, {u"WORD", u"WORD"}}},
      {{u"Word", u"word"}, {{u"word", u"word"}}},
      {{u"word", u"Word"}, {{u"word", u"word"}}},
      {{u"Word", u"Word"}, {{u"word", u"Word"}}},
      {{u"Москва", u"Москва", u"москва"}, {{u"москва", u"москва"}}},
      {{u"Москва", u"Москва"}, {{u"москва", u"Москва"}}},
  };
  for (const auto& c : cases) {
    TUnknownWordList list;
    for (const auto& w : c.added)
      list.Add(w, nullptr);
    ASSERT_EQ(list.Count(), static_cast<int>(c.entries.size()));
    for (int i = 0; i < list.Count(); ++i) {
      int found = -1;
      // "WORD" and "word" keep separate keys. "Word" and "word" share one entry, and the lowercase
      // text wins whichever comes first. Two "Word" adds keep "Word".
      ASSERT_TRUE(list.Find(c.entries[i].first, found));
      EXPECT_EQ(list.UnknownWord(found)->Text(), c.entries[i].second);
    }
  }
}

TEST(UnknownWordList, KeyOrderIsSortedAndFindGivesInsertionPoint) {
  TUnknownWordList list;
  for (const char16_t* w : {u"в", u"а", u"б", u"д"})
    list.Add(w, nullptr);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Text(0), u"а");
  EXPECT_EQ(list.Text(1), u"б");
  EXPECT_EQ(list.Text(2), u"в");
  EXPECT_EQ(list.Text(3), u"д");
  int i = -1;
  // A missing key returns false and sets the index to its insertion point: "г" sorts between "в"
  // at 2 and "д" at 3, so the index is 3.
  EXPECT_FALSE(list.Find(u"г", i));
  EXPECT_EQ(i, 3);
  EXPECT_THROW(list.Text(4), std::out_of_range);
  EXPECT_THROW(list.Delete(-1), std::out_of_range);
}

TEST(UnknownWordList, ReferencesAndOwnership) {
  TSegmentData s1(reinterpret_cast<void*>(1), u"", u""), s2(reinterpret_cast<void*>(2), u"", u"");
  TUnknownWordList a, b;
  a.Add(u"Word", &s1);
  a.Add(u"Word", &s2);
  a.Add(u"rem", nullptr);
  a.Add(u"rem", nullptr);
  ASSERT_EQ(a.Count(), 2);
  int i = -1;
  ASSERT_TRUE(a.Find(u"word", i));
  // Each Add of a present key appends its segment pointer, null included, to that word's Data.
  EXPECT_EQ(a.UnknownWord(i)->Data(), (std::vector<TSegmentData*>{&s1, &s2}));
  ASSERT_TRUE(a.Find(u"rem", i));
  EXPECT_EQ(a.UnknownWord(i)->Data(), (std::vector<TSegmentData*>{nullptr, nullptr}));

  a.Delete(u"Word"); // a key is expected: nothing happens
  EXPECT_EQ(a.Count(), 2);

  ASSERT_TRUE(a.Find(u"word", i));
  // Extract removes the word from the list and hands it back as an owner. A successful Add takes
  // it and leaves the caller's pointer empty.
  auto w = a.Extract(i);
  EXPECT_EQ(a.Count(), 1);
  EXPECT_EQ(a.FindWord(u"word"), nullptr);
  ASSERT_TRUE(b.Add(w));
  EXPECT_FALSE(w);
  ASSERT_TRUE(b.Find(u"word", i));
  EXPECT_EQ(b.UnknownWord(i)->Data().size(), 2u);

  auto dup = std::make_unique<TUnknownWord>(u"WORD");
  auto same = std::make_unique<TUnknownWord>(u"word");
  // "WORD" keys differently from "word", so it is accepted as a new entry.
  EXPECT_TRUE(b.Add(dup));
  EXPECT_FALSE(b.Add(same)); // the key is present: the caller keeps the word
  EXPECT_TRUE(same);
  EXPECT_EQ(b.Count(), 2);
}

TEST(UnknownWordList, BulkInsertSortsWhenTheLastOneEnds) {
  TUnknownWordList list;
  // Begins nest: the inner End leaves insertion order, and only the End matching the first Begin
  // sorts the list.
  list.BeginBulkInsert();
  list.BeginBulkInsert();
  list.Add(u"в", nullptr);
  list.Add(u"а", nullptr);
  list.EndBulkInsert();
  EXPECT_EQ(list.Text(0), u"в"); // still insertion order
  list.EndBulkInsert();
  EXPECT_EQ(list.Text(0), u"а");
  int i = -1;
  EXPECT_TRUE(list.Find(u"в", i));
  EXPECT_EQ(i, 1);
  list.EndBulkInsert(); // beyond the matching count: nothing changes
  list.Add(u"б", nullptr);
  // Once bulk mode is over, Add places "б" at its sorted spot between "а" and "в".
  EXPECT_EQ(list.Text(1), u"б");
}

// Source and target share one buffer: each must come back whole and apart from the other.
TEST(SegmentData, SourceAndTargetComeBackApart) {
  struct TCase {
    std::u16string_view Source;
    std::u16string_view Target;
  };
  const TCase cases[] = {
      {u"", u""},
      {u"Open", u""},
      {u"", u"\u041E\u0442\u043A\u0440\u043E\u0439"},
      // NULs and a surrogate pair are text like any other.
      {std::u16string_view(u"a\0b", 3), std::u16string_view(u"\U0001F600 x\0", 5)},
  };
  for (const TCase& c : cases) {
    int id = 0;
    const TSegmentData segment(&id, c.Source, c.Target);
    // The id pointer comes back exactly as it was given.
    EXPECT_EQ(segment.Id(), &id);
    EXPECT_EQ(segment.Source(), c.Source);
    EXPECT_EQ(segment.Target(), c.Target);
  }
}

TEST(SegmentInfo, WideTextWinsAndNullReadsEmpty) {
  // LANG is set to a UTF-8 locale first, since the narrow target holds UTF-8 Cyrillic bytes
  // expected to read back as the same wide text.
  setenv("LANG", "C.UTF-8", 1);
  TQASegmentInfo info{"narrow", "цель", u"wide", nullptr, reinterpret_cast<void*>(42)};
  // When both are set, the wide source is returned rather than the narrow one.
  EXPECT_EQ(info.SourceAsString(), u"wide");
  EXPECT_EQ(info.TargetAsString(), u"цель");
  TQASegmentInfo empty{nullptr, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(empty.TargetAsString(), u"");
  EXPECT_EQ(info.TargetAsAnsiString(), "цель");
  EXPECT_EQ(info.SourceAsAnsiString(), "narrow");
}
