// What the word list of the review window shows, free of any widget toolkit: the row contents,
// the sort by column click, the colours as roles of the window's palette, the instance counter,
// the sample of the target text with the word highlighted (cut to fit its cell), the rectangles
// of the drawn matches, the suggestion tooltip and the type-ahead search.
#pragma once

#include "review/UReviewCore.h"
#include "review/UTextMeasure.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The columns of the word list.
enum TWordListColumn : int { ColWord = 0, ColInstances = 1, ColSample = 2 };

// A colour of the window's palette; the window maps each role to its toolkit's colour.
// The list's colours as roles: sorted column and the match on a plain row: Info; a focused or
// selected row while the list has the focus: Highlight with the window background (Window) as
// text, its match on InactiveCaptionGradient in Red; the same without the list's focus:
// ButtonFace with WindowText, its match on InactiveCaption in WindowText.
enum class TColorRole : uint8_t {
  Window,          // window background
  WindowText,      // window text
  Info,            // tooltip background
  Highlight,       // selection background
  HighlightedText, // selection text
  ButtonFace,
  InactiveCaptionGradient,
  InactiveCaption,
  Red,
  Blue,
};

// How a row is drawn: Plain when it neither carries the focus mark nor is selected.
enum class TRowDrawState : uint8_t { Plain, FocusedOrSelected };
// Whether the word list has the keyboard focus.
enum class TListFocus : uint8_t { NotFocused, Focused };

// The colours of one row: its cell, its text, and the highlighted match of its sample.
struct TItemColors {
  TColorRole Background;
  TColorRole Text;
  TColorRole MatchBackground;
  TColorRole MatchText;
  bool operator==(const TItemColors&) const = default;
};

// The contents of one row.
struct TWordRow {
  std::u16string Caption; // the word's text, "???" beyond the list
  std::u16string Count;   // the instance count in decimal, "0" beyond the list
  TUnknownWord* Word = nullptr;
};

// The sample of a target text: the text to draw and where the match sits in it.
struct TSample {
  std::u16string Text;
  int MatchLength = 0;   // 0: no match to highlight
  int MatchPosition = 0; // 1-based position of the match in Text, 0 when there is none
  bool operator==(const TSample&) const = default;
};

// The sample cut into the pieces drawn one after the other: before the match, the match
// (underlined, in the match colours), after it. Without a match, everything is in Before.
struct TSamplePieces {
  std::u16string Before;
  std::u16string Match;
  std::u16string After;
};

// A rectangle in the list's client coordinates; Right and Bottom are inclusive for hit tests.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool operator==(const TRect&) const = default;
};

// Where the match of a visible row's sample was last drawn. A slot never drawn has Index -1 and
// an empty rectangle that contains no point.
struct THotRect {
  int32_t Index = -1;
  TRect Rect{0, 0, -1, -1};
  bool operator==(const THotRect&) const = default;
};
constexpr int HotRectCount = 128;
// One slot per visible row, by the row's position below the top visible row.
using THotRects = std::array<THotRect, HotRectCount>;

// The state of the suggestion tooltip.
enum class TTipStatus : int32_t { Idle = 0, Armed = 1, Pending = 2, Shown = 3 };

// Where and how large the focused row's instance counter is drawn.
struct TInstanceCellLayout {
  TRect Rect;            // the text is drawn right-aligned in it, with an ellipsis if too wide
  int FontSizeDelta = 0; // 0, or -2 when the text is wider than the cell
};

class TWordListPresenter {
public:
  // The tooltip's clock in milliseconds (a wrapping 32-bit tick count).
  using TTickSource = std::function<uint32_t()>;

  // aCore is borrowed and must outlive the presenter.
  explicit TWordListPresenter(TReviewCore& aCore);

  // Row contents ------------------------------------------------------------------------------

  // Row aRow of the word list; rows beyond the words read "???", "0" and have no word.
  TWordRow Row(int aRow) const;

  // Sorting -----------------------------------------------------------------------------------

  // A click on column aColumn: the first click on a column sorts ascending, each further click
  // on it reverses the order; the Sample column sorts again without changing the order. The
  // selected words stay selected and the focused word keeps the focus mark and is scrolled
  // into view.
  void ColumnClick(int aColumn);

