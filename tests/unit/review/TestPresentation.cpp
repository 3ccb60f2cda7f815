/*
 * Tests the word-list presenter that sits on a review core: row texts, column clicks that re-sort
 * while keeping selection and focus by word, colour roles, the instances column, the sample text
 * cut around a match, the per-slot hot rectangles, the suggestion tooltip and type-ahead. The
 * fixture adds segments, marks words unknown and runs a check through a recording view that also
 * counts scroll requests. Widths come from a measure of 7 pixels per code unit and time from an
 * injected tick counter, so every pixel and millisecond in the tables can be traced by hand.
 */
#include "ReviewTestSupport.h"

#include "review/UWordListPresentation.h"

#include <string>
#include <vector>

namespace {

// Every code unit is 7 pixels wide.
class TFixedWidth : public ITextMeasure {
public:
  int TextWidth(std::u16string_view aText) const override {
    // Fixed width per UTF-16 code unit makes the sample arithmetic exact: 119 code units measure
    // 833 pixels.
    return 7 * static_cast<int>(aText.size());
  }
};

// A speller with a fixed suggestion list that counts how often it is asked.
class TSuggestingSpeller : public TFakeSpeller {
public:
  // Returned for any word; entries containing a space let the tests check that such suggestions
  // are dropped.
  std::vector<std::u16string> List;
  // Counts GetSuggestions calls, so a test can prove one hover asks the speller only once.
  int Asked = 0;
  int GetSuggestions(const std::u16string&, std::vector<std::u16string>& aSuggestions) override {
    ++Asked;
    // Ignores the word asked about and copies the whole list into the out parameter, returning its
    // length.
    aSuggestions = List;
    return static_cast<int>(List.size());
  }
};

class TScrollCountingView : public TRecordingView {
public:
  int Scrolls = 0;
  // Counted instead of scrolling, so a test can require exactly one scroll per column click.
  void ScrollFocusedRowIntoView() override { ++Scrolls; }
};

// Words separated by spaces: w00 w01 ... with aMatch in place of word aAt.
std::u16string Words(int aCount, int aAt, const std::u16string& aMatch) {
  std::u16string s;
  for (int i = 0; i < aCount; ++i) {
    if (i > 0)
      s += u' ';
    if (i == aAt) {
      s += aMatch;
    } else {
      s += u'w';
      // Two digits from i / 10 and i % 10 make every filler word three code units below 100 words;
      // 30 words take 30 * 3 + 29 spaces = 119 code units.
      s += static_cast<char16_t>(u'0' + i / 10);
      s += static_cast<char16_t>(u'0' + i % 10);
    }
  }
  return s;
}

class PresentationTest : public ReviewFixture {
protected:
  TScrollCountingView View;
  // Declared after View and before Presenter, so each member is built before it is passed to the
  // next.
  TReviewCore Core{&View};
  TWordListPresenter Presenter{Core};

