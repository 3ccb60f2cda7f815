/*
 * Turns the review core's word list into what the window draws and how it reacts: row texts, sort
 * clicks that keep the selection and focus on the same words, colour roles, the instance cell, a
 * sample of the target cut around the word, and a suggestion tooltip. The presenter holds no words
 * itself; every row index is read against the core's current sorted list and row state, so a sort
 * changes what each index means. The window reports the visible match rectangles through
 * SetHotRect and pointer moves through MouseMove, then polls TooltipText, which moves the tooltip
 * through Idle, Armed, Pending and Shown.
 */
#include "review/UWordListPresentation.h"

#include "platform/UText.h"
#include "platform/UTicks.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using Ryvel::Platform::IsLetterOrDigitChar;

namespace {

// How long a tooltip is offered.
constexpr uint32_t TipDurationMs = 3000;
// The sample window's word steps: tried from the widest down to the narrowest.
constexpr int WidestSampleSteps = 12;
// Six steps is the last width tried; it is taken even when it does not fit.
constexpr int NarrowestSampleSteps = 6;
constexpr char16_t Ellipsis[] = u"...";
// The code-unit count of Ellipsis, which shifts the match position when the sample is cut on the
// left.
constexpr size_t EllipsisLength = 3;

// The digits are ASCII, so widening each char gives the same text in UTF-16.
std::u16string Decimal(long long aValue) {
  const std::string s = std::to_string(aValue);
  return std::u16string(s.begin(), s.end());
}

int InstanceCount(const TUnknownWord& aWord) { return static_cast<int>(aWord.Data().size()); }

// Whether the tick count aNow has reached aMoment, across the 32-bit wrap.
bool Reached(uint32_t aNow, uint32_t aMoment) { return static_cast<int32_t>(aNow - aMoment) >= 0; }

// Both edges are inclusive, so a point on Right or Bottom counts as inside.
bool Contains(const TRect& aRect, int aX, int aY) {
  return aX >= aRect.Left && aX <= aRect.Right && aY >= aRect.Top && aY <= aRect.Bottom;
}

// The first occurrence of aWord in aText with no letter or digit right before or after it.
size_t FindWholeWord(std::u16string_view aText, std::u16string_view aWord) {
  // After a match that touches a letter or digit, the search resumes one unit further on, so a
  // later free occurrence is still found.
  for (size_t p = aText.find(aWord); p != std::u16string_view::npos; p = aText.find(aWord, p + 1)) {
    const size_t end = p + aWord.size();
    const bool before = p > 0 && IsLetterOrDigitChar(aText[p - 1]);
    const bool after = end < aText.size() && IsLetterOrDigitChar(aText[end]);
    if (!before && !after)
      return p;
  }
  return std::u16string_view::npos;
}

// Widens [aLeft, aRight) word by word on both sides until aSteps words have been crossed or the
// whole text is covered; starting empty at the match, the match is the first word on the right.
void WidenByWords(std::u16string_view aText, int aSteps, size_t& aLeft, size_t& aRight) {
  // Only a crossed word counts as a step; separators are skipped for free, and the loop ends once
  // both ends reach the text's edges, even short of aSteps. Example: "the quick brown fox", match
  // at 10, two steps: the left crosses "quick" to 4, the right crosses "brown" to 15, giving
  // "quick brown".
  int steps = 0;
  while (steps < aSteps && (aLeft > 0 || aRight < aText.size())) {
    while (aLeft > 0 && !IsLetterOrDigitChar(aText[aLeft - 1]))
      --aLeft;
    bool crossed = false;
    while (aLeft > 0 && IsLetterOrDigitChar(aText[aLeft - 1])) {
      --aLeft;
      crossed = true;
    }
    if (crossed)
      ++steps;
    while (aRight < aText.size() && !IsLetterOrDigitChar(aText[aRight]))
      ++aRight;
    crossed = false;
    while (aRight < aText.size() && IsLetterOrDigitChar(aText[aRight])) {
      ++aRight;
      crossed = true;
    }
    if (crossed)
      ++steps;
  }
}

} // namespace

