// The review dialog's logic without its window: which commands are enabled and visible, what the
// mode-dependent menu items and the excluded list's label read, the font size, the instance
// selector, the idle-time command update, the activation rule and the shortcuts that only exist
// while one of the two lists has the keyboard focus. The Qt window and the script front end both
// drive the review through it.
#pragma once

#include "review/UReviewActions.h"
#include "review/UReviewCommands.h"
#include "review/UReviewCore.h"
#include "review/UTextMeasure.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which list an export takes its words from.
enum class TExportList : uint8_t { WordList, ExcludedList };
// Where an export goes.
enum TExportTarget : uint8_t { etClipboard, etWord, etExcel };

// What only a window can do for the dialog. Every call does nothing by default, so a front end
// without a window needs no host. Messages go through Ryvel::Platform::ShowMessage.
class IReviewDialogHost {
public:
  virtual ~IReviewDialogHost() = default;
  // Opens DiscardPopup or AcceptPopup under its ▼ button.
  virtual void OpenPopup(TMenuId /*aMenu*/) {}
  virtual void ShowHelp() {}
  // Shows the about box modally.
  virtual void ShowAbout() {}
  virtual void ExportWords(TExportList /*aList*/, TExportTarget /*aTarget*/) {}
  // The addendum dialogs, shown modally.
  virtual void ManageAddendums() {}
  virtual void SetAddendumFolder() {}
  // The font size changed (also when it was set to the size it had): the window re-lays out and
  // asks for the excluded list's caption again.
  virtual void FontSizeChanged(int /*aSize*/) {}
};

// The instance selector's spin control.
struct TInstanceSpin {
  int Min = 0, Max = 0, Position = 0;
};

// A shortcut that exists only while one of the two lists has the keyboard focus.
struct TListShortcut {
  std::string_view Keys; // Qt's portable key text, as in "Ctrl+Shift+Right"
  TActionId Action;
};

// What the window knows at a command update.
struct TCommandUpdateInput {
  bool OptionsFrameExpanded = false;
  // The control with the keyboard focus is inside the options frame.
  bool FocusInOptionsFrame = false;
  int WordListClientWidth = 0;
  bool WordListHasFocus = false;
};

// The instance the segment panel shows: none when Word is null or Instance is 0.
struct TShownInstance {
  TUnknownWord* Word = nullptr;
  int Instance = 0;
  std::u16string Text;
};

// What the window must do after a command update.
struct TCommandUpdateResult {
  // Throw away the options frame's unapplied changes, then collapse it.
  bool CollapseOptionsFrame = false;
  // The Sample column must fill the rest of the word list's width again.
  bool ResizeListColumns = false;
  // The word list's focused row shows another instance number.
  bool RepaintWordList = false;
  // Set when the current word, instance or text changed: show it in the segment panel.
  std::optional<TShownInstance> ShowInstance;
};

class TReviewDialog {
public:
  static constexpr int MinFontSize = 8;
  static constexpr int MaxFontSize = 14;
  static constexpr int CreationFontSize = 9;
  static constexpr int ActivationFontSize = 10;

  // aCore and aHost are borrowed; aHost may be null. The mode captions are set at once when the
  // review starts in mode wmAccept.
  explicit TReviewDialog(TReviewCore& aCore, IReviewDialogHost* aHost = nullptr);
  TReviewDialog(const TReviewDialog&) = delete;
  TReviewDialog& operator=(const TReviewDialog&) = delete;

  TReviewCore& Core() const { return FCore; }
  TReviewCommands& Commands() { return FCommands; }

  // Actions.
  // The enabled state as the last command update (or the last Execute) computed it.
  bool Enabled(TActionId aId) const;
  // Hidden actions follow the working mode: the rule-based discards exist in mode wmDiscard only.
  bool Visible(TActionId aId) const;
  // Runs the command when it is enabled in the current state.
  void Execute(TActionId aId);