  // Runs the check over the segments added so far; words start sorted by count, most first.
  void Run() {
    // An ASSERT failing here only returns from this helper; the calling test carries on.
    Assign(Core, wmDiscard);
    ASSERT_TRUE(Core.RunCheck(false));
  }
  // Collects selected words by text, so a selection can be compared after the rows have been
  // reordered.
  std::vector<std::u16string> SelectedTexts() const {
    std::vector<std::u16string> v;
    for (int r = 0; r < Core.UnknownWords().Count(); ++r)
      if (Core.WordRows().Selected(r))
        v.push_back(Core.UnknownWords()[r]->Text());
    return v;
  }
  std::u16string FocusedText() const {
    const int f = Core.WordRows().Focused();
    // A negative focus index means no focused row and gives an empty string.
    return f >= 0 ? Core.UnknownWords()[f]->Text() : u"";
  }
  void Select(const std::u16string& aText) {
    // The text must be in the list; the index is passed on unchecked.
    Core.WordRows().SetSelected(Core.UnknownWords().IndexOfText(aText), true);
  }
};

// ---------------------------------------------------------------------------------------------
// Rows and column clicks

TEST_F(PresentationTest, RowsBeyondTheListAreBlank) {
  AddSegment(u"кот кот");
  Unknown({u"кот"});
  Run();
  // Row 0 counts both occurrences of the word in the one segment.
  const TWordRow row = Presenter.Row(0);
  EXPECT_EQ(row.Caption, u"кот");
  EXPECT_EQ(row.Count, u"2");
  EXPECT_EQ(row.Word, Core.UnknownWords()[0]);
  for (int r : {1, 5, -1}) {
    const TWordRow blank = Presenter.Row(r);
    EXPECT_EQ(blank.Caption, u"???") << r;
    EXPECT_EQ(blank.Count, u"0") << r;
    EXPECT_EQ(blank.Word, nullptr) << r;
  }
}

// Counts are Дельта 4, бета 3, гамма 2, альфа 1, so the check leaves them by count, most first;
// the word order puts Дельта last although it is capitalised.
TEST_F(PresentationTest, ColumnClicksSortAndKeepSelectionAndFocusByText) {
  AddSegment(u"Дельта бета гамма альфа");
  AddSegment(u"Дельта бета гамма");
  AddSegment(u"Дельта бета");
  AddSegment(u"Дельта");
  Unknown({u"Дельта", u"бета", u"гамма", u"альфа"});
  Run();
  ASSERT_EQ(WordTexts(Core), (std::vector<std::u16string>{u"Дельта", u"бета", u"гамма", u"альфа"}));
  Core.WordRows().ClearSelection();
  Select(u"бета");
  Select(u"альфа");
  Core.WordRows().SetFocused(Core.UnknownWords().IndexOfText(u"гамма"));

  struct {
    int Column;
    TSortColumn Sort;
    bool Desc;
    std::vector<std::u16string> Order;
  } const clicks[] = {
      {ColInstances, LsCount, false, {u"альфа", u"гамма", u"бета", u"Дельта"}},
      {ColWord, LsWord, false, {u"альфа", u"бета", u"гамма", u"Дельта"}},
      {ColWord, LsWord, true, {u"Дельта", u"гамма", u"бета", u"альфа"}},
      {ColSample, LsWord, true, {u"Дельта", u"гамма", u"бета", u"альфа"}},
      {ColInstances, LsCount, false, {u"альфа", u"гамма", u"бета", u"Дельта"}},
      {ColInstances, LsCount, true, {u"Дельта", u"бета", u"гамма", u"альфа"}},
  };
  // Clicking the sorted column reverses it; clicking another sort column starts it ascending;
  // clicking the sample column leaves the sort as it was. Every click still scrolls once and keeps
  // бета and альфа selected and гамма focused wherever they land.
  int step = 0;
  for (const auto& c : clicks) {
    const int scrolls = View.Scrolls;
    Presenter.ColumnClick(c.Column);
    EXPECT_EQ(Core.SortCol(), c.Sort) << step;
    EXPECT_EQ(Core.SortDesc(), c.Desc) << step;
    EXPECT_EQ(WordTexts(Core), c.Order) << step;
    // The selection in the new order: альфа and бета, whatever their rows.
    std::vector<std::u16string> selected = SelectedTexts();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (std::vector<std::u16string>{u"альфа", u"бета"})) << step;
    EXPECT_EQ(FocusedText(), u"гамма") << step;
    EXPECT_EQ(View.Scrolls, scrolls + 1) << step;
    // After each click the view's Depth is back at 0.
    EXPECT_EQ(View.Depth, 0) << step;
    ++step;
  }
}

// ---------------------------------------------------------------------------------------------
// Colours

