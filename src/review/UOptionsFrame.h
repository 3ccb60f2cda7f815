// The exclusion options frame without its widgets: the applied options, the eight check marks,
// expanded or collapsed, the captions and enabled states of its idle update, and the layout
// arithmetic for a font. The Qt frame shows this state and forwards the user's input to it.
#pragma once

#include "model/URySpellerClasses.h"

#include <array>
#include <functional>
#include <string>

// A rectangle in the coordinates of the control's parent.
struct TFrameRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const TFrameRect&) const = default;
};

// What the layout needs to know of the current font, the widget style and the frame. The rows
// and buttons follow the line height; a style whose check boxes or push buttons need more room
// than that gets it (0: no more than the line height needs).
struct TOptionsFrameMetrics {
  int LineHeight = 0;     // natural height of one line of the summary label
  int CaptionWidth = 0;   // width of the toggle's caption
  int TopPanelWidth = 0;  // width of the top line (the frame's width)
  int CheckBoxHeight = 0; // the style's natural height of a check box
  int ButtonHeight = 0;   // the style's natural height of a push button
};

// Every geometry of the frame for one font. The top line's controls are in frame coordinates;
// the group box and the buttons in the main panel's, the check boxes in the group box's.
struct TOptionsFrameLayout {
  TFrameRect ExpandButton;
  int TopPanelHeight = 0;
  TFrameRect SettingsLabel;
  TFrameRect SettingsBevel;
  TFrameRect ExcludeGroupBox;
  std::array<int, RySpellerOptionCount> CheckBoxLefts{};
  std::array<int, RySpellerOptionCount> CheckBoxTops{};
  int CheckBoxHeight = 0; // one row: the distance between two check boxes
  TFrameRect ApplyButton;
  TFrameRect DefaultsButton;
  int CollapsedHeight = 0; // the frame's height when collapsed
  int ExpHeight = 0;
  int ExpWidth = 0;
  bool operator==(const TOptionsFrameLayout&) const = default;
};

struct TFrameSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TFrameSize&) const = default;
};

class TOptionsFrameState {
public:
  TOptionsFrameState();

  // The check box captions and the short captions of the summary, by option ordinal.
  static const std::u16string& CheckBoxCaption(TRySpellerOption aOption);
  static const std::u16string& OptionCaption(TRySpellerOption aOption);
  // "Currently Excluding: " and the short captions of aOptions, joined by ", "; the uppercase
  // words in source are left out when all uppercase words are in.
  static std::u16string GetSummary(TRySpellerOptions aOptions);
  // The toggle's captions: collapsed it offers to expand, expanded to collapse.
  static const std::u16string& CollapsedCaption();
  static const std::u16string& ExpandedCaption();
  static TOptionsFrameLayout ComputeLayout(const TOptionsFrameMetrics& aMetrics);

  // Applied options. A different set is stored and shown in the check boxes; the same set
  // leaves the check boxes alone.
  TRySpellerOptions Options() const { return FOptions; }
  void SetOptions(TRySpellerOptions aOptions);

  // The check marks as an option set.
  TRySpellerOptions GetChecks() const;
  void SetChecks(TRySpellerOptions aOptions);
  bool Checked(TRySpellerOption aOption) const { return FChecks[aOption]; }
  void SetChecked(TRySpellerOption aOption, bool aChecked) { FChecks[aOption] = aChecked; }

  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool aExpanded);
  // The toggle: expands a collapsed frame and collapses an expanded one.
  void ActionSettingsExecute() { SetExpanded(!FExpanded); }

  // Apply: the check marks become the options, the frame collapses, then OnApply is raised
  // (also when nothing changed).
  void Apply();
  void SetOnApply(std::function<void()> aOnApply) { FOnApply = std::move(aOnApply); }
  // Back to the applied options' check marks.
  void Undo() { SetChecks(FOptions); }
  // Shows the default options without applying them; the caller focuses the first check box.
  void Defaults() { SetChecks(DefaultSpellerOptions); }
  // After a click on the uppercase box: the uppercase-in-source box follows it.
  void CheckBox4Click();

  // The idle update: the summary line, CheckBox5's and Defaults' enabled states.
  void FrameActionListUpdate();
  const std::u16string& SettingsLabelCaption() const { return FSettingsLabelCaption; }
  bool CheckBox5Enabled() const { return FCheckBox5Enabled; }
  bool DefaultsEnabled() const { return FDefaultsEnabled; }
  // The toggle's caption for the current state.
  const std::u16string& ActionSettingsCaption() const {
    return FExpanded ? ExpandedCaption() : CollapsedCaption();
  }
  // The main panel takes input only while expanded.
  bool MainPanelEnabled() const { return FExpanded; }

  // Lays the frame out for a font; the frame gets the height of its current state.
  void SetFontSize(const TOptionsFrameMetrics& aMetrics);
  const TOptionsFrameLayout& Layout() const { return FLayout; }
  // The frame's size as the state sets it. The view reports the width its parent gives it; the
  // summary label and its bevel stretch with it.
  TFrameSize Size() const { return FSize; }
  void SetWidth(int aWidth);
  // The remembered collapsed size and the expanded size.
  TFrameSize CollapsedSize() const { return {FWidth, FHeight}; }
  TFrameSize ExpandedSize() const { return {FExpWidth, FExpHeight}; }

private:
  bool FExpanded = false;
  int FWidth = 0;
  int FHeight = 0;
  int FExpWidth;
  int FExpHeight;
  std::array<bool, RySpellerOptionCount> FChecks{};
  TRySpellerOptions FOptions;
  std::function<void()> FOnApply;

  TFrameSize FSize;
  TOptionsFrameMetrics FMetrics;
  TOptionsFrameLayout FLayout;
  std::u16string FSettingsLabelCaption;
  bool FCheckBox5Enabled = true;
  bool FDefaultsEnabled = false;
};