  // Menu items.
  // The caption a menu item shows now.
  std::u16string Caption(const TMenuItem& aItem) const;
  bool Visible(const TMenuItem& aItem) const;
  bool Enabled(const TMenuItem& aItem) const;

  // Working mode.
  TWorkingMode WorkingMode() const { return FCore.WorkingMode(); }
  // Switches the mode and swaps the lists; the captions follow.
  void SetWorkingMode(TWorkingMode aMode);
  // Change Working Mode: switches and tells the user what the excluded list now means.
  void SwapWorkingMode();
  // The excluded list's label for a list aListWidth pixels wide: the short caption when the list
  // is narrower than the long one as displayed.
  std::u16string ExcludedCaption(int aListWidth, const ITextMeasure& aMeasure) const;

  // The options frame's apply: new exclusion options, a run, then the word list's focus.
  void ApplySpellerOptions(TRySpellerOptions aOptions);

  // Font size, 9 at creation, kept within 8..14; every change is reported to the host.
  int FontSize() const { return FFontSize; }
  void SetFontSize(int aSize);

  // Instance navigation.
  const TInstanceSpin& Spin() const { return FSpin; }
  // Sets the spin position, kept within the spin's bounds.
  void SetSpinPosition(int aPosition);
  // The current word (the focused row of the word list, or the current entry of the excluded
  // list, whichever list was active last), the instance number to show and the word's text; the
  // spin takes the word's bounds and keeps its number, limited to the word's instance count.
  void GetCurrentInstance(TUnknownWord*& aWord, int& aInstance, std::u16string& aText);

  // The idle-time update: run after every command, selection or focus change, and before a menu
  // opens.
  TCommandUpdateResult CommandUpdate(const TCommandUpdateInput& aInput);
  // The user resized a column of the word list: the next command update resizes the columns.
  void RequestListResize() { FDoListResize = true; }

  // The activation rule, each time the dialog becomes the active window: font size 10, the first
  // row and entry selected. Returns the list that must receive the keyboard focus.
  TActiveList Activate(bool aWordListHasFocus);

  // Per-list shortcuts.
  // The seven shortcuts that exist while aList has the keyboard focus (none for TActiveList::None).
  static std::vector<TListShortcut> ListShortcuts(TActiveList aList);
  // The list received the keyboard focus: it becomes the active list and its shortcuts exist.
  void ListFocusEntered(TActiveList aList);
  // The list lost the keyboard focus: its shortcuts are gone.
  void ListFocusLeft(TActiveList aList);
  // The list that has the keyboard focus, or None.
  TActiveList FocusedList() const { return FFocusedList; }
  // The shortcuts of the list that has the keyboard focus; empty while neither has it.
  std::vector<TListShortcut> ActiveShortcuts() const { return ListShortcuts(FFocusedList); }

  // Double clicks run the move of the clicked list when it is enabled.
  void WordListDoubleClick();
  void ExcludedListDoubleClick();

private:
  void UpdateEnabledStates();
  // The mode's captions apply from now on.
  void UpdateModeCaptions() { FModeCaptionsSet = true; }
  void Export(TExportList aList, TExportTarget aTarget);

  TReviewCore& FCore;
  IReviewDialogHost* FHost;
  IReviewDialogHost FNullHost;
  TReviewCommands FCommands;
  std::array<bool, static_cast<size_t>(TActionId::HelpAbout) + 1> FEnabled{};
  bool FModeCaptionsSet = false;
  int FFontSize = CreationFontSize;
  TInstanceSpin FSpin;
  TActiveList FFocusedList = TActiveList::None;
  bool FDoListResize = false;
  int FLastListWidth = -1;
  // What the segment panel shows, as the last command update left it.
  TShownInstance FShown;
  // The segment of the shown instance: a run may give a new word the address of an old one.
  const TSegmentData* FShownSegment = nullptr;
};