TWordListPresenter::TWordListPresenter(TReviewCore& aCore) : FCore(aCore) {}

// ---------------------------------------------------------------------------------------------
// Row contents

TWordRow TWordListPresenter::Row(int aRow) const {
  // An index outside the list gives a placeholder row with no word; callers test Word for null.
  const TUnknownWordSortedList& words = FCore.UnknownWords();
  if (aRow < 0 || aRow >= words.Count())
    return {u"???", u"0", nullptr};
  TUnknownWord* w = words[aRow];
  return {w->Text(), Decimal(InstanceCount(*w)), w};
}

// ---------------------------------------------------------------------------------------------
// Sorting

void TWordListPresenter::ColumnClick(int aColumn) {
  const TUnknownWordSortedList& words = FCore.UnknownWords();
  TListRowState& rows = FCore.WordRows();
  // Only rows that both the row state and the list have are read, in case their counts differ.
  const int count = std::min(rows.RowCount(), words.Count());
  // Texts are unique within a run, so the rows are remembered by their words.
  std::unordered_set<const TUnknownWord*> selected;
  for (int r = 0; r < count; ++r)
    if (rows.Selected(r))
      selected.insert(words[r]);
  const int focusMark = rows.Focused();
  const TUnknownWord* focused = focusMark >= 0 && focusMark < count ? words[focusMark] : nullptr;

  // Clicking the sorted column flips its direction; another column starts ascending. Any other
  // column leaves the order unchanged but still re-sorts and restores the marks.
  const auto toggle = [this](TSortColumn aSort) {
    if (FCore.SortCol() == aSort)
      FCore.SetSort(aSort, !FCore.SortDesc());
    else
      FCore.SetSort(aSort, false);
  };
  if (aColumn == ColWord)
    toggle(LsWord);
  else if (aColumn == ColInstances)
    toggle(LsCount);

  {
    // Selection and focus are rebuilt under the view's update guard; the selection change is
    // reported only after the guard ends.
    TUpdateGuard update(FCore.View());
    FCore.SortWords();
    rows.ClearSelection();
    int focus = -1;
    for (int r = 0; r < words.Count(); ++r) {
      if (!selected.empty() && selected.count(words[r]) != 0)
        rows.SetSelected(r, true);
      if (words[r] == focused)
        focus = r;
    }
    // The focused word is scrolled into view at its new row; without one no focus is set.
    if (focus >= 0) {
      rows.SetFocused(focus);
      FCore.View().ScrollFocusedRowIntoView();
    }
  }
  FCore.View().SelectionChanged();
}

// ---------------------------------------------------------------------------------------------
// Colours

TItemColors TWordListPresenter::GetItemColors(TRowDrawState aState, TListFocus aListFocus) {
  // Plain rows, marked rows in the focused list and marked rows in an unfocused list each get
  // their own four colour roles; only the last has no red.
  if (aState == TRowDrawState::Plain)
    return {TColorRole::Window, TColorRole::WindowText, TColorRole::Info, TColorRole::Red};
  if (aListFocus == TListFocus::Focused)
    return {TColorRole::Highlight, TColorRole::Window, TColorRole::InactiveCaptionGradient,
            TColorRole::Red};
  return {TColorRole::ButtonFace, TColorRole::WindowText, TColorRole::InactiveCaption,
          TColorRole::WindowText};
}

TRowDrawState TWordListPresenter::DrawState(int aRow) const {
  const TListRowState& rows = FCore.WordRows();
  // The focused row is drawn marked even when it is not selected.
  const bool marked = aRow == rows.Focused() || rows.Selected(aRow);
  return marked ? TRowDrawState::FocusedOrSelected : TRowDrawState::Plain;
}

// The column the list is sorted by gets the Info background; the others keep Window.
TColorRole TWordListPresenter::WordColumnBackground() const {
  return FCore.SortCol() == LsWord ? TColorRole::Info : TColorRole::Window;
}

