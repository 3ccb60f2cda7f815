// How wide a text is drawn: the word list's sample is cut to the width of its cell, and only the
// window knows the font. The window implements this over its font metrics; tests use a fixed
// width per code unit.
#pragma once

#include <string_view>

class ITextMeasure {
public:
  virtual ~ITextMeasure() = default;
  // Width in pixels of aText on one line in the list's current font.
  virtual int TextWidth(std::u16string_view aText) const = 0;
};
