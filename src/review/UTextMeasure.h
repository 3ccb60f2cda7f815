// The width of a text in pixels, in the font a control currently shows it with. The window
// supplies it from its font metrics; the review logic only compares widths.
#pragma once

#include <string_view>

class ITextMeasure {
public:
  virtual ~ITextMeasure() = default;
  virtual int TextWidth(std::u16string_view aText) const = 0;
};