TColorRole TWordListPresenter::CountColumnBackground() const {
  return FCore.SortCol() == LsCount ? TColorRole::Info : TColorRole::Window;
}

TColorRole TWordListPresenter::SampleColumnBackground() const {
  return FCore.SortCol() == LsItem ? TColorRole::Info : TColorRole::Window;
}

TColorRole TWordListPresenter::ColumnTextColor(int aColumn, int aBitsPerPixel) const {
  const bool sorted = (aColumn == ColWord && FCore.SortCol() == LsWord) ||
                      (aColumn == ColInstances && FCore.SortCol() == LsCount);
  // The sorted column's text turns blue only below 15 bits per pixel; at greater depths it keeps
  // the window text colour.
  return sorted && aBitsPerPixel < 15 ? TColorRole::Blue : TColorRole::WindowText;
}

// ---------------------------------------------------------------------------------------------
// Instances column

std::u16string TWordListPresenter::InstanceCellText(int aRow, int aSpinPosition) const {
  const TWordRow row = Row(aRow);
  // Only the focused row shows the spin position: spin 3 with 12 instances reads "3 of 12", while
  // other rows read just "12".
  if (row.Word == nullptr || aRow != FCore.WordRows().Focused())
    return row.Count;
  return Decimal(aSpinPosition) + u" of " + row.Count;
}

TInstanceCellLayout TWordListPresenter::InstanceCellLayout(const TRect& aCell, int aTextWidth) {
  TInstanceCellLayout layout{aCell, 0};
  // The right edge is kept 6 pixels in; text wider than what is left gets FontSizeDelta -2 and is
  // moved 2 pixels down.
  layout.Rect.Right -= 6;
  if (aTextWidth > layout.Rect.Right - layout.Rect.Left) {
    layout.FontSizeDelta = -2;
    layout.Rect.Top += 2;
  }
  return layout;
}

// ---------------------------------------------------------------------------------------------
// Sample column

TSample TWordListPresenter::GetSample(std::u16string_view aTarget, std::u16string_view aWord,
                                      int aCellWidth, const ITextMeasure& aMeasure) {
  TSample sample{std::u16string(aTarget), 0, 0};
  if (aWord.empty())
    return sample;
  // Lowercasing keeps every position, so a match in the lowercased copy is one in the target.
  const bool caseSensitive = std::any_of(aWord.begin(), aWord.end(), Ryvel::Platform::IsUpperChar);
  std::u16string lowerTarget, lowerWord;
  if (!caseSensitive) {
    lowerTarget = Ryvel::Platform::LowerCase(aTarget);
    lowerWord = Ryvel::Platform::LowerCase(aWord);
  }
  const size_t pos =
      caseSensitive ? FindWholeWord(aTarget, aWord) : FindWholeWord(lowerTarget, lowerWord);
  if (pos == std::u16string_view::npos)
    return sample;
  // MatchPosition is 1-based; the earlier returns leave it 0 with MatchLength 0, meaning no match,
  // and the whole target as the text.
  int position = static_cast<int>(pos) + 1;
  sample.MatchLength = static_cast<int>(aWord.size());
  sample.MatchPosition = position;
  // A target that fits with 16 pixels to spare is shown whole.
  if (aMeasure.TextWidth(aTarget) < aCellWidth - 16)
    return sample;

  size_t left = pos, right = pos;
  std::u16string candidate;
  // Windows of 12, 10, 8 and 6 word steps are tried in turn; the first that fits with its ellipses
  // and 11 pixels to spare is kept.
  for (int steps = WidestSampleSteps;; steps -= 2) {
    left = right = pos;
    WidenByWords(aTarget, steps, left, right);
    // A word of many pieces (a-b-c-...) may be longer than the steps reach: the match is never
    // cut.
    right = std::max(right, pos + aWord.size());
    // Measured with its ellipses, which take as much room as a short word at a large font.
    candidate.assign(aTarget.substr(left, right - left));
    if (left > 0)
      candidate.insert(0, Ellipsis);
    if (right < aTarget.size())
      candidate += Ellipsis;
    if (steps <= NarrowestSampleSteps || aMeasure.TextWidth(candidate) + 3 < aCellWidth - 8)
      break;
  }
  // Example: a match at index 20 in a window starting at 10 with a leading ellipsis gives 21 + 3 -
  // 10 = 14, its 1-based position in "..." followed by the text from index 10.
  if (left > 0)
    position += static_cast<int>(EllipsisLength);
  sample.Text = std::move(candidate);
  sample.MatchPosition = position - static_cast<int>(left);
  return sample;
}