  // Colours -----------------------------------------------------------------------------------

  // The colours of a row. For a focused or selected row while the list has the keyboard focus
  // the text takes the window background colour (Window), which stands out on the selection
  // background (Highlight).
  static TItemColors GetItemColors(TRowDrawState aState, TListFocus aListFocus);
  // The state a row is drawn in, from the core's focus mark and selection.
  TRowDrawState DrawState(int aRow) const;
  // Cell backgrounds before a row's own colours: the sorted column has the tooltip background
  // (Info), the others the window background.
  TColorRole WordColumnBackground() const;
  TColorRole CountColumnBackground() const;
  TColorRole SampleColumnBackground() const;
  // Text colour of a Word or Instances cell: blue in the sorted column on screens with fewer
  // than 15 bits per pixel, window text otherwise.
  TColorRole ColumnTextColor(int aColumn, int aBitsPerPixel) const;

  // Instances column --------------------------------------------------------------------------

  // The Instances cell: "3 of 12" on the focused row (aSpinPosition is the instance number the
  // dialog shows), the count on any other row.
  std::u16string InstanceCellText(int aRow, int aSpinPosition) const;
  // The focused row's counter: 6 pixels off the right edge; a text wider than that is drawn 2
  // points smaller and 2 pixels lower.
  static TInstanceCellLayout InstanceCellLayout(const TRect& aCell, int aTextWidth);

  // Sample column -----------------------------------------------------------------------------

  // The sample of aTarget for aWord in a cell aCellWidth pixels wide: the whole target when it
  // fits, otherwise some words around the first whole-word match with "..." where text was left
  // out. A word without uppercase letters is found ignoring case.
  static TSample GetSample(std::u16string_view aTarget, std::u16string_view aWord, int aCellWidth,
                           const ITextMeasure& aMeasure);
  static TSamplePieces SplitSample(const TSample& aSample);
  // The 1-based instance whose target row aRow shows: the spin position on the focused row when
  // it is within the word's instances, otherwise the first.
  int SampleInstance(int aRow, int aSpinPosition) const;
  // GetSample for row aRow's caption in the target of its SampleInstance; empty without a word.
  TSample RowSample(int aRow, int aSpinPosition, int aCellWidth,
                    const ITextMeasure& aMeasure) const;

  // Hot rectangles ----------------------------------------------------------------------------

  // Records that row aRow's match was drawn in aRect with width aWidth; rows outside the
  // aVisibleRows rows from aTopRow, and slots beyond the table, are not recorded.
  void SetHotRect(int aRow, const TRect& aRect, int aWidth, int aTopRow, int aVisibleRows);
  const THotRects& HotRects() const { return FHotRects; }

  // Suggestion tooltip ------------------------------------------------------------------------

  // The pointer moved to (aX, aY) in the list: the tooltip is armed when it rests on a drawn
  // match of one of the aVisibleRows visible rows. A move to the same point is ignored.
  void MouseMove(int aX, int aY, int aVisibleRows);
  // The tooltip for the row under the pointer with caption aCaption; empty means none. The
  // suggestions are asked for once per tooltip, which is offered for 3000 ms.
  std::u16string TooltipText(std::u16string_view aCaption);
  TTipStatus TipStatus() const { return FTipStatus; }
  // Replaces the clock (tests); an empty function restores the platform's tick count.
  void SetTickSource(TTickSource aSource);

  // Type-ahead --------------------------------------------------------------------------------

  // The first row whose word starts with aTyped (ASCII letters ignoring case), or, when sorted
  // by Instances, whose count equals it; -1 when none.
  int FindRow(std::u16string_view aTyped) const;

private:
  uint32_t Now() const;
  std::u16string Suggestions(const std::u16string& aWord) const;

  TReviewCore& FCore;
  THotRects FHotRects;
  TTipStatus FTipStatus = TTipStatus::Idle;
  std::u16string FTipCaption;
  std::u16string FTipContent;
  uint32_t FTipTimer = 0;
  bool FHasMousePos = false;
  int FMouseX = 0;
  int FMouseY = 0;
  TTickSource FTickSource;
};
