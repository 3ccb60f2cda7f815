#include "review/USegmentPanel.h"

#include "platform/UText.h"

using Ryvel::Platform::IsLetterChar;

namespace {

std::u16string Decimal(long long aValue) {
  const std::string s = std::to_string(aValue);
  return std::u16string(s.begin(), s.end());
}

// Every occurrence of aText in aTarget, ignoring case, with no letter right before or after it.
// Lowercasing keeps every position, so offsets in the lowercased copy are offsets in aTarget.
std::vector<std::pair<int, int>> WholeWordRanges(std::u16string_view aTarget,
                                                 std::u16string_view aText) {
  std::vector<std::pair<int, int>> ranges;
  if (aText.empty())
    return ranges;
  const std::u16string lt = Ryvel::Platform::LowerCase(aTarget);
  const std::u16string lw = Ryvel::Platform::LowerCase(aText);
  for (size_t p = lt.find(lw); p != std::u16string::npos; p = lt.find(lw, p + 1)) {
    const size_t end = p + lw.size();
    const bool before = p > 0 && IsLetterChar(lt[p - 1]);
    const bool after = end < lt.size() && IsLetterChar(lt[end]);
    if (!before && !after)
      ranges.emplace_back(static_cast<int>(p), static_cast<int>(lw.size()));
  }
  return ranges;
}

} // namespace

TInstanceView ShowInstance(const TUnknownWord* aWord, int aInstance, std::u16string_view aText) {
  TInstanceView view;
  if (aWord == nullptr || aInstance == 0) {
    view.CountLabel = u"of 0";
    return view;
  }
  const std::vector<TSegmentData*>& data = aWord->Data();
  view.CountLabel = u"of " + Decimal(static_cast<long long>(data.size()));
  // An instance the word does not have, or a remembered word without its segment, shows nothing.
  if (aInstance < 0 || static_cast<size_t>(aInstance) > data.size())
    return view;
  const TSegmentData* segment = data[static_cast<size_t>(aInstance) - 1];
  if (segment == nullptr)
    return view;
  view.Source = segment->Source();
  view.Target = segment->Target();
  view.Highlights = WholeWordRanges(view.Target, aText);
  return view;
}

TSegmentViewsLayout LayoutSegmentViews(int aEditTop, int aEditHeight, int aPanelHeight) {
  const int top = aEditTop + aEditHeight + 6;
  const int h = (aPanelHeight - top) / 2 - 10;
  return {top, h, top + h + 10, h};
}
