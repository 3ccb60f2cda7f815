// The segment panel of the review window, free of any widget toolkit: the source and target of
// the current instance with every whole-word occurrence of the word in the target highlighted,
// and how the two text views share the panel's height.
#pragma once

#include "model/URySpellerClasses.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the segment panel shows for one instance.
struct TInstanceView {
  std::u16string CountLabel; // "of 12", or "of 0" without a current word
  std::u16string Source;
  std::u16string Target;
  // Ranges of Target shown bold and red: offset and length in code units, in text order.
  std::vector<std::pair<int, int>> Highlights;
  bool operator==(const TInstanceView&) const = default;
};

// The panel for instance aInstance (1-based) of aWord, highlighting aText (the current row's
// caption or the excluded entry's text) wherever it stands in the target, whatever its case,
// with no letter right before or after it. Without a word, or with instance 0, the count reads
// "of 0" and both views are empty; an instance beyond the word's count shows empty views.
TInstanceView ShowInstance(const TUnknownWord* aWord, int aInstance, std::u16string_view aText);

// Tops and heights of the two text views in a panel aPanelHeight pixels high, below the instance
// number edit box at aEditTop with height aEditHeight.
struct TSegmentViewsLayout {
  int SourceTop = 0;
  int SourceHeight = 0;
  int TargetTop = 0;
  int TargetHeight = 0;
  bool operator==(const TSegmentViewsLayout&) const = default;
};
TSegmentViewsLayout LayoutSegmentViews(int aEditTop, int aEditHeight, int aPanelHeight);