TEST(WordListColors, ItemColorsByRowStateAndListFocus) {
  using C = TColorRole;
  struct {
    TRowDrawState State;
    TListFocus Focus;
    TItemColors Colors;
  } const cases[] = {
      {TRowDrawState::Plain, TListFocus::Focused, {C::Window, C::WindowText, C::Info, C::Red}},
      {TRowDrawState::Plain, TListFocus::NotFocused, {C::Window, C::WindowText, C::Info, C::Red}},
      // The text takes the window background colour on the selection background.
      {TRowDrawState::FocusedOrSelected,
       TListFocus::Focused,
       {C::Highlight, C::Window, C::InactiveCaptionGradient, C::Red}},
      {TRowDrawState::FocusedOrSelected,
       TListFocus::NotFocused,
       {C::ButtonFace, C::WindowText, C::InactiveCaption, C::WindowText}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TWordListPresenter::GetItemColors(c.State, c.Focus), c.Colors)
        << static_cast<int>(c.State) << static_cast<int>(c.Focus);
}

// The sorted column (sample for LsItem) gets the Info background and the others Window; at low bit
// counts the sorted column's text turns Blue, the word column at 8 but not 32 and the count column
// at 14 but not 15, while sample text stays WindowText.
TEST_F(PresentationTest, SortedColumnBackgroundAndLowColourText) {
  using C = TColorRole;
  struct {
    TSortColumn Sort;
    int Bits;
    C Word, Count, Sample, WordText, CountText;
  } const cases[] = {
      {LsWord, 32, C::Info, C::Window, C::Window, C::WindowText, C::WindowText},
      {LsWord, 8, C::Info, C::Window, C::Window, C::Blue, C::WindowText},
      {LsCount, 16, C::Window, C::Info, C::Window, C::WindowText, C::WindowText},
      {LsCount, 15, C::Window, C::Info, C::Window, C::WindowText, C::WindowText},
      {LsCount, 14, C::Window, C::Info, C::Window, C::WindowText, C::Blue},
      {LsItem, 8, C::Window, C::Window, C::Info, C::WindowText, C::WindowText},
  };
  for (const auto& c : cases) {
    Core.SetSort(c.Sort, false);
    EXPECT_EQ(Presenter.WordColumnBackground(), c.Word) << c.Sort;
    EXPECT_EQ(Presenter.CountColumnBackground(), c.Count) << c.Sort;
    EXPECT_EQ(Presenter.SampleColumnBackground(), c.Sample) << c.Sort;
    EXPECT_EQ(Presenter.ColumnTextColor(ColWord, c.Bits), c.WordText) << c.Sort << " " << c.Bits;
    EXPECT_EQ(Presenter.ColumnTextColor(ColInstances, c.Bits), c.CountText)
        << c.Sort << " " << c.Bits;
    EXPECT_EQ(Presenter.ColumnTextColor(ColSample, c.Bits), C::WindowText);
  }
}

// Row 0 keeps the focus after the selection is cleared, so it still draws as focused or selected;
// row 2 is only selected and draws the same; row 1 is neither.
TEST_F(PresentationTest, DrawStateFollowsFocusMarkAndSelection) {
  AddSegment(u"а б б в в в");
  Unknown({u"а", u"б", u"в"});
  Run(); // в, б, а; row 0 focused and selected
  Core.WordRows().ClearSelection();
  Core.WordRows().SetSelected(2, true);
  EXPECT_EQ(Presenter.DrawState(0), TRowDrawState::FocusedOrSelected);
  EXPECT_EQ(Presenter.DrawState(1), TRowDrawState::Plain);
  EXPECT_EQ(Presenter.DrawState(2), TRowDrawState::FocusedOrSelected);
}

// ---------------------------------------------------------------------------------------------
// Instances column

TEST_F(PresentationTest, FocusedRowShowsTheInstanceOfTheCount) {
  AddSegment(u"xyz xyz xyz xyz xyz xyz xyz xyz xyz xyz xyz xyz Машина Машина");
  Unknown({u"xyz", u"Машина"});
  Run(); // xyz (12) focused, Машина (2)
  EXPECT_EQ(Presenter.InstanceCellText(0, 3), u"3 of 12");
  EXPECT_EQ(Presenter.InstanceCellText(1, 3), u"2");
  EXPECT_EQ(Presenter.InstanceCellText(2, 3), u"0");
  // Moving the focus to row 1 turns row 0 back into a plain count.
  Core.WordRows().SetFocused(1);
  EXPECT_EQ(Presenter.InstanceCellText(0, 3), u"12");
  EXPECT_EQ(Presenter.InstanceCellText(1, 1), u"1 of 2");
}

// The cell is 68 pixels wide and loses 6 to the margin, leaving 62; text up to 62 keeps the font,
// wider text shrinks it by 2 and moves the rectangle's top 2 lower, while the right edge is 162 in
// all three cases.
TEST(InstanceCell, ShrinksTheFontOnlyWhenTheTextIsTooWide) {
  struct {
    int TextWidth;
    TRect Rect;
    int Delta;
  } const cases[] = {
      {40, {100, 20, 162, 38}, 0},  // 68 wide, 62 after the margin
      {62, {100, 20, 162, 38}, 0},  // fits exactly
      {63, {100, 22, 162, 38}, -2}, // one pixel too wide: smaller and 2 pixels lower
  };
  for (const auto& c : cases) {
    const TInstanceCellLayout l =
        TWordListPresenter::InstanceCellLayout({100, 20, 168, 38}, c.TextWidth);
    EXPECT_EQ(l.Rect, c.Rect) << c.TextWidth;
    EXPECT_EQ(l.FontSizeDelta, c.Delta) << c.TextWidth;
  }
}

// ---------------------------------------------------------------------------------------------
// Sample

TEST(WordListSample, FindsTheFirstWholeWordMatch) {
  const TFixedWidth measure;
  struct {
    std::u16string Target, Word;
    int Position, Length;
  } const cases[] = {
      // No uppercase letter in the word: the search ignores case.
      {u"Кот и кот", u"кот", 1, 3},
      // An uppercase letter: the search is case-sensitive.
      {u"кот и Кот", u"Кот", 7, 3},
      {u"КОТ и Кот", u"Кот", 7, 3},
      // A letter or a digit next to it rejects an occurrence.
      {u"котик кот", u"кот", 7, 3},
      {u"5кот кот", u"кот", 6, 3},
      {u"кот5 кот", u"кот", 6, 3},
      {u"(кот)", u"кот", 2, 3},
      {u"ООН. и ООН", u"ООН.", 1, 4},
      {u"котик", u"кот", 0, 0},
      {u"кот", u"", 0, 0},
      {u"", u"кот", 0, 0},
  };
  for (const auto& c : cases) {
    const TSample s = TWordListPresenter::GetSample(c.Target, c.Word, 1000, measure);
    EXPECT_EQ(s.Text, c.Target);
    EXPECT_EQ(s.MatchPosition, c.Position);
    EXPECT_EQ(s.MatchLength, c.Length);
  }
}

// The match starts after 15 words of 4 code units each, so its position in the full text is 15 * 4
// + 1 = 61; in a cut sample it is 3 for the "..." plus 4 per word kept before it plus 1, e.g. six
// words before gives 28.
TEST(WordListSample, CutsAroundTheMatchWhenTheTargetDoesNotFit) {
  const TFixedWidth measure;
  // 30 three-character words, 119 code units, 833 pixels wide.
  const std::u16string middle = Words(30, 15, u"кот");
  const std::u16string first = Words(30, 0, u"кот");
  const std::u16string last = Words(30, 29, u"кот");
  struct {
    std::u16string Target;
    int CellWidth;
    std::u16string Sample;
    int Position;
  } const cases[] = {
      // Fits: 833 < 850 - 16.
      {middle, 850, middle, 61},
      // Just too wide: twelve words around the match, measured with their ellipses
      // (371 + 3 < 400 - 8).
      {middle, 849, u"...w09 w10 w11 w12 w13 w14 кот w16 w17 w18 w19 w20...", 28},
      {middle, 400, u"...w09 w10 w11 w12 w13 w14 кот w16 w17 w18 w19 w20...", 28},
      // Twelve and ten words too wide with their ellipses (374, 318 >= 292): eight, which
      // fit the cell as drawn.
      {middle, 300, u"...w11 w12 w13 w14 кот w16 w17 w18...", 20},
      // Twelve, ten and eight too wide: six, taken without measuring.
      {middle, 200, u"...w12 w13 w14 кот w16 w17...", 16},
      {middle, 0, u"...w12 w13 w14 кот w16 w17...", 16},
      // At the start of the text: no "..." before, the match stays at position 1.
      {first, 200, u"кот w01 w02 w03 w04 w05...", 1},
      // At the end: no "..." after.
      {last, 200, u"...w24 w25 w26 w27 w28 кот", 24},
  };
  for (const auto& c : cases) {
    const TSample s = TWordListPresenter::GetSample(c.Target, u"кот", c.CellWidth, measure);
    EXPECT_EQ(s.Text, c.Sample) << c.CellWidth;
    EXPECT_EQ(s.MatchPosition, c.Position) << c.CellWidth;
    EXPECT_EQ(s.MatchLength, 3);
    // Takes the three code units at MatchPosition - 1 to show the 1-based position really points
    // at the match.
    EXPECT_EQ(s.Text.substr(static_cast<size_t>(s.MatchPosition - 1), 3), u"кот");
  }
}

// A case-insensitive match keeps the target's own spelling, КОТ here.
TEST(WordListSample, KeepsTheOriginalCaseAndNeverCutsTheMatch) {
  const TFixedWidth measure;
  const TSample upper = TWordListPresenter::GetSample(Words(30, 15, u"КОТ"), u"кот", 200, measure);
  EXPECT_EQ(upper.Text, u"...w12 w13 w14 КОТ w16 w17...");
  // A word of many pieces is longer than the narrowest window reaches to its right.
  const std::u16string word = u"a-b-c-d-e-f-g-h";
  const TSample pieces = TWordListPresenter::GetSample(Words(30, 15, word), word, 100, measure);
  // The long word is kept whole even though the narrowest window would end inside it, and only
  // "..." follows it.
  EXPECT_EQ(pieces.Text, u"...w12 w13 w14 a-b-c-d-e-f-g-h...");
  const TSamplePieces split = TWordListPresenter::SplitSample(pieces);
  EXPECT_EQ(split.Before, u"...w12 w13 w14 ");
  EXPECT_EQ(split.Match, word);
  EXPECT_EQ(split.After, u"...");
}

// Before holds the text up to the match, Match its MatchLength code units and After the rest;
// length 0 puts the whole text in Before.
TEST(WordListSample, SplitsIntoThePiecesDrawn) {
  // Views in the table: GCC's optimiser takes nested strings in a constant table for
  // uninitialised.
  struct {
    std::u16string_view Text;
    int MatchLength, MatchPosition;
    std::u16string_view Before, Match, After;
  } const cases[] = {
      {u"Кот и кот", 3, 1, u"", u"Кот", u" и кот"},
      {u"кот и Кот", 3, 7, u"кот и ", u"Кот", u""},
      {u"котик", 0, 0, u"котик", u"", u""},
  };
  for (const auto& c : cases) {
    // TSample takes the length before the 1-based position.
    const TSample sample{std::u16string(c.Text), c.MatchLength, c.MatchPosition};
    const TSamplePieces p = TWordListPresenter::SplitSample(sample);
    EXPECT_EQ(p.Before, c.Before);
    EXPECT_EQ(p.Match, c.Match);
    EXPECT_EQ(p.After, c.After);
  }
}

// кот has three instances, one per segment, and пёс two; on the focused row a spin from 1 to the
// count picks that instance and any other spin, 0 or 4 here, picks the first, while an unfocused
// row always shows its first instance.
TEST_F(PresentationTest, FocusedRowShowsTheSpinInstanceInItsSample) {
  AddSegment(u"первый кот");
  AddSegment(u"второй кот и пёс");
  AddSegment(u"третий кот и пёс");
  Unknown({u"кот", u"пёс"});
  Run(); // кот (3) focused, пёс (2)
  const TFixedWidth measure;
  struct {
    int Row, Spin, Instance;
    std::u16string Sample;
  } const cases[] = {
      {0, 2, 2, u"второй кот и пёс"}, {0, 3, 3, u"третий кот и пёс"}, {0, 4, 1, u"первый кот"},
      {0, 0, 1, u"первый кот"},       {1, 2, 1, u"второй кот и пёс"}, // not focused: the first
                                                                      // instance
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Presenter.SampleInstance(c.Row, c.Spin), c.Instance) << c.Row << c.Spin;
    EXPECT_EQ(Presenter.RowSample(c.Row, c.Spin, 1000, measure).Text, c.Sample) << c.Row << c.Spin;
  }
  // A row past the end gives an empty sample.
  EXPECT_EQ(Presenter.RowSample(5, 1, 1000, measure), TSample{});
}