TSamplePieces TWordListPresenter::SplitSample(const TSample& aSample) {
  const std::u16string& t = aSample.Text;
  // Without a match, the whole text is the first piece; positions past the text are clamped, so no
  // piece reads beyond it.
  if (aSample.MatchLength <= 0 || aSample.MatchPosition <= 0)
    return {t, {}, {}};
  const size_t start = std::min(static_cast<size_t>(aSample.MatchPosition - 1), t.size());
  const size_t length = std::min(static_cast<size_t>(aSample.MatchLength), t.size() - start);
  // Example: Text "...foo bar" with MatchPosition 4 and MatchLength 3 gives "...", "foo" and "
  // bar".
  return {t.substr(0, start), t.substr(start, length), t.substr(start + length)};
}

int TWordListPresenter::SampleInstance(int aRow, int aSpinPosition) const {
  const TWordRow row = Row(aRow);
  // Any row but the focused one, or a spin position outside 1 to the instance count, falls back to
  // the first instance.
  if (row.Word != nullptr && aRow == FCore.WordRows().Focused() && aSpinPosition >= 1 &&
      aSpinPosition <= InstanceCount(*row.Word))
    return aSpinPosition;
  return 1;
}

TSample TWordListPresenter::RowSample(int aRow, int aSpinPosition, int aCellWidth,
                                      const ITextMeasure& aMeasure) const {
  const TWordRow row = Row(aRow);
  if (row.Word == nullptr)
    return {};
  const size_t instance = static_cast<size_t>(SampleInstance(aRow, aSpinPosition));
  const std::vector<TSegmentData*>& data = row.Word->Data();
  // A remembered word has no segment to show.
  const TSegmentData* segment = instance <= data.size() ? data[instance - 1] : nullptr;
  const std::u16string_view target =
      segment != nullptr ? std::u16string_view(segment->Target()) : std::u16string_view();
  return GetSample(target, row.Caption, aCellWidth, aMeasure);
}

// ---------------------------------------------------------------------------------------------
// Hot rectangles

void TWordListPresenter::SetHotRect(int aRow, const TRect& aRect, int aWidth, int aTopRow,
                                    int aVisibleRows) {
  // The slot is the row's place among the visible rows; rows above the top, at or past the visible
  // count, or beyond HotRectCount slots are not stored.
  const long long slot = static_cast<long long>(aRow) - aTopRow;
  if (slot < 0 || slot >= aVisibleRows || slot >= HotRectCount)
    return;
  // The stored rectangle keeps the cell's top and bottom and spans aWidth plus one pixel from its
  // left edge.
  FHotRects[static_cast<size_t>(slot)] = {
      aRow, {aRect.Left, aRect.Top, aRect.Left + aWidth + 1, aRect.Bottom}};
}

// ---------------------------------------------------------------------------------------------
// Suggestion tooltip

