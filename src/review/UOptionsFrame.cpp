#include "review/UOptionsFrame.h"

#include <algorithm>
#include <utility>

namespace {

const std::array<std::u16string, RySpellerOptionCount> CheckBoxCaptions = {
    u"Words with numbers",
    u"Words in mixed case with a match in source text",
    u"Segments where target text matches source text",
    u"Words in UPPERCASE",
    u"Words in UPPERCASE with a match in source text",
    u"Abbreviations",
    u"Latin words with a match in source text",
    u"Single letters",
};

const std::array<std::u16string, RySpellerOptionCount> OptionCaptions = {
    u"Words with numbers",          u"Mixed case words in source",
    u"Segments with source=target", u"UPPERCASE words",
    u"UPPERCASE words in source",   u"Abbreviations",
    u"Latin words in source",       u"Single letters",
};

const std::u16string SummaryPrefix = u"Currently Excluding: ";
const std::u16string EditingCaption = u"Editing...";
const std::u16string DesignLabelCaption = u"Default Options";

// Design positions that no font changes: the toggle at the top left, the summary three pixels
// down, the group box and the buttons eight pixels in, CheckBox5 indented under CheckBox4.
constexpr int LabelTop = 3;
constexpr int PanelMargin = 8;
constexpr std::array<int, RySpellerOptionCount> CheckBoxLefts = {8, 8, 8, 8, 24, 8, 8, 8};
// The group box holds a row for its caption, one per check box and three pixels.
constexpr int GroupBoxRows = RySpellerOptionCount + 1;

// The frame's design size, used until the first layout: two rows of 16 pixels more than the six
// check boxes of the first design needed.
constexpr int DesignWidth = 304;
constexpr int DesignHeight = 222;

} // namespace

TOptionsFrameState::TOptionsFrameState()
    : FExpWidth(DesignWidth), FExpHeight(DesignHeight), FSize{DesignWidth, DesignHeight},
      FSettingsLabelCaption(DesignLabelCaption) {
  // The check boxes show the defaults until options are set.
  SetChecks(DefaultSpellerOptions);
}

const std::u16string& TOptionsFrameState::CheckBoxCaption(TRySpellerOption aOption) {
  return CheckBoxCaptions.at(aOption);
}

const std::u16string& TOptionsFrameState::OptionCaption(TRySpellerOption aOption) {
  return OptionCaptions.at(aOption);
}

const std::u16string& TOptionsFrameState::CollapsedCaption() {
  static const std::u16string caption = u"Exclusions \u25BC";
  return caption;
}

const std::u16string& TOptionsFrameState::ExpandedCaption() {
  static const std::u16string caption = u"Exclusions \u25B2";
  return caption;
}

std::u16string TOptionsFrameState::GetSummary(TRySpellerOptions aOptions) {
  std::u16string s;
  for (int i = 0; i < RySpellerOptionCount; ++i) {
    const auto option = static_cast<TRySpellerOption>(i);
    if (!aOptions.Contains(option))
      continue;
    // All uppercase words already cover those with a match in the source.
    if (option == CRysoExcludeUppercaseWordsInSource &&
        aOptions.Contains(CRysoExcludeUppercaseWords))
      continue;
    if (!s.empty())
      s += u", ";
    s += OptionCaptions[i];
  }
  return SummaryPrefix + s;
}

