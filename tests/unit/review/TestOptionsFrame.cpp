// The exclusion options frame's state without widgets: applied options against check marks,
// Apply, Defaults, Undo, the idle update, the summary line and the layout arithmetic.
#include "review/UOptionsFrame.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Google Test finds these PrintTo overloads by argument-dependent lookup when an EXPECT_EQ on a
// rectangle or size fails, so a failure prints {Left, Top, Width, Height} or "W x H" instead of
// raw bytes.
void PrintTo(const TFrameRect& r, std::ostream* os) {
  *os << "{" << r.Left << ", " << r.Top << ", " << r.Width << ", " << r.Height << "}";
}

void PrintTo(const TFrameSize& s, std::ostream* os) { *os << s.Width << " x " << s.Height; }

namespace {

using O = TRySpellerOption;

// Uppercase words plus abbreviations: a set holding neither of the defaults' options (the default
// summary below lists neither), so it always differs from DefaultSpellerOptions.
constexpr TRySpellerOptions Upper{CRysoExcludeUppercaseWords, CRysoExcludeAbbreviations};

// Narrows each UTF-16 code unit to one char, which keeps only ASCII text intact, so it is used
// only on the English captions and summaries to get readable failure output.
std::string Utf8(const std::u16string& s) { return {s.begin(), s.end()}; } // ASCII captions

// A fresh frame has an empty applied set but shows the default check marks, so the applied options
// and the boxes start out different.
TEST(OptionsFrameState, StartsCollapsedWithNothingAppliedAndTheDefaultsChecked) {
  TOptionsFrameState frame;
  EXPECT_FALSE(frame.Expanded());
  EXPECT_EQ(frame.Options(), TRySpellerOptions{});
  EXPECT_EQ(frame.GetChecks(), DefaultSpellerOptions);
  EXPECT_EQ(frame.ActionSettingsCaption(), u"Exclusions \u25BC");
  EXPECT_FALSE(frame.MainPanelEnabled());
  // The summary label and the enabled states of Defaults and the fifth box are read only after an
  // idle update, which is what computes them.
  frame.FrameActionListUpdate();
  EXPECT_EQ(frame.SettingsLabelCaption(), u"Currently Excluding: ");
  EXPECT_TRUE(frame.CheckBox5Enabled());
  EXPECT_FALSE(frame.DefaultsEnabled());
}

// Each option ordinal has two captions: the long text of its check box and the short name used in
// the summary line.
TEST(OptionsFrameState, CaptionsOfTheCheckBoxesAndTheSummary) {
  const std::vector<std::pair<std::u16string, std::u16string>> expected = {
      {u"Words with numbers", u"Words with numbers"},
      {u"Words in mixed case with a match in source text", u"Mixed case words in source"},
      {u"Segments where target text matches source text", u"Segments with source=target"},
      {u"Words in UPPERCASE", u"UPPERCASE words"},
      {u"Words in UPPERCASE with a match in source text", u"UPPERCASE words in source"},
      {u"Abbreviations", u"Abbreviations"},
      {u"Latin words with a match in source text", u"Latin words in source"},
      {u"Single letters", u"Single letters"},
  };
  // Casts every ordinal from 0 to RySpellerOptionCount - 1 to an option, so the table must hold
  // one pair per option in enum order.
  for (int i = 0; i < RySpellerOptionCount; ++i) {
    EXPECT_EQ(TOptionsFrameState::CheckBoxCaption(static_cast<O>(i)), expected[i].first) << i;
    EXPECT_EQ(TOptionsFrameState::OptionCaption(static_cast<O>(i)), expected[i].second) << i;
  }
}

struct TSetOptionsCase {
  const char* Name;
  // Each case runs SetOptions, SetChecks, SetOptions in that order on a new frame.
  TRySpellerOptions First;   // set on a fresh frame
  TRySpellerOptions Edited;  // then the user's check marks
  TRySpellerOptions Second;  // then set again
  TRySpellerOptions Checks;  // the check marks afterwards
  TRySpellerOptions Applied; // Options afterwards
};

// SetOptions moves the check marks only when the new set differs from the applied one: in "same
// set keeps edits" the applied set is the defaults, the user checks Upper, setting the defaults
// again leaves Upper checked while Options stays the defaults.
TEST(OptionsFrameState, SettingOptionsMovesTheChecksOnlyWhenTheSetDiffers) {
  const TSetOptionsCase cases[] = {
      // Empty on a fresh frame equals the empty applied set: the design marks stay.
      {"empty on fresh", {}, DefaultSpellerOptions, {}, DefaultSpellerOptions, {}},
      {"same set keeps edits", DefaultSpellerOptions, Upper, DefaultSpellerOptions, Upper,
       DefaultSpellerOptions},
      {"new set replaces edits", DefaultSpellerOptions, Upper, TRySpellerOptions{O(5)},
       TRySpellerOptions{O(5)}, TRySpellerOptions{O(5)}},
      {"back to empty clears", Upper, DefaultSpellerOptions, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOptionsFrameState frame;
    frame.SetOptions(c.First);
    EXPECT_EQ(frame.Options(), c.First);
    // Only a non-empty first set is compared with the checks: an empty set on a fresh frame equals
    // what is already applied, so the default marks stay.
    if (!(c.First == TRySpellerOptions{})) {
      EXPECT_EQ(frame.GetChecks(), c.First);
    }
    frame.SetChecks(c.Edited);
    frame.SetOptions(c.Second);
    EXPECT_EQ(frame.GetChecks(), c.Checks);
    EXPECT_EQ(frame.Options(), c.Applied);
  }
}

TEST(OptionsFrameState, EmptyOptionsOnAFreshFrameShowAnEmptySummaryAndTheDesignChecks) {
  TOptionsFrameState frame;
  frame.SetOptions({});
  frame.FrameActionListUpdate();
  EXPECT_EQ(frame.SettingsLabelCaption(), u"Currently Excluding: ");
  EXPECT_EQ(frame.GetChecks(), DefaultSpellerOptions);
}

// Checking ordinals 0, 1, 2, ... in turn from an empty set; after ordinal i the bits 0 to i are
// set, so the mask is (2 << i) - 1, e.g. i = 2 gives 7.
TEST(OptionsFrameState, SettingOneCheckChangesOnlyThatOption) {
  TOptionsFrameState frame;
  frame.SetChecks({});
  for (int i = 0; i < RySpellerOptionCount; ++i) {
    frame.SetChecked(static_cast<O>(i), true);
    EXPECT_EQ(frame.GetChecks(), TRySpellerOptions(static_cast<uint8_t>((2u << i) - 1))) << i;
  }
}

// The uppercase box's click handler copies its state onto the in-source box, but that box's
// enabled state changes only at the next idle update: disabled while uppercase words are checked,
// enabled again once they are not.
TEST(OptionsFrameState, UppercaseClickDrivesTheInSourceBoxAndItsEnabledState) {
  TOptionsFrameState frame;
  frame.SetChecked(CRysoExcludeUppercaseWords, true);
  frame.CheckBox4Click();
  EXPECT_TRUE(frame.Checked(CRysoExcludeUppercaseWordsInSource));
  EXPECT_TRUE(frame.CheckBox5Enabled()); // until the next idle update
  frame.FrameActionListUpdate();
  EXPECT_FALSE(frame.CheckBox5Enabled());

  frame.SetChecked(CRysoExcludeUppercaseWords, false);
  frame.CheckBox4Click();
  EXPECT_FALSE(frame.Checked(CRysoExcludeUppercaseWordsInSource));
  frame.FrameActionListUpdate();
  EXPECT_TRUE(frame.CheckBox5Enabled());
}

// Defaults changes only the check marks, not Options, and is disabled once the marks equal the
// defaults; Undo puts back the marks of the applied set, here Upper.
TEST(OptionsFrameState, DefaultsAreShownNotAppliedAndUndoRestoresTheAppliedBoxes) {
  TOptionsFrameState frame;
  frame.SetOptions(Upper);
  frame.SetExpanded(true);
  frame.FrameActionListUpdate();
  EXPECT_TRUE(frame.DefaultsEnabled());
  frame.Defaults();
  EXPECT_EQ(frame.GetChecks(), DefaultSpellerOptions);
  EXPECT_EQ(frame.Options(), Upper);
  frame.FrameActionListUpdate();
  EXPECT_FALSE(frame.DefaultsEnabled());
  // The window's focus rule: undo, then collapse.
  frame.Undo();
  frame.SetExpanded(false);
  EXPECT_EQ(frame.GetChecks(), Upper);
  frame.FrameActionListUpdate();
  // With both 3 and 4 checked by Upper, the summary lists only the uppercase option and
  // abbreviations, as in the Summary table.
  EXPECT_EQ(frame.SettingsLabelCaption(), u"Currently Excluding: UPPERCASE words, Abbreviations");
}

struct TApplyCase {
  const char* Name;
  TRySpellerOptions Applied;
  TRySpellerOptions Checks;
};

// Apply stores the check marks as the options, collapses the frame and raises the apply event
// exactly once, even when nothing changed.
TEST(OptionsFrameState, ApplyStoresCollapsesAndNotifiesEvenWithoutChanges) {
  const TApplyCase cases[] = {
      {"unchanged", DefaultSpellerOptions, DefaultSpellerOptions},
      {"changed", DefaultSpellerOptions, Upper},
      {"to empty", Upper, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOptionsFrameState frame;
    frame.SetOptions(c.Applied);
    frame.SetExpanded(true);
    frame.SetChecks(c.Checks);
    int notified = 0;
    // The handler captures the frame and the case by reference; it runs inside Apply, so its
    // checks see the state at the moment of notification.
    frame.SetOnApply([&] {
      ++notified;
      // Raised after the options are stored and the frame collapsed.
      EXPECT_EQ(frame.Options(), c.Checks);
      EXPECT_FALSE(frame.Expanded());
    });
    frame.Apply();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(frame.Options(), c.Checks);
    EXPECT_EQ(frame.GetChecks(), c.Checks);
    EXPECT_FALSE(frame.Expanded());
  }
}

// ActionSettingsExecute toggles the expanded state: expanded enables the main panel, turns the
// arrow up and makes the idle update write "Editing..."; a second call turns it back down and
// restores the summary.
TEST(OptionsFrameState, IdleUpdateShowsEditingWhileExpandedAndTheSummaryOtherwise) {
  TOptionsFrameState frame;
  frame.SetOptions(DefaultSpellerOptions);
  frame.ActionSettingsExecute();
  ASSERT_TRUE(frame.Expanded());
  EXPECT_TRUE(frame.MainPanelEnabled());
  EXPECT_EQ(frame.ActionSettingsCaption(), u"Exclusions \u25B2");
  frame.FrameActionListUpdate();
  EXPECT_EQ(frame.SettingsLabelCaption(), u"Editing...");
  frame.ActionSettingsExecute();
  EXPECT_EQ(frame.ActionSettingsCaption(), u"Exclusions \u25BC");
  frame.FrameActionListUpdate();
  EXPECT_EQ(Utf8(frame.SettingsLabelCaption()),
            "Currently Excluding: Words with numbers, Mixed case words in source, Segments with "
            "source=target, Latin words in source, Single letters");
}

// The summary is "Currently Excluding: " followed by the set options in ordinal order, joined by
// ", ", with the trailing space left on an empty set; ordinal 4 (uppercase in source) is named
// only when ordinal 3 is unset, e.g. {3, 4, 5} and 0x3F show no "UPPERCASE words in source".
TEST(OptionsFrameState, Summary) {
  const std::vector<std::pair<TRySpellerOptions, std::string>> cases = {
      {{}, "Currently Excluding: "},
      {ClassicSpellerOptions, "Currently Excluding: Words with numbers, Mixed case words in "
                              "source, Segments with source=target"},
      {DefaultSpellerOptions, "Currently Excluding: Words with numbers, Mixed case words in "
                              "source, Segments with source=target, Latin words in source, "
                              "Single letters"},
      {{O(6)}, "Currently Excluding: Latin words in source"},
      {{O(5), O(7)}, "Currently Excluding: Abbreviations, Single letters"},
      {{O(3), O(4), O(5)}, "Currently Excluding: UPPERCASE words, Abbreviations"},
      {{O(4)}, "Currently Excluding: UPPERCASE words in source"},
      {{O(4), O(5)}, "Currently Excluding: UPPERCASE words in source, Abbreviations"},
      {{O(3)}, "Currently Excluding: UPPERCASE words"},
      {TRySpellerOptions(0x3F), "Currently Excluding: Words with numbers, Mixed case words in "
                                "source, Segments with source=target, UPPERCASE words, "
                                "Abbreviations"},
      {TRySpellerOptions(0xFF), "Currently Excluding: Words with numbers, Mixed case words in "
                                "source, Segments with source=target, UPPERCASE words, "
                                "Abbreviations, Latin words in source, Single letters"},
  };
  for (const auto& [options, summary] : cases)
    EXPECT_EQ(Utf8(TOptionsFrameState::GetSummary(options)), summary) << int(options.Bits());
}

struct TLayoutCase {
  const char* Name;
  TOptionsFrameMetrics Metrics;
  TFrameRect ExpandButton;
  int TopPanelHeight;
  TFrameRect SettingsLabel;
  TFrameRect SettingsBevel;
  // Check box i sits at (i + 1) * Row.
  int Row; // distance of the check boxes
  TFrameRect ExcludeGroupBox;
  TFrameRect ApplyButton;
  TFrameRect DefaultsButton;
  int ExpHeight;
  int ExpWidth;
};

// Relations that hold in every case below: the settings label starts 16 right of the toggle (74 +
// 16 = 90), its width is the frame width minus 94 clamped at 0 (304 - 94 = 210), the bevel is the
// label widened by 2 on each side, the group box is 9 * Row + 3 high (9 * 16 + 3 = 147), Apply
// sits 4 below it (8 + 147 + 4 = 159), Defaults sits 6 right of Apply, and ExpWidth is the group
// box width plus 16.
TEST(OptionsFrameState, LayoutForAFont) {
  const TLayoutCase cases[] = {
      // The design's font: a 74 x 21 toggle.
      {"small font",
       {13, 50, 304, 0, 0},
       {0, 0, 74, 21},
       22,
       {90, 3, 210, 21},
       {88, 0, 214, 22},
       16,
       {8, 8, 296, 147},
       {8, 159, 74, 24},
       {88, 159, 74, 24},
       211,
       312},
      {"large font",
       {19, 100, 900, 0, 0},
       {0, 0, 124, 27},
       28,
       {140, 3, 756, 27},
       {138, 0, 760, 28},
       22,
       {8, 8, 496, 201},
       {8, 213, 124, 30},
       {138, 213, 124, 30},
       277,
       512},
      // A style whose controls fit the line changes nothing.
      {"style fits",
       {13, 50, 304, 10, 15},
       {0, 0, 74, 21},
       22,
       {90, 3, 210, 21},
       {88, 0, 214, 22},
       16,
       {8, 8, 296, 147},
       {8, 159, 74, 24},
       {88, 159, 74, 24},
       211,
       312},
      // A style with taller check boxes and buttons gets rows and buttons they fit in.
      {"taller style",
       {13, 50, 304, 19, 23},
       {0, 0, 74, 23},
       24,
       {90, 3, 210, 23},
       {88, 0, 214, 24},
       19,
       {8, 8, 296, 174},
       {8, 186, 74, 26},
       {88, 186, 74, 26},
       242,
       312},
      // Narrower than the toggle and its gap: no room for the summary, no negative width.
      {"narrow",
       {13, 50, 60, 0, 0},
       {0, 0, 74, 21},
       22,
       {90, 3, 0, 21},
       {88, 0, 4, 22},
       16,
       {8, 8, 296, 147},
       {8, 159, 74, 24},
       {88, 159, 74, 24},
       211,
       312},
  };
  // Every check box is at left 8 except ordinal 4, the uppercase-in-source box, which is indented
  // to 24.
  const int lefts[RySpellerOptionCount] = {8, 8, 8, 8, 24, 8, 8, 8};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOptionsFrameLayout l = TOptionsFrameState::ComputeLayout(c.Metrics);
    EXPECT_EQ(l.ExpandButton, c.ExpandButton);
    EXPECT_EQ(l.TopPanelHeight, c.TopPanelHeight);
    // The collapsed height is the top panel height in every case.
    EXPECT_EQ(l.CollapsedHeight, c.TopPanelHeight);
    EXPECT_EQ(l.SettingsLabel, c.SettingsLabel);
    EXPECT_EQ(l.SettingsBevel, c.SettingsBevel);
    EXPECT_EQ(l.CheckBoxHeight, c.Row);
    for (int i = 0; i < RySpellerOptionCount; ++i) {
      EXPECT_EQ(l.CheckBoxTops[i], (i + 1) * c.Row) << i;
      EXPECT_EQ(l.CheckBoxLefts[i], lefts[i]) << i;
    }
    EXPECT_EQ(l.ExcludeGroupBox, c.ExcludeGroupBox);
    EXPECT_EQ(l.ApplyButton, c.ApplyButton);
    EXPECT_EQ(l.DefaultsButton, c.DefaultsButton);
    EXPECT_EQ(l.ExpHeight, c.ExpHeight);
    EXPECT_EQ(l.ExpWidth, c.ExpWidth);
  }
}

// SetFontSize also takes the frame width, 600 here; expanding records the collapsed size and takes
// the expanded height, 211 as in the small-font layout.
TEST(OptionsFrameState, ExpandingAndCollapsingSwitchBetweenTheTwoSizes) {
  TOptionsFrameState frame;
  frame.SetFontSize({13, 50, 600, 0, 0});
  EXPECT_EQ(frame.Size(), (TFrameSize{600, 22}));
  frame.SetExpanded(true);
  EXPECT_EQ(frame.CollapsedSize(), (TFrameSize{600, 22}));
  EXPECT_EQ(frame.Size().Height, 211);
  // Expanding an expanded frame must not remember the expanded size as the collapsed one.
  frame.SetExpanded(true);
  frame.SetExpanded(false);
  EXPECT_EQ(frame.Size(), (TFrameSize{600, 22}));
  // Collapsing a collapsed frame keeps its height.
  frame.SetExpanded(false);
  EXPECT_EQ(frame.Size().Height, 22);
}

// A font change while expanded recomputes the expanded height (277, the large-font layout) and the
// collapsed height becomes the new top panel's 28 instead of the recorded 22.
TEST(OptionsFrameState, FontChangeWhileExpandedKeepsTheCheckBoxesInViewAndCollapsesToTheNewLine) {
  TOptionsFrameState frame;
  frame.SetFontSize({13, 50, 600, 0, 0});
  frame.SetExpanded(true);
  frame.SetFontSize({19, 100, 600, 0, 0});
  EXPECT_TRUE(frame.Expanded());
  EXPECT_EQ(frame.Size().Height, 277);
  frame.SetExpanded(false);
  EXPECT_EQ(frame.Size().Height, 28);
}

// Widening from 304 to 504 adds 200 to both the label (210 to 410) and the bevel (214 to 414),
// while the group box keeps its 296.
TEST(OptionsFrameState, SummaryAndBevelStretchWithTheWidth) {
  TOptionsFrameState frame;
  frame.SetFontSize({13, 50, 304, 0, 0});
  frame.SetWidth(504);
  EXPECT_EQ(frame.Layout().SettingsLabel, (TFrameRect{90, 3, 410, 21}));
  EXPECT_EQ(frame.Layout().SettingsBevel, (TFrameRect{88, 0, 414, 22}));
  EXPECT_EQ(frame.Layout().ExcludeGroupBox.Width, 296);
  EXPECT_EQ(frame.Size().Width, 504);
}

} // namespace
