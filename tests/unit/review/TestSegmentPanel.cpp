#include "review/USegmentPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TRanges = std::vector<std::pair<int, int>>;

TEST(SegmentPanel, HighlightsWholeWordsInTheTargetIgnoringCase) {
  struct {
    std::u16string Target, Text;
    TRanges Highlights;
  } const cases[] = {
      {u"Кот, котик и кот.", u"кот", {{0, 3}, {13, 3}}},
      // A digit is not alphabetic.
      {u"5кот", u"кот", {{1, 3}}},
      {u"кот5", u"кот", {{0, 3}}},
      {u"ккот котк", u"кот", {}},
      {u"кот", u"КОТ", {{0, 3}}},
      // The search resumes one character after an occurrence: overlapping ones are seen.
      {u"аа аа", u"аа", {{0, 2}, {3, 2}}},
      {u"ааа", u"аа", {}},
      {u"кот", u"", {}},
  };
  for (const auto& c : cases) {
    TSegmentData segment(nullptr, u"кот source", c.Target);
    TUnknownWord word(u"кот");
    word.Add(&segment);
    const TInstanceView v = ShowInstance(&word, 1, c.Text);
    EXPECT_EQ(v.CountLabel, u"of 1");
    EXPECT_EQ(v.Source, u"кот source");
    EXPECT_EQ(v.Target, c.Target);
    EXPECT_EQ(v.Highlights, c.Highlights) << std::string(c.Target.begin(), c.Target.end());
  }
}

TEST(SegmentPanel, ShowsTheChosenInstanceOrNothing) {
  TSegmentData first(nullptr, u"source 1", u"кот 1");
  TSegmentData second(nullptr, u"source 2", u"кот 2");
  TUnknownWord word(u"кот");
  word.Add(&first);
  word.Add(&second);
  TUnknownWord remembered(u"пёс");
  remembered.Add(nullptr);

  EXPECT_EQ(ShowInstance(&word, 2, u"кот"),
            (TInstanceView{u"of 2", u"source 2", u"кот 2", {{0, 3}}}));
  EXPECT_EQ(ShowInstance(nullptr, 1, u"кот"), (TInstanceView{u"of 0", u"", u"", {}}));
  EXPECT_EQ(ShowInstance(&word, 0, u"кот"), (TInstanceView{u"of 0", u"", u"", {}}));
  // Instances the word does not have, and a remembered word without its segment.
  EXPECT_EQ(ShowInstance(&word, 3, u"кот"), (TInstanceView{u"of 2", u"", u"", {}}));
  EXPECT_EQ(ShowInstance(&word, -1, u"кот"), (TInstanceView{u"of 2", u"", u"", {}}));
  EXPECT_EQ(ShowInstance(&remembered, 1, u"пёс"), (TInstanceView{u"of 1", u"", u"", {}}));
}

TEST(SegmentPanel, TheTwoViewsShareTheHeightBelowTheInstanceNumber) {
  struct {
    int EditTop, EditHeight, PanelHeight;
    TSegmentViewsLayout Layout;
  } const cases[] = {
      {8, 21, 139, {35, 42, 87, 42}},
      {8, 21, 140, {35, 42, 87, 42}},
      {8, 21, 141, {35, 43, 88, 43}},
      {8, 21, 30, {35, -12, 33, -12}}, // (30 - 35) / 2 truncates toward zero
  };
  for (const auto& c : cases)
    EXPECT_EQ(LayoutSegmentViews(c.EditTop, c.EditHeight, c.PanelHeight), c.Layout)
        << c.PanelHeight;
}

} // namespace