TOptionsFrameLayout TOptionsFrameState::ComputeLayout(const TOptionsFrameMetrics& aMetrics) {
  const int h = aMetrics.LineHeight;
  const int tw = aMetrics.CaptionWidth;
  TOptionsFrameLayout l;

  // A check box row is a line and three pixels, a button a line and eight; never less than the
  // style draws them in.
  const int row = std::max(h + 3, aMetrics.CheckBoxHeight);
  l.ExpandButton = {0, 0, tw + 24, std::max(h + 8, aMetrics.ButtonHeight)};
  l.TopPanelHeight = l.ExpandButton.Height + 1;

  l.SettingsLabel.Height = l.ExpandButton.Height;
  l.SettingsLabel.Left = l.ExpandButton.Left + l.ExpandButton.Width + 16;
  l.SettingsLabel.Top = LabelTop;
  // A frame narrower than the toggle leaves no room for the summary, never a negative width.
  l.SettingsLabel.Width = std::max(0, aMetrics.TopPanelWidth - l.SettingsLabel.Left - 4);
  l.CollapsedHeight = l.TopPanelHeight;

  l.SettingsBevel = {l.SettingsLabel.Left - 2, l.ExpandButton.Top, l.SettingsLabel.Width + 4,
                     l.SettingsLabel.Height + 1};

  for (int i = 0; i < RySpellerOptionCount; ++i) {
    l.CheckBoxLefts[i] = CheckBoxLefts[i];
    l.CheckBoxTops[i] = (i + 1) * row;
  }
  l.CheckBoxHeight = row;
  l.ExcludeGroupBox.Left = PanelMargin;
  l.ExcludeGroupBox.Top = PanelMargin;
  l.ExcludeGroupBox.Height = GroupBoxRows * row + 3;

  l.ApplyButton.Left = PanelMargin;
  l.ApplyButton.Top = l.ExcludeGroupBox.Top + l.ExcludeGroupBox.Height + 4;
  l.ApplyButton.Width = l.ExpandButton.Width;
  l.ApplyButton.Height = l.ExpandButton.Height + 3;
  l.DefaultsButton = l.ApplyButton;
  l.DefaultsButton.Left = l.ApplyButton.Left + l.ApplyButton.Width + 6;

  l.ExpHeight = l.TopPanelHeight + l.ApplyButton.Top + l.ApplyButton.Height + 6;
  l.ExpWidth = 4 * l.ExpandButton.Width + 16;
  l.ExcludeGroupBox.Width = l.ExpWidth - 16;
  return l;
}

void TOptionsFrameState::SetOptions(TRySpellerOptions aOptions) {
  if (aOptions == FOptions)
    return;
  FOptions = aOptions;
  SetChecks(aOptions);
}

TRySpellerOptions TOptionsFrameState::GetChecks() const {
  TRySpellerOptions result;
  for (int i = 0; i < RySpellerOptionCount; ++i)
    if (FChecks[i])
      result.Include(static_cast<TRySpellerOption>(i));
  return result;
}

void TOptionsFrameState::SetChecks(TRySpellerOptions aOptions) {
  for (int i = 0; i < RySpellerOptionCount; ++i)
    FChecks[i] = aOptions.Contains(static_cast<TRySpellerOption>(i));
}

void TOptionsFrameState::SetExpanded(bool aExpanded) {
  const bool wasExpanded = FExpanded;
  FExpanded = aExpanded;
  if (aExpanded) {
    // Remembered only when the frame opens: expanding twice must not make the expanded size
    // the collapsed one.
    if (!wasExpanded) {
      FWidth = FSize.Width;
      FHeight = FSize.Height;
    }
    FSize = {FExpWidth, FExpHeight};
  } else if (wasExpanded) {
    FSize = {FWidth, FHeight};
  }
}

void TOptionsFrameState::Apply() {
  SetOptions(GetChecks());
  SetExpanded(false);
  if (FOnApply)
    FOnApply();
}

void TOptionsFrameState::CheckBox4Click() {
  FChecks[CRysoExcludeUppercaseWordsInSource] = FChecks[CRysoExcludeUppercaseWords];
}

void TOptionsFrameState::FrameActionListUpdate() {
  FSettingsLabelCaption = FExpanded ? EditingCaption : GetSummary(FOptions);
  FCheckBox5Enabled = !FChecks[CRysoExcludeUppercaseWords];
  FDefaultsEnabled = GetChecks() != DefaultSpellerOptions;
}

void TOptionsFrameState::SetFontSize(const TOptionsFrameMetrics& aMetrics) {
  FMetrics = aMetrics;
  FLayout = ComputeLayout(aMetrics);
  FExpWidth = FLayout.ExpWidth;
  FExpHeight = FLayout.ExpHeight;
  // The collapsed height is the top line's for the new font, also when the frame is expanded
  // now; an expanded frame keeps its check boxes in view at the new expanded height.
  FHeight = FLayout.CollapsedHeight;
  FSize = {aMetrics.TopPanelWidth, FExpanded ? FExpHeight : FHeight};
}

void TOptionsFrameState::SetWidth(int aWidth) {
  FSize.Width = aWidth;
  if (FMetrics.TopPanelWidth == aWidth)
    return;
  FMetrics.TopPanelWidth = aWidth;
  FLayout = ComputeLayout(FMetrics);
}