void TWordListPresenter::MouseMove(int aX, int aY, int aVisibleRows) {
  // A repeated report of the same point changes nothing, so it neither re-arms nor idles the
  // tooltip.
  if (FHasMousePos && aX == FMouseX && aY == FMouseY)
    return;
  FHasMousePos = true;
  FMouseX = aX;
  FMouseY = aY;
  // Only the slots of the visible rows are tested; a pointer anywhere else idles the tooltip.
  const int slots = std::clamp(aVisibleRows, 0, HotRectCount);
  const bool onMatch =
      std::any_of(FHotRects.begin(), FHotRects.begin() + slots,
                  [aX, aY](const THotRect& h) { return Contains(h.Rect, aX, aY); });
  FTipStatus = onMatch ? TTipStatus::Armed : TTipStatus::Idle;
}

std::u16string TWordListPresenter::TooltipText(std::u16string_view aCaption) {
  if (FTipStatus == TTipStatus::Idle)
    return {};
  const uint32_t now = Now();
  if (FTipStatus == TTipStatus::Armed || aCaption != FTipCaption) {
    // Another row while a tooltip is pending or shown: it goes away until the pointer moves onto
    // a match again.
    if (FTipStatus != TTipStatus::Armed) {
      FTipStatus = TTipStatus::Idle;
      return {};
    }
    // The caption is taken and the timer set to now, so the check below finds it reached at once
    // and shows the suggestions in this same call.
    FTipCaption = aCaption;
    FTipStatus = TTipStatus::Pending;
    FTipTimer = now;
    FTipContent.clear();
  }
  // Reached compares the signed difference, so it holds across the tick count's wrap: now 5
  // against a moment of 0xFFFFFFF0 is 21 ticks past.
  if (FTipStatus == TTipStatus::Pending && Reached(now, FTipTimer)) {
    FTipContent = Suggestions(FTipCaption);
    FTipStatus = TTipStatus::Shown;
    // The suggestions stay for 3000 ms; the first call after that clears them and idles until the
    // pointer moves onto a match again.
    FTipTimer = now + TipDurationMs;
  } else if (FTipStatus == TTipStatus::Shown && Reached(now, FTipTimer)) {
    FTipContent.clear();
    FTipStatus = TTipStatus::Idle;
  }
  return FTipContent;
}

std::u16string TWordListPresenter::Suggestions(const std::u16string& aWord) const {
  std::vector<std::u16string> list;
  int count = 0;
  // Without a speller the list stays empty, and the no-suggestions text is returned.
  if (const auto& speller = FCore.Speller())
    count = speller->GetSuggestions(aWord, list);
  // Suggestions of several words are left out.
  const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), list.size());
  std::u16string text;
  for (size_t i = 0; i < n; ++i)
    if (list[i].find(u' ') == std::u16string::npos)
      text += u"\r\n" + list[i];
  if (text.empty())
    return u"No suggestions for \"" + aWord + u"\"";
  // Example: "the" and "ten" for "teh" give the heading Suggestions for "teh": followed by each
  // suggestion on its own line after CR LF.
  return u"Suggestions for \"" + aWord + u"\":" + text;
}

void TWordListPresenter::SetTickSource(TTickSource aSource) { FTickSource = std::move(aSource); }

// A set tick source replaces the system tick count in every tooltip timing.
uint32_t TWordListPresenter::Now() const {
  return FTickSource ? FTickSource() : Ryvel::Platform::GetTickCount();
}

// ---------------------------------------------------------------------------------------------
// Type-ahead

int TWordListPresenter::FindRow(std::u16string_view aTyped) const {
  const TUnknownWordSortedList& words = FCore.UnknownWords();
  // Sorted by count, the typed text must equal the whole instance count, so typing 1 finds a row
  // with 1 instance, never one with 12. Otherwise the word's first characters, as many as were
  // typed, are compared, ASCII letters in any case.
  const bool byCount = FCore.SortCol() == LsCount;
  for (int r = 0; r < words.Count(); ++r) {
    const TUnknownWord& w = *words[r];
    const std::u16string candidate =
        byCount ? Decimal(InstanceCount(w)) : w.Text().substr(0, aTyped.size());
    if (Ryvel::Platform::SameIgnoringAsciiCase(candidate, aTyped))
      return r;
  }
  // No row matches the typed text.
  return -1;
}