// ---------------------------------------------------------------------------------------------
// Hot rectangles

TEST_F(PresentationTest, HotRectsAreKeptPerVisibleSlot) {
  struct {
    int Row, TopRow, VisibleRows;
    int Slot; // -1: not recorded
  } const cases[] = {
      {5, 3, 10, 2},       {3, 3, 10, 0},      {12, 3, 10, 9},
      {2, 3, 10, -1},      {13, 3, 10, -1},    // above and below the visible rows
      {197, 70, 200, 127}, {198, 70, 200, -1}, // beyond the table's 128 slots
  };
  for (const auto& c : cases) {
    // A fresh presenter per case keeps slots from earlier cases out of the check.
    TWordListPresenter presenter(Core);
    presenter.SetHotRect(c.Row, {10, 20, 500, 36}, 30, c.TopRow, c.VisibleRows);
    for (int s = 0; s < HotRectCount; ++s) {
      const THotRect& h = presenter.HotRects()[static_cast<size_t>(s)];
      if (s == c.Slot)
        EXPECT_EQ(h, (THotRect{c.Row, {10, 20, 41, 36}})) << c.Row;
      else
        EXPECT_EQ(h, THotRect{}) << c.Row << " slot " << s;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Suggestion tooltip

class TooltipTest : public PresentationTest {
protected:
  std::shared_ptr<TSuggestingSpeller> Suggesting = std::make_shared<TSuggestingSpeller>();
  uint32_t Ticks = 5000;

  void SetUp() override {
    // Installed before Run, so the core the presenter reads from asks this speller.
    Speller = Suggesting;
    AddSegment(u"абв где");
    Unknown({u"абв", u"где"});
    Run();
    // The presenter reads time only through this lambda, so assigning Ticks moves its clock.
    Presenter.SetTickSource([this] { return Ticks; });
    // Row 0's match drawn at (10, 0)-(41, 15).
    Presenter.SetHotRect(0, {10, 0, 300, 15}, 30, 0, 5);
  }
};

// A header naming the word, then one suggestion per CRLF-separated line.
constexpr char16_t TipAbc[] = u"Suggestions for \"абв\":\r\nаб\r\nба";

// A move onto the match arms the tooltip; the first request asks the speller and shows the text,
// later requests reuse it until 3000 ms after the first, when it goes idle.
TEST_F(TooltipTest, ListsSuggestionsWithoutSpacesOnceFor3000Ms) {
  Suggesting->List = {u"а бв", u"аб", u"ба"};
  Presenter.MouseMove(20, 5, 5);
  EXPECT_EQ(Presenter.TipStatus(), TTipStatus::Armed);
  struct {
    uint32_t Elapsed;
    std::u16string Text;
    TTipStatus Status;
  } const requests[] = {
      {0, TipAbc, TTipStatus::Shown},    {1000, TipAbc, TTipStatus::Shown},
      {2999, TipAbc, TTipStatus::Shown}, {3000, u"", TTipStatus::Idle},
      {3500, u"", TTipStatus::Idle},
  };
  const uint32_t start = Ticks;
  for (const auto& r : requests) {
    Ticks = start + r.Elapsed;
    EXPECT_EQ(Presenter.TooltipText(u"абв"), r.Text) << r.Elapsed;
    EXPECT_EQ(Presenter.TipStatus(), r.Status) << r.Elapsed;
  }
  EXPECT_EQ(Suggesting->Asked, 1);
}

// With every suggestion containing a space the tooltip reports none; the second move is to a new
// point because a move to the same point is ignored.
TEST_F(TooltipTest, OnlySuggestionsWithSpacesMeanNone) {
  Suggesting->List = {u"а бв"};
  Presenter.MouseMove(20, 5, 5);
  EXPECT_EQ(Presenter.TooltipText(u"абв"), u"No suggestions for \"абв\"");
  Suggesting->List.clear();
  Presenter.MouseMove(21, 5, 5);
  EXPECT_EQ(Presenter.TooltipText(u"абв"), u"No suggestions for \"абв\"");
}

// A request for another word cancels the tooltip, and the first word is not shown again without a
// new move.
TEST_F(TooltipTest, AnotherRowCancelsTheTooltip) {
  Suggesting->List = {u"а бв", u"аб", u"ба"};
  Presenter.MouseMove(20, 5, 5);
  EXPECT_EQ(Presenter.TooltipText(u"абв"), TipAbc);
  EXPECT_EQ(Presenter.TooltipText(u"где"), u"");
  EXPECT_EQ(Presenter.TipStatus(), TTipStatus::Idle);
  EXPECT_EQ(Presenter.TooltipText(u"абв"), u"");
  EXPECT_EQ(Suggesting->Asked, 1);
}

// Borders count as inside: x from 10 to 41 and y from 0 to 15. With 128 visible rows, the empty
// slots 1 to 127 still do not arm it at (0, 0).
TEST_F(TooltipTest, OnlyAPointerOnADrawnMatchArmsIt) {
  Suggesting->List = {u"аб"};
  struct {
    int X, Y, VisibleRows;
    TTipStatus Status;
  } const moves[] = {
      {10, 0, 5, TTipStatus::Armed}, {41, 15, 5, TTipStatus::Armed}, // borders included
      {42, 15, 5, TTipStatus::Idle}, {9, 5, 5, TTipStatus::Idle},
      {41, 16, 5, TTipStatus::Idle}, {20, 5, 0, TTipStatus::Idle}, // no visible rows
      {0, 0, 128, TTipStatus::Idle}, // slots never drawn hold no rectangle
  };
  for (const auto& m : moves) {
    Presenter.MouseMove(m.X, m.Y, m.VisibleRows);
    EXPECT_EQ(Presenter.TipStatus(), m.Status) << m.X << "," << m.Y;
  }
  // Nothing armed means no text and no call to the speller.
  EXPECT_EQ(Presenter.TooltipText(u"абв"), u"");
  EXPECT_EQ(Suggesting->Asked, 0);
}

// Leaving the match cancels the tooltip, and returning to it asks the speller again, so two calls
// in all.
TEST_F(TooltipTest, RestingPointerKeepsItAndANewMoveOntoTheMatchAsksAgain) {
  Suggesting->List = {u"аб", u"ба"};
  Presenter.MouseMove(20, 5, 5);
  EXPECT_EQ(Presenter.TooltipText(u"абв"), TipAbc);
  Presenter.MouseMove(20, 5, 5); // same point: ignored
  EXPECT_EQ(Presenter.TipStatus(), TTipStatus::Shown);
  Presenter.MouseMove(200, 5, 5); // off the match
  EXPECT_EQ(Presenter.TooltipText(u"абв"), u"");
  Presenter.MouseMove(20, 5, 5);
  EXPECT_EQ(Presenter.TooltipText(u"абв"), TipAbc);
  EXPECT_EQ(Suggesting->Asked, 2);
}

// The counter wraps 256 ticks after the start, so the expiry at start + 3000 wraps to 2744 while
// the clock still reads above it; the tooltip must stay up at +100 and +1000 and end exactly at
// +3000.
TEST_F(TooltipTest, ExpiresOn3000MsAcrossTheTickCounterWrap) {
  Suggesting->List = {u"аб", u"ба"};
  Ticks = 0xFFFFFF00u;
  Presenter.MouseMove(20, 5, 5);
  EXPECT_EQ(Presenter.TooltipText(u"абв"), TipAbc);
  Ticks = 0xFFFFFF00u + 100u; // not yet wrapped, but the expiry time has
  EXPECT_EQ(Presenter.TooltipText(u"абв"), TipAbc);
  Ticks = 0xFFFFFF00u + 1000u; // wrapped
  EXPECT_EQ(Presenter.TooltipText(u"абв"), TipAbc);
  Ticks = 0xFFFFFF00u + 3000u;
  EXPECT_EQ(Presenter.TooltipText(u"абв"), u"");
}

// ---------------------------------------------------------------------------------------------
// Type-ahead

TEST_F(PresentationTest, TypeAheadMatchesWordStartsOrCounts) {
  AddSegment(u"ABCD мачта мачта Машина Машина Машина");
  AddSegment(u"xyz xyz xyz xyz xyz xyz xyz xyz xyz xyz xyz xyz");
  Unknown({u"ABCD", u"мачта", u"Машина", u"xyz"});
  Run();
  Core.SetSort(LsWord, false);
  Core.SortWords();
  ASSERT_EQ(WordTexts(Core), (std::vector<std::u16string>{u"ABCD", u"xyz", u"мачта", u"Машина"}));
  // Under the word sort a typed prefix finds the first word starting with it; only Latin letters
  // match either case, so "мАч" finds nothing, and empty text finds row 0.
  struct {
    std::u16string Typed;
    int Row;
  } const byWord[] = {
      {u"ма", 2}, {u"Ма", 3},  {u"мАч", -1}, // only A-Z and a-z ignore case
      {u"ab", 0}, {u"AbC", 0}, {u"X", 1},    {u"abcde", -1}, {u"мас", -1}, {u"", 0}, {u"12", -1},
  };
  for (const auto& c : byWord)
    EXPECT_EQ(Presenter.FindRow(c.Typed), c.Row) << std::string(c.Typed.begin(), c.Typed.end());

  Core.SetSort(LsCount, true);
  Core.SortWords(); // xyz 12, Машина 3, мачта 2, ABCD 1
  // Under the count sort the typed text must equal a count: "1" finds ABCD in row 3, not xyz's 12;
  // letters and empty text find nothing.
  struct {
    std::u16string Typed;
    int Row;
  } const byCount[] = {{u"12", 0}, {u"1", 3}, {u"3", 1}, {u"4", -1}, {u"ab", -1}, {u"", -1}};
  for (const auto& c : byCount)
    EXPECT_EQ(Presenter.FindRow(c.Typed), c.Row) << std::string(c.Typed.begin(), c.Typed.end());
}

} // namespace
